// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_camera_manager.h"

VolcCameraManager::VolcCameraManager(bytertc::IVideoDeviceManager* manager) : m_deviceManager(manager) {}
VolcCameraManager::~VolcCameraManager() = default;

int VolcCameraManager::getDeviceCount() {
    return 0;
}

bool VolcCameraManager::getCurDeviceID(char*) {
    return false;
}

bool VolcCameraManager::setCurDevice(unsigned int) {
    return false;
}

bool VolcCameraManager::setCurDeviceID(const char*) {
    return false;
}

bool VolcCameraManager::getDevice(unsigned int, char*, char*) {
    return false;
}

bool VolcCameraManager::getCurDeviceInfo(char*, char*) {
    return false;
}

bool VolcCameraManager::deviceAdded(const char*) {
    return false;
}

bool VolcCameraManager::deviceRemoved(const char*) {
    return false;
}
