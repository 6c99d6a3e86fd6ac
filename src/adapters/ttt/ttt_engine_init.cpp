// rtc::TTTEngine: the five initialisation paths of the interface and the one inner initialisation
// they share. Each path stores what it was given, then runs init(); once that has succeeded, a
// further path only hands the vendor the app id again.
#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>

#include "adapters/shared/room_entry.h"
#include "adapters/shared/text.h"
#include "adapters/ttt/ttt_device_managers.h"
#include "adapters/ttt/ttt_engine.h"
#include "adapters/ttt/ttt_screen_capture_source_list.h"
#include "common/log.h"
#include "common/settings.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {
namespace {

constexpr int kOwnEngineType = 7;
constexpr int kRefused = 1;
constexpr int kService = 1;
constexpr int kAreaCode = 0;
constexpr int kServiceLevel = 5;
constexpr int kVolumeIndicationMs = 500;
constexpr int kDefaultLiveMode = 0;
constexpr const char* kAuthPath = "/live-auth/api/auth";
// What the engine base holds as the configuration of a token that carried none.
constexpr const char* kNoConfiguration = "null";

using corvane::adapters::orEmpty;

std::string orBuiltIn(const std::string& fromToken, corvane::settings::Setting setting) {
    return !fromToken.empty() ? fromToken : corvane::settings::get(setting);
}

std::string authUrl(const std::string& fromToken) {
    if (!fromToken.empty()) {
        return fromToken;
    }
    return "https://" + corvane::settings::get(corvane::settings::Setting::AuthServiceHost) + kAuthPath;
}

// Lower-case hexadecimal without leading zeros.
std::string hexText(unsigned value) {
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

}  // namespace

corvane::adapters::InitRules TTTEngine::initRules() {
    return {.ownEngineType = kOwnEngineType,
            .init = [this] { return init(); },
            .channelInitFailure = "init ttt engine error"};
}

int TTTEngine::init(const RTCEngineParam* param) {
    if (param == nullptr) {
        LOG_ERROR << "param is invalid.";
        return kRefused;
    }
    LOG_INFO << "roomId = " << param->roomId << ", uid = " << param->uid
             << ", engineType = " << param->engineType << ", appId = " << param->appId
             << ", planId = " << param->planId;
    return corvane::adapters::initFromParam(*this, *param, initRules());
}

int TTTEngine::initWithToken(const char* token, InitResultCallback callback) {
    LOG_INFO;
    return corvane::adapters::initFromToken(*this, token, callback, initRules());
}

IRTCChannel* TTTEngine::initChannelToken(const char* token, InitResultCallback callback) {
    LOG_INFO;
    if (!corvane::adapters::initFromChannelToken(*this, token, callback, initRules())) {
        return nullptr;
    }
    return createChannel();
}

int TTTEngine::initWithEngineInfo(const char* token, const char* appId, const char* roomId,
                                  unsigned int userId, int engineType) {
    LOG_INFO << ", appId = " << appId << ", userId = " << userId << ", engineType = " << engineType;
    return corvane::adapters::initFromEngineInfo(*this, {token, appId, roomId, userId, engineType},
                                                 initRules());
}

IRTCChannel* TTTEngine::initWithChannelInfo(const char* token, const char* appId, const char* channelId,
                                            unsigned int userId, int engineType) {
    LOG_INFO << ", appId = " << appId << ", channelId = " << channelId << ", userId = " << userId
             << ", engineType = " << engineType;
    if (!corvane::adapters::initFromChannelInfo(*this, {token, appId, channelId, userId, engineType},
                                                initRules())) {
        return nullptr;
    }
    return createChannel();
}

bool TTTEngine::init() {
    const token::TokenState identity = tokenState();
    if (m_initialized) {
        if (m_rtcEngine == nullptr) {
            LOG_ERROR << "ERROR!! ttt engine was inited without engine instance";
            return false;
        }
        m_rtcEngine->setAppID(identity.appId.c_str());
        LOG_INFO << "ttt engine already inited, update appID=" << identity.appId;
        return true;
    }
    if (m_rtcEngine == nullptr) {
        LOG_ERROR << "ttt engine is null";
        return false;
    }
    if (m_engineContext.eventHandler == nullptr) {
        LOG_INFO << "invalid ttt enine context";
        return false;
    }
    LOG_INFO << "start init engineType: " << identity.engineType;
    readVendorVersion(identity, LOG_SITE());
    if (!initializeVendor(identity, LOG_SITE())) {
        return false;
    }
    configureVendor(identity, LOG_SITE());
    createDeviceManagers();
    enableAudioVolumeIndication(kVolumeIndicationMs);
    registerCurrentObservers();
    setLiveMode(kDefaultLiveMode);
    LOG_INFO << "Current corvane is: " << kVersion;
    m_initialized = true;
    return true;
}

void TTTEngine::readVendorVersion(const token::TokenState& identity, corvane::log::Site site) {
    const char* version = TTTRtc::IRtcEngine::getVersion(&m_vendorSdkBuild);
    m_vendorSdkVersion = orEmpty(version);
    reporter().setBaseInfo(kService, identity.psUser, identity.planId, identity.myUserId, m_vendorSdkVersion,
                           kVersion, identity.logupload, identity.kibana, identity.appId, identity.engineType,
                           identity.httpDnsEnable);
    LOG_AT(site, corvane::log::Level::Info) << "Kestova version: " << m_vendorSdkVersion << "_"
                                            << hexText(static_cast<unsigned>(m_vendorSdkBuild));
}

void TTTEngine::fillContext(const token::TokenState& identity) {
    using corvane::settings::Setting;
    // Copies: the vendor keeps these pointers, and a later token must not move what they point at.
    m_contextTexts = {
        .signalServer = orBuiltIn(identity.coreslb, Setting::SignallingHost),
        .backupSignalServer = orBuiltIn(identity.coreslbbackup, Setting::SignallingBackupHost),
        .logServer = orBuiltIn(identity.coreserverlog, Setting::VendorLogServerHost),
        .authUrl = authUrl(identity.inspect),
        .configuration = identity.engineConfig == kNoConfiguration ? std::string() : identity.engineConfig,
    };
    m_engineContext.areaCode = kAreaCode;
    m_engineContext.serviceLevel = kServiceLevel;
    m_engineContext.signalServer = m_contextTexts.signalServer.c_str();
    m_engineContext.backupSignalServer = m_contextTexts.backupSignalServer.c_str();
    m_engineContext.logServer = m_contextTexts.logServer.c_str();
    m_engineContext.authUrl = m_contextTexts.authUrl.c_str();
    m_engineContext.configuration = m_contextTexts.configuration.c_str();
    m_engineContext.httpDnsEnabled = identity.httpDnsEnable;
    m_engineContext.httpDnsPreferred = identity.httpDnsPreferred;
}

bool TTTEngine::initializeVendor(const token::TokenState& identity, corvane::log::Site site) {
    LOG_AT(site, corvane::log::Level::Info) << "m_rtcEngine->initialize appid : " << identity.appId
                                            << " m_rtcEngine: " << static_cast<const void*>(m_rtcEngine);
    fillContext(identity);
    const auto start = static_cast<std::int64_t>(getCurrentTimeMs());
    const int result = m_rtcEngine->initialize(&m_engineContext);
    const auto end = static_cast<std::int64_t>(getCurrentTimeMs());
    m_initCostMs = static_cast<int>(end - start);
    if (result != 0) {
        LOG_AT(site, corvane::log::Level::Error) << "m_rtcEngine->initialize error,ret :" << result;
        return false;
    }
    LOG_AT(site, corvane::log::Level::Info)
        << "m_rtcEngine init start time: " << start << " endTime: " << end << " useTime: " << (end - start);
    return true;
}

void TTTEngine::configureVendor(const token::TokenState& identity, corvane::log::Site site) {
    // The codes are logged only: none of them stops the initialisation.
    const int appResult = m_rtcEngine->setAppID(identity.appId.c_str());
    LOG_AT(site, corvane::log::Level::Info)
        << "m_rtcEngine->setAppID(" << identity.appId << "), ret : " << appResult;
    const int userResult = m_rtcEngine->setLocalUserId(static_cast<TTTRtc::UserId>(identity.myUserId));
    LOG_AT(site, corvane::log::Level::Info)
        << "m_rtcEngine->setLocalUserId(" << identity.myUserId << "), ret : " << userResult;
    LOG_AT(site, corvane::log::Level::Info)
        << "m_rtcEngine->enableVideo ret : " << m_rtcEngine->enableVideo();
    LOG_AT(site, corvane::log::Level::Info)
        << "m_rtcEngine->enableAudio ret : " << m_rtcEngine->enableAudio();
}

void TTTEngine::createDeviceManagers() {
    m_playoutManager = new CTTTPlayoutManager(m_rtcEngine);
    m_micManager = new CTTTAudInputManager(m_rtcEngine);
    m_screenSourceList = std::make_unique<TTTScreenCaptureSourceList>(*this);
    m_screenCaptureSourceList = m_screenSourceList.get();
}

}  // namespace rtc
