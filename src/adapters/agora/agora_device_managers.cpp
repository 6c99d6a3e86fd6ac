// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_device_managers.h"

CAgoraAudInputManager::CAgoraAudInputManager(agora::rtc::IRtcEngine*) {}
CAgoraAudInputManager::~CAgoraAudInputManager() = default;

int CAgoraAudInputManager::getVolume() {
    return -1;
}

bool CAgoraAudInputManager::setVolume(unsigned int) {
    return false;
}

int CAgoraAudInputManager::getDeviceCount() {
    return -1;
}

bool CAgoraAudInputManager::getCurDeviceID(char*) {
    return false;
}

bool CAgoraAudInputManager::setCurDevice(unsigned int) {
    return false;
}

bool CAgoraAudInputManager::setCurDeviceID(const char*) {
    return false;
}

bool CAgoraAudInputManager::setCurDeviceName(const char*) {
    return false;
}

bool CAgoraAudInputManager::getDevice(unsigned int, char*, char*) {
    return false;
}

bool CAgoraAudInputManager::getCurDeviceInfo(char*, char*) {
    return false;
}

int CAgoraAudInputManager::startRecordingDeviceTest(int) {
    return -1;
}

int CAgoraAudInputManager::stopRecordingDeviceTest() {
    return -1;
}

int CAgoraAudInputManager::setRecordingDeviceMute(bool) {
    return -1;
}

CAgoraPlayoutManager::CAgoraPlayoutManager(agora::rtc::IRtcEngine*) {}
CAgoraPlayoutManager::~CAgoraPlayoutManager() = default;

int CAgoraPlayoutManager::getVolume() {
    return -1;
}

bool CAgoraPlayoutManager::setVolume(unsigned int) {
    return false;
}

int CAgoraPlayoutManager::getAppVolume() {
    return -1;
}

bool CAgoraPlayoutManager::setAppVolume(unsigned int) {
    return false;
}

int CAgoraPlayoutManager::getDeviceCount() {
    return -1;
}

bool CAgoraPlayoutManager::getCurDeviceID(char*) {
    return false;
}

bool CAgoraPlayoutManager::setCurDevice(unsigned int) {
    return false;
}

bool CAgoraPlayoutManager::setCurDeviceID(const char*) {
    return false;
}

bool CAgoraPlayoutManager::setCurDeviceName(const char*) {
    return false;
}

bool CAgoraPlayoutManager::getDevice(unsigned int, char*, char*) {
    return false;
}

int CAgoraPlayoutManager::getAllDeviceInfo(char*, char*) {
    return -1;
}

bool CAgoraPlayoutManager::getCurDeviceInfo(char*, char*) {
    return false;
}

int CAgoraPlayoutManager::setApplicationVolume(int) {
    return -1;
}

int CAgoraPlayoutManager::getApplicationVolume(int&) {
    return -1;
}

int CAgoraPlayoutManager::setApplicationMute(bool) {
    return -1;
}

int CAgoraPlayoutManager::isApplicationMute(bool&) {
    return -1;
}

int CAgoraPlayoutManager::setPlaybackDeviceMute(bool) {
    return -1;
}

CAgoraCameraManager::CAgoraCameraManager(agora::rtc::IRtcEngine*) {}
CAgoraCameraManager::~CAgoraCameraManager() = default;

int CAgoraCameraManager::getDeviceCount() {
    return -1;
}

bool CAgoraCameraManager::getCurDeviceID(char*) {
    return false;
}

bool CAgoraCameraManager::setCurDevice(unsigned int) {
    return false;
}

bool CAgoraCameraManager::setCurDeviceID(const char*) {
    return false;
}

bool CAgoraCameraManager::getDevice(unsigned int, char*, char*) {
    return false;
}

bool CAgoraCameraManager::getCurDeviceInfo(char*, char*) {
    return false;
}

