// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_device_managers.h"

CTTTCameraManager::CTTTCameraManager(TTTRtc::IRtcEngine*) {}
CTTTCameraManager::~CTTTCameraManager() = default;

int CTTTCameraManager::getDeviceCount() { return 0; }

bool CTTTCameraManager::getCurDeviceID(char*) { return false; }

bool CTTTCameraManager::setCurDevice(unsigned int) { return false; }

bool CTTTCameraManager::setCurDeviceID(const char*) { return false; }

bool CTTTCameraManager::getDevice(unsigned int, char*, char*) { return false; }

bool CTTTCameraManager::getCurDeviceInfo(char*, char*) { return false; }
