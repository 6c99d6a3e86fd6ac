// rtc::RTCEngine: configuration, log files and versions, forwarded to the adapter.
#include "common/log.h"
#include "facade/rtc_engine.h"

namespace rtc {

const char* RTCEngine::getVersion(int* build) {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->getVersion(build) : nullptr;
}

const char* RTCEngine::getSdkVersion() {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->getSdkVersion() : "";
}

int RTCEngine::setConfig(const char* config) {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setConfig(config) : -1;
}

bool RTCEngine::setLogFileConfig(const char* filePath, int fileSize) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->setLogFileConfig(filePath, fileSize);
}

int RTCEngine::setLogFile(const char* filePath) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setLogFile(filePath) : 0;
}

int RTCEngine::setLogFileSize(unsigned int fileSizeInKBytes) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setLogFileSize(fileSizeInKBytes) : 0;
}

int RTCEngine::setLogFilter(unsigned int filter) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setLogFilter(filter) : 0;
}

int RTCEngine::setServerAddr(const char* addr, unsigned short port) {
    LOG_INFO << "setServerAddr, addr = " << addr << " port:" << port;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setServerAddr(addr, port) : -1;
}

}  // namespace rtc
