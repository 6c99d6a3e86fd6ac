// rtc::VolcRtcEngine: live transcoding and CDN push tasks, and their progress events.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "adapters/shared/push_records.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {
namespace {

using corvane::adapters::kPushAdded;
using corvane::adapters::kPushRemoved;
using corvane::adapters::reportPush;

constexpr std::array<int, 3> kTranscodingSampleRates{32000, 44100, 48000};
constexpr int kMinTranscodingChannels = 1;
constexpr int kMaxTranscodingChannels = 5;
constexpr int kNoAppData = 0;
constexpr int kMixingTypeDefault = 0;

struct CodePair {
    int vendor;
    int ours;
};

// Push events and errors to RTMP_STREAM_PUBLISH_STATE and RTMP_STREAM_PUBLISH_ERROR; others give 0.
constexpr std::array<CodePair, 3> kMixingEventStates{{{1, 1}, {2, 2}, {3, 4}}};
constexpr std::array<CodePair, 4> kMixingErrors{{{1091, 1}, {1094, 3}, {1097, 4}, {1098, 5}}};

template <std::size_t N>
int mapped(const std::array<CodePair, N>& table, int vendor) {
    for (const CodePair& pair : table) {
        if (pair.vendor == vendor) {
            return pair.ours;
        }
    }
    return 0;
}

bool sampleRateAccepted(int rate) {
    for (const int accepted : kTranscodingSampleRates) {
        if (rate == accepted) {
            return true;
        }
    }
    return false;
}

// "#" and the colour as at least six lower-case hexadecimal digits.
std::string backgroundColour(int colour) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "#%06x", static_cast<unsigned>(colour));
    return text.data();
}

// Whether a push address may be added or removed: only a named one, and only with a vendor engine;
// the line names the caller.
bool canChangePush(const char* url, const void* vendorEngine, corvane::log::Site site = LOG_SITE()) {
    if (url == nullptr) {
        LOG_AT(site, corvane::log::Level::Warn) << "url = nullptr";
        return false;
    }
    return vendorEngine != nullptr;
}

}  // namespace

bool VolcRtcEngine::setLiveTranscoding(const LiveTranscoding* transcoding, int option) {
    LOG_INFO << "transcoding: " << (transcoding != nullptr) << ", option: " << option;
    if (transcoding == nullptr) {
        return false;
    }
    const LiveTranscoding& record = *transcoding;
    if (!sampleRateAccepted(record.audioSampleRate)) {
        LOG_WARN << "audio sample rate error: " << record.audioSampleRate;
        return false;
    }
    if (record.audioChannels < kMinTranscodingChannels || record.audioChannels > kMaxTranscodingChannels) {
        LOG_WARN << "audio channels error: " << record.audioChannels;
        return false;
    }
    // The regions are fractions of the canvas.
    if (!record.users.empty() && (record.width <= 0 || record.height <= 0)) {
        LOG_WARN << "canvas size error: " << record.width << "x" << record.height;
        return false;
    }
    VolcPtr<bytertc::ITranscoderParam> param(bytertc::createTranscoderParam());
    if (param == nullptr) {
        return false;
    }
    fillTranscoderParam(*param, record);
    std::lock_guard lock(m_pushTaskMutex);
    m_transcoderParam = std::move(param);
    return true;
}

