// rtc::AgoraRtcEngine: content inspection of the local video, either by snapshots that the library
// uploads itself (the token's "reportImage") or by the vendor's own inspection.
#include <cerrno>
#include <string>

#include "adapters/agora/agora_rtc_engine.h"
#include "diagnostics/log/log_directory.h"
#include "platform/platform.h"

namespace rtc {
namespace {

constexpr int kRefused = -1;
constexpr const char* kSnapshotFile = "picture_1.jpg";
// The vendor's name for the local video in a snapshot request: any channel, user 0.
constexpr const char* kLocalVideoChannel = "0";
constexpr agora::rtc::uid_t kLocalUser = 0;

std::string intervalParameter(int seconds) {
    return "{\"rtc.video.content_inspect_interval_sec\":" + std::to_string(seconds) + "}";
}

}  // namespace

int AgoraRtcEngine::enableContentInspect(bool enable, int iTimeInterval, const char* extInfo,
                                         const int* featureRate, const int* type, int count) {
    LOG_INFO << "enableContentInspect " << enable << " iTimeInterval=" << iTimeInterval;
    LOG_INFO << "count=" << count;
    if (m_agoraEngine == nullptr || count < 0 || (enable && count == 0)) {
        return kRefused;
    }
    if (!tokenState().isReportImage) {
        return enableVendorInspect(enable, iTimeInterval, extInfo, featureRate, type, count);
    }
    LOG_INFO << "extInfo=" << extInfo;
    return switchContentInspect(enable, iTimeInterval, extInfo, featureRate, count,
                                [this] { onTimerSnapshot(); });
}

int AgoraRtcEngine::enableVendorInspect(bool enable, int iTimeInterval, const char* extInfo,
                                        const int* featureRate, const int* type, int count,
                                        corvane::log::Site site) {
    if (count > agora::rtc::ContentInspectConfig::kMaxModules) {
        LOG_AT(site, corvane::log::Level::Warn) << "too many modules: " << count;
        return kRefused;
    }
    if (count > 0 && (featureRate == nullptr || type == nullptr)) {
        return kRefused;
    }
    // The vendor's answer to the interval is of no consequence: its switch below decides.
    setVendorParameter(intervalParameter(iTimeInterval).c_str());
    LOG_AT(site, corvane::log::Level::Info) << "extInfo=" << extInfo;
    agora::rtc::ContentInspectConfig config;
    config.extraInfo = extInfo != nullptr ? extInfo : "";
    config.moduleCount = count;
    for (int i = 0; i < count; ++i) {
        config.modules[i] = {.type = type[i], .interval = featureRate[i]};
        LOG_AT(site, corvane::log::Level::Info) << "featureRate = " << featureRate[i];
        LOG_AT(site, corvane::log::Level::Info) << "contentInspectType = " << type[i];
    }
    const int nRet = m_agoraEngine->enableContentInspect(enable, config);
    LOG_AT(site, corvane::log::Level::Info) << "nRet = " << nRet;
    return nRet;
}

void AgoraRtcEngine::onTimerSnapshot() {
    if (m_agoraEngine == nullptr) {
        return;
    }
    const std::string folder = getLogDirectory();
    if (folder.empty()) {
        return;
    }
    const int error = corvane::platform::makeDirectory(folder);
    if (error != 0 && error != EEXIST) {
        LOG_ERROR << "mkdir failed! error:" << error;
        return;
    }
    const std::string path = folder + corvane::platform::pathSeparator() + kSnapshotFile;
    if (m_agoraEngine->takeSnapshot(kLocalVideoChannel, kLocalUser, path.c_str()) != 0) {
        LOG_INFO << "takeSnapshot failed!";
    }
}

}  // namespace rtc
