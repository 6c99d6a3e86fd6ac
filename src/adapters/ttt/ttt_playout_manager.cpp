// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_device_managers.h"

CTTTPlayoutManager::CTTTPlayoutManager(TTTRtc::IRtcEngine*) {}
CTTTPlayoutManager::~CTTTPlayoutManager() = default;

int CTTTPlayoutManager::getVolume() { return -1; }

bool CTTTPlayoutManager::setVolume(unsigned int) { return false; }

int CTTTPlayoutManager::getAppVolume() { return -1; }

bool CTTTPlayoutManager::setAppVolume(unsigned int) { return false; }

int CTTTPlayoutManager::getDeviceCount() { return 0; }

bool CTTTPlayoutManager::getCurDeviceID(char*) { return false; }

bool CTTTPlayoutManager::setCurDevice(unsigned int) { return false; }

bool CTTTPlayoutManager::setCurDeviceID(const char*) { return false; }

bool CTTTPlayoutManager::setCurDeviceName(const char*) { return false; }

bool CTTTPlayoutManager::getDevice(unsigned int, char*, char*) { return false; }

int CTTTPlayoutManager::getAllDeviceInfo(char*, char*) { return 0; }

bool CTTTPlayoutManager::getCurDeviceInfo(char*, char*) { return false; }

int CTTTPlayoutManager::setApplicationVolume(int) { return -1; }

int CTTTPlayoutManager::getApplicationVolume(int&) { return -1; }

int CTTTPlayoutManager::setApplicationMute(bool) { return -1; }

int CTTTPlayoutManager::isApplicationMute(bool&) { return -1; }

int CTTTPlayoutManager::setPlaybackDeviceMute(bool) { return -1; }

int CTTTPlayoutManager::updateDeviceInfo() { return 0; }

bool CTTTPlayoutManager::isExcludedDeviceName(const char*) { return true; }
