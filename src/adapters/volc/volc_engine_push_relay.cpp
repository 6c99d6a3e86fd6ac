// rtc::VolcRtcEngine: media relay into other rooms. One destination with a user of its own is served
// by the relay engine, which joins it as that user and is fed this engine's frames; every other
// relay uses the main room's forwarding. Switching between the two ends the other first.
#include <string>
#include <vector>

#include "adapters/shared/relay_tokens.h"
#include "adapters/volc/volc_relay_decode.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "adapters/volc/volc_rtc_video_multi.h"

namespace rtc {
namespace {

using corvane::adapters::RelayDecodeStatus;
using corvane::adapters::RelayRooms;

constexpr int kRefused = -1;
constexpr int kNotSet = -1;  // m_recordAudioFormat's rate until the application sets one
constexpr bytertc::AudioFormat kRelayAudioFormat{.sample_rate = 48000, .channel = 2, .samples_per_call = 0};

}  // namespace

int VolcRtcEngine::startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    if (!hasMainRoom()) {
        LOG_WARN << "not joinRoom.";
        return kRefused;
    }
    const int nRet = channelMediaRelay(srcToken, destTokens, nDstCount, false);
    LOG_INFO << "nDstCount=" << nDstCount << " nRet=" << nRet;
    return nRet;
}

int VolcRtcEngine::updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    if (!hasMainRoom()) {
        LOG_WARN << "not joinRoom.";
        return kRefused;
    }
    const int nRet = channelMediaRelay(srcToken, destTokens, nDstCount, true);
    LOG_INFO << "nDstCount=" << nDstCount << " nRet=" << nRet;
    return nRet;
}

int VolcRtcEngine::stopChannelMediaRelay() {
    if (!hasMainRoom()) {
        LOG_WARN << "not joinRoom.";
        return kRefused;
    }
    removeRelayInfo(roomId());
    const bool wasForwarding = m_roomForwarding;
    const bool relayEngineLeft = stopRelayEngine();
    int nRet = stopRoomForwarding();
    // The vendor refuses to stop a forwarding that never ran: a relay that only the relay engine
    // served has still been stopped.
    if (relayEngineLeft && !wasForwarding) {
        nRet = 0;
    }
    LOG_INFO << "nRet=" << nRet;
    return nRet;
}

int VolcRtcEngine::channelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount,
                                     bool /*update*/) {
    RelayRooms rooms;
    const int refused = volc_relay::decodeRelay(
        srcToken, destTokens, nDstCount,
        [&] {
            return corvane::adapters::decodeRelayTokens(*this, srcToken, destTokens, nDstCount,
                                                        corvane::adapters::kAnyRelayDestinations);
        },
        rooms);
    if (refused != 0) {
        return refused;
    }
    if (rooms.destinations.size() == 1 && rooms.destinations.front().userId != rooms.source.userId) {
        if (m_roomForwarding) {
            stopRoomForwarding();
        }
        return relayThroughEngine(rooms.destinations.front());
    }
    stopRelayEngine();
    return forwardToRooms(rooms.destinations);
}

int VolcRtcEngine::relayThroughEngine(const corvane::adapters::RelayRoom& destination,
                                      corvane::log::Site site) {
    const bytertc::AudioFormat format =
        m_recordAudioFormat.sample_rate != kNotSet ? m_recordAudioFormat : kRelayAudioFormat;
    if (m_rtcVideoEngine != nullptr) {
        // The recorded audio reaches the relay engine through these callbacks.
        m_rtcVideoEngine->enableAudioFrameCallback(bytertc::kAudioFrameSourceRecord, format);
    }
    std::lock_guard lock(m_videoMultiMutex);
    if (m_videoMulti == nullptr) {
        m_videoMulti = std::make_unique<VolcRtcVideoMulti>();
    }
    // A failed start of the second engine is tried again by the next relay.
    if (!m_videoMultiReady) {
        const int ret = m_videoMulti->init(appId().c_str());
        LOG_AT(site, corvane::log::Level::Info) << "init multi video ret: " << ret;
        m_videoMultiReady = ret == 0;
    }
    // The mutes go with the join, before any frame reaches the relay's room.
    m_videoMulti->muteLocalAudio(m_audioMuteStatus);
    m_videoMulti->muteLocalVideo(m_videoMuteStatus);
    return m_videoMulti->joinRoom(destination.realToken, destination.roomId,
                                  std::to_string(destination.userId));
}

int VolcRtcEngine::forwardToRooms(const std::vector<corvane::adapters::RelayRoom>& destinations,
                                  corvane::log::Site site) {
    std::vector<bytertc::ForwardStreamInfo> entries;
    entries.reserve(destinations.size());
    for (const auto& destination : destinations) {
        LOG_AT(site, corvane::log::Level::Info) << "channelMediaRelay, room_id:" << destination.roomId
                                                << " token:" << destination.realToken.size();
        entries.push_back({.room_id = destination.roomId.c_str(), .token = destination.realToken.c_str()});
    }
    const bytertc::ForwardStreamConfiguration configuration{.forward_stream_dests = entries.data(),
                                                            .dest_count = static_cast<int>(entries.size())};
    int ret = kRefused;
    withMainRoom([&](bytertc::IRTCRoom& room) { ret = room.startForwardStreamToRooms(configuration); });
    m_roomForwarding = ret == 0;
    return ret;
}

bool VolcRtcEngine::stopRelayEngine() {
    std::lock_guard lock(m_videoMultiMutex);
    if (m_videoMulti == nullptr || !m_videoMulti->isInRoom()) {
        return false;
    }
    // Recorded-audio callbacks that the application asked for itself stay on.
    if (m_recordAudioFormat.sample_rate == kNotSet && m_rtcVideoEngine != nullptr) {
        m_rtcVideoEngine->disableAudioFrameCallback(bytertc::kAudioFrameSourceRecord);
    }
    m_videoMulti->leaveRoom();
    return true;
}

int VolcRtcEngine::stopRoomForwarding() {
    int nRet = kRefused;
    withMainRoom([&](bytertc::IRTCRoom& room) { nRet = room.stopForwardStreamToRooms(); });
    m_roomForwarding = false;
    return nRet;
}

}  // namespace rtc
