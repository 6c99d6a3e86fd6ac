// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_device_managers.h"

CTTTAudInputManager::CTTTAudInputManager(TTTRtc::IRtcEngine*) {}
CTTTAudInputManager::~CTTTAudInputManager() = default;

int CTTTAudInputManager::getVolume() { return -1; }

bool CTTTAudInputManager::setVolume(unsigned int) { return false; }

int CTTTAudInputManager::getDeviceCount() { return 0; }

bool CTTTAudInputManager::getCurDeviceID(char*) { return false; }

bool CTTTAudInputManager::setCurDevice(unsigned int) { return false; }

bool CTTTAudInputManager::setCurDeviceID(const char*) { return false; }

bool CTTTAudInputManager::setCurDeviceName(const char*) { return false; }

bool CTTTAudInputManager::getDevice(unsigned int, char*, char*) { return false; }

bool CTTTAudInputManager::getCurDeviceInfo(char*, char*) { return false; }

int CTTTAudInputManager::startRecordingDeviceTest(int) { return -1; }

int CTTTAudInputManager::stopRecordingDeviceTest() { return -1; }

int CTTTAudInputManager::setRecordingDeviceMute(bool) { return -1; }

int CTTTAudInputManager::updateDeviceInfo() { return 0; }

bool CTTTAudInputManager::isExcludedDeviceName(const char*) { return true; }
