// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_audio_input_manager.h"

VolcAudioInputManager::VolcAudioInputManager(bytertc::IAudioDeviceManager* manager)
    : m_deviceManager(manager) {}
VolcAudioInputManager::~VolcAudioInputManager() = default;

int VolcAudioInputManager::getVolume() {
    return -1;
}

bool VolcAudioInputManager::setVolume(unsigned int) {
    return false;
}

int VolcAudioInputManager::getDeviceCount() {
    return 0;
}

bool VolcAudioInputManager::getCurDeviceID(char*) {
    return false;
}

bool VolcAudioInputManager::setCurDevice(unsigned int) {
    return false;
}

bool VolcAudioInputManager::setCurDeviceID(const char*) {
    return false;
}

bool VolcAudioInputManager::setCurDeviceName(const char*) {
    return false;
}

bool VolcAudioInputManager::getDevice(unsigned int, char*, char*) {
    return false;
}

bool VolcAudioInputManager::getCurDeviceInfo(char*, char*) {
    return false;
}

int VolcAudioInputManager::startRecordingDeviceTest(int) {
    return -1;
}

int VolcAudioInputManager::stopRecordingDeviceTest() {
    return -1;
}

int VolcAudioInputManager::setRecordingDeviceMute(bool) {
    return -1;
}

bool VolcAudioInputManager::deviceAdded(const char*) {
    return false;
}

bool VolcAudioInputManager::deviceRemoved(const char*) {
    return false;
}

void VolcAudioInputManager::followSystem(bool) {}

int VolcAudioInputManager::updateDeviceInfo() {
    return 0;
}

bool VolcAudioInputManager::isExcludedDeviceName(const char*) {
    return true;
}

std::string VolcAudioInputManager::getDeviceNameById(const char*) {
    return {};
}
