// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

IPlayoutManager* VolcRtcEngine::getNewPlayoutManager() {
    return nullptr;
}

IMicManager* VolcRtcEngine::getNewMicManager() {
    return nullptr;
}

rtc::IVideoDeviceManager* VolcRtcEngine::getNewVideoDeviceManager() {
    return nullptr;
}

int VolcRtcEngine::setConfig(const char*) {
    return -1;
}

bool VolcRtcEngine::setLogFileConfig(const char*, int) {
    return false;
}

int VolcRtcEngine::setLogFile(const char*) {
    return -1;
}

int VolcRtcEngine::setLogFileSize(unsigned int) {
    return -1;
}

int VolcRtcEngine::setLogFilter(unsigned int) {
    return -1;
}

int VolcRtcEngine::setBusinessUserRole(int) {
    return -1;
}

int VolcRtcEngine::checkFeatureSupport(int) {
    return -3;
}

int VolcRtcEngine::setLiveMode(int) {
    return -1;
}

int VolcRtcEngine::setServerAddr(const char*, unsigned short) {
    return -1;
}

bool VolcRtcEngine::parseToken(const char*, unsigned long long&, unsigned long long&) {
    return false;
}

int VolcRtcEngine::getEngineType() {
    return -1;
}

}  // namespace rtc