void VolcRtcEngine::fillTranscoderParam(bytertc::ITranscoderParam& param, const LiveTranscoding& record) {
    const std::string room = roomId();
    const std::uint32_t me = myUserId();
    const bytertc::TranscoderAudioConfig audio{.sample_rate = record.audioSampleRate,
                                               .channels = record.audioChannels,
                                               .kbitrate = record.audioBitrate};
    const bytertc::TranscoderVideoConfig video{.width = record.width,
                                               .height = record.height,
                                               .fps = record.videoFramerate,
                                               .gop = record.videoGop,
                                               .kbitrate = record.videoBitrate};
    // The region texts live until the layout has been handed over.
    std::vector<std::string> userIds;
    userIds.reserve(record.users.size());
    std::vector<bytertc::TranscoderLayoutRegion> regions;
    regions.reserve(record.users.size());
    const auto canvasWidth = static_cast<float>(record.width);
    const auto canvasHeight = static_cast<float>(record.height);
    for (const TranscodingUser& user : record.users) {
        userIds.push_back(std::to_string(user.uid));
        regions.push_back({
            .region_id = userIds.back().c_str(),
            .room_id = room.c_str(),
            .x = static_cast<float>(user.x) / canvasWidth,
            .y = static_cast<float>(user.y) / canvasHeight,
            .width = static_cast<float>(user.width) / canvasWidth,
            .height = static_cast<float>(user.height) / canvasHeight,
            .alpha = static_cast<float>(user.alpha),
            .z_order = user.zOrder,
            .local_user = user.uid == me,
        });
    }
    param.setRoomId(room.c_str());
    param.setUserId(std::to_string(me).c_str());
    param.setAudioConfig(audio);
    param.setVideoConfig(video);
    param.setLayout(regions.data(), static_cast<int>(regions.size()),
                    backgroundColour(record.videoExtra).c_str(), kNoAppData);
    param.setExpectedMixingType(kMixingTypeDefault);
    // The option is a number: the address comes with addPublishStreamUrl.
    param.setUri("");
}

bool VolcRtcEngine::addPublishStreamUrl(const char* url, bool transcodingEnabled) {
    if (!canChangePush(url, m_rtcVideoEngine)) {
        return false;
    }
    {
        std::lock_guard lock(m_pushTaskMutex);
        if (m_transcoderParam == nullptr) {
            LOG_WARN << "not set transcode param";
            return false;
        }
        m_transcoderParam->setUri(url);
        const auto task = findPushTask(url);
        if (task != m_pushTasks.end()) {
            m_rtcVideoEngine->updatePushMixedStreamToCDN(task->first.c_str(), m_transcoderParam.get());
        } else {
            const std::string taskId = generateTaskId();
            if (taskId.empty()) {
                LOG_WARN << "no free push task id, url = " << url;
                return false;
            }
            m_pushTasks.emplace(taskId, url);
            m_rtcVideoEngine->startPushMixedStreamToCDN(taskId.c_str(), m_transcoderParam.get(), this);
        }
    }
    reportPush(reporter(), url, roomId(), kPushAdded, "");
    LOG_INFO << "url = " << url << ", transcodingEnabled=" << transcodingEnabled;
    return true;
}

bool VolcRtcEngine::removePublishStreamUrl(const char* url) {
    if (!canChangePush(url, m_rtcVideoEngine)) {
        return false;
    }
    {
        std::lock_guard lock(m_pushTaskMutex);
        const auto task = findPushTask(url);
        if (task == m_pushTasks.end()) {
            LOG_WARN << "not find this published url";
            return false;
        }
        m_rtcVideoEngine->stopPushStreamToCDN(task->first.c_str());
        m_pushTasks.erase(task);
    }
    reportPush(reporter(), url, roomId(), kPushRemoved, "");
    LOG_INFO << "url = " << url;
    return true;
}

std::map<std::string, std::string>::iterator VolcRtcEngine::findPushTask(const std::string& url) {
    for (auto task = m_pushTasks.begin(); task != m_pushTasks.end(); ++task) {
        if (task->second == url) {
            return task;
        }
    }
    return m_pushTasks.end();
}

void VolcRtcEngine::onStreamMixingEvent(int event, const char* taskId, int error, int /*mixType*/) {
    const std::string task = taskId != nullptr ? taskId : "";
    LOG_INFO << "event:" << event << ", error:" << error << ", task_id:" << task;
    std::string url;
    {
        std::lock_guard lock(m_pushTaskMutex);
        const auto found = m_pushTasks.find(task);
        if (found != m_pushTasks.end()) {
            url = found->second;
        }
    }
    if (url.empty()) {
        LOG_WARN << "Url is error";
        return;
    }
    const int state = mapped(kMixingEventStates, event);
    const int code = mapped(kMixingErrors, error);
    reportPush(reporter(), url, roomId(), state, std::to_string(code));
    onRtmpStreamingStateChanged(url.c_str(), state, code);
    LOG_INFO << "url:" << url << ", state: " << state << ", error:" << code;
}

}  // namespace rtc
