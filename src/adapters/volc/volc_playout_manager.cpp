// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_playout_manager.h"

VolcPlayoutManager::VolcPlayoutManager(bytertc::IAudioDeviceManager* manager, bytertc::IRTCVideo* videoEngine)
    : m_deviceManager(manager), m_videoEngine(videoEngine) {}
VolcPlayoutManager::~VolcPlayoutManager() = default;

int VolcPlayoutManager::getVolume() {
    return -1;
}

bool VolcPlayoutManager::setVolume(unsigned int) {
    return false;
}

int VolcPlayoutManager::getAppVolume() {
    return 0;
}

bool VolcPlayoutManager::setAppVolume(unsigned int) {
    return false;
}

int VolcPlayoutManager::getDeviceCount() {
    return 0;
}

bool VolcPlayoutManager::getCurDeviceID(char*) {
    return false;
}

bool VolcPlayoutManager::setCurDevice(unsigned int) {
    return false;
}

bool VolcPlayoutManager::setCurDeviceID(const char*) {
    return false;
}

bool VolcPlayoutManager::setCurDeviceName(const char*) {
    return false;
}

bool VolcPlayoutManager::getDevice(unsigned int, char*, char*) {
    return false;
}

int VolcPlayoutManager::getAllDeviceInfo(char*, char*) {
    return 0;
}

bool VolcPlayoutManager::getCurDeviceInfo(char*, char*) {
    return false;
}

int VolcPlayoutManager::setApplicationVolume(int) {
    return 0;
}

int VolcPlayoutManager::getApplicationVolume(int&) {
    return 0;
}

int VolcPlayoutManager::setApplicationMute(bool) {
    return -1;
}

int VolcPlayoutManager::isApplicationMute(bool&) {
    return -1;
}

int VolcPlayoutManager::setPlaybackDeviceMute(bool) {
    return -1;
}

int VolcPlayoutManager::updateDeviceInfo() {
    return 0;
}

bool VolcPlayoutManager::getCurDeviceIdInternal(char*) {
    return false;
}

bool VolcPlayoutManager::setCurDeviceIdInternal(const char*) {
    return false;
}

void VolcPlayoutManager::followSystem(bool) {}

bool VolcPlayoutManager::findDeviceId(Match, const char*, char*) {
    return false;
}

bool VolcPlayoutManager::isInBlacklist(const char*) {
    return false;
}

bool VolcPlayoutManager::deviceAdded(const char*) {
    return false;
}

bool VolcPlayoutManager::deviceRemoved(const char*) {
    return false;
}

std::string VolcPlayoutManager::getDeviceNameById(const char*) {
    return {};
}
