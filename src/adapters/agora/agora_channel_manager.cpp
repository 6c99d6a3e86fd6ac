// rtc::AgoraChannelManager: wiring to the adapter that made it, release, join and leave.
#include "adapters/agora/agora_channel_manager.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "adapters/agora/agora_channel_event_handler.h"
#include "adapters/agora/agora_channel_state.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/registered_handler.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

constexpr int kNoEngine = -5;
constexpr int kNoChannel = -1;
constexpr int kBroadcaster = CLIENT_ROLE_BROADCASTER;
constexpr int kAudience = CLIENT_ROLE_AUDIENCE;
constexpr int kPublishing = 1;
constexpr int kNotPublishing = 0;
constexpr std::size_t kCallIdBytes = 128;
constexpr const char* kJoinInfo = R"({"owner":true,"width":640,"height":480,"bitrate":500})";
constexpr const char* kLeaveSuccess = "Leaveroom_Success";
constexpr const char* kLeaveFailed = "Leaveroom_Failed";

logReport::LogReporter& reporter() { return *logReport::LogReporter::getInstance(); }

}  // namespace

AgoraChannelManager::AgoraChannelManager(AgoraRtcEngine& owner)
    : m_vendor(owner, [](agora::rtc::IChannel& channel, AgoraChannelInternalEvent* sink) {
          channel.setChannelEventHandler(sink);
      }) {}

AgoraChannelManager::~AgoraChannelManager() {
    withOwner([this](AgoraRtcEngine& owner) { owner.forgetChannel(this); });
    // The vendor would otherwise go on calling a sink that is freed with this object.
    releaseVendorChannel();
    endHeartbeat();
    // An event that released the channel from inside may still be finishing on a vendor thread.
    m_vendor.waitForRetiredSinks();
}

bool AgoraChannelManager::isLocalVideoMuted() const { return m_localVideoMuted; }

int AgoraChannelManager::withChannel(int failure, const std::function<int(agora::rtc::IChannel&)>& call) {
    return m_vendor.withChannel(failure, call);
}

bool AgoraChannelManager::withOwner(const std::function<void(AgoraRtcEngine&)>& call) {
    return m_vendor.withOwner(call);
}

void AgoraChannelManager::withHandler(const std::function<void(IRTCChannelEventHandler&)>& call) {
    corvane::adapters::withRegistered(m_handlerMutex, m_channelEventHandler, call);
}

void AgoraChannelManager::setAgoraEngine(agora::rtc::IRtcEngine* engine) { m_vendor.setEngine(engine); }

void AgoraChannelManager::setInfo(const char* token, unsigned uid, const char* channelId) {
    m_token = token != nullptr ? token : "";
    m_uid = uid;
    m_channelId = channelId != nullptr ? channelId : "";
}

void AgoraChannelManager::ownerGoing() {
    m_vendor.forgetOwner();
    releaseVendorChannel();
    endHeartbeat();
}

const char* AgoraChannelManager::channelId() { return m_channelId.c_str(); }

bool AgoraChannelManager::hasEngine() const { return m_vendor.hasEngine(); }

void AgoraChannelManager::releaseVendorChannel() {
    m_seiStreamId = -1;
    m_vendor.releaseChannel();
}

bool AgoraChannelManager::createVendorChannel() {
    // Read before the vendor mutex: the handler mutex is held across the application's code,
    // which may call this channel.
    IRTCChannelEventHandler* handler = nullptr;
    {
        std::lock_guard handlerLock(m_handlerMutex);
        handler = m_channelEventHandler;
    }
    // The sink knows its channel before the vendor may call it.
    auto sink = std::make_unique<AgoraChannelInternalEvent>();
    sink->setEventCallBack(handler);
    sink->setChannelInfo(m_channelId, m_uid, this);
    return m_vendor.createChannel(m_channelId.c_str(), std::move(sink));
}

std::size_t AgoraChannelManager::retiredSinkCountForTesting() { return m_vendor.retiredSinkCount(); }

void AgoraChannelManager::endHeartbeat() {
    m_vendor.endHeartbeat([this] { reporter().removeChannel(m_channelId); });
}

void AgoraChannelManager::release() {
    LOG_INFO << "AgoraChannelManager release";
    withOwner([this](AgoraRtcEngine& owner) { owner.detachChannelManager(this); });
    // A released channel stays released: without the vendor engine it answers with its failure
    // values. Its adapter is still told when the object goes.
    m_vendor.setEngine(nullptr);
    releaseVendorChannel();
    endHeartbeat();
}

int AgoraChannelManager::joinChannel() {
    if (!hasEngine()) {
        LOG_WARN << "engine is nullptr";
        return kNoEngine;
    }
    // An earlier vendor channel goes first, outside every lock: its release may wait for one of
    // its events, which may call this channel.
    releaseVendorChannel();
    if (!createVendorChannel()) {
        LOG_WARN << "channel = nullptr";
        return kNoChannel;
    }
    std::lock_guard lock(m_channelMutex);
    const agora::rtc::ChannelMediaOptions options{.autoSubscribeAudio = m_subscribeAudio,
                                                  .autoSubscribeVideo = m_subscribeVideo,
                                                  .publishLocalAudio = !m_localAudioMuted,
                                                  .publishLocalVideo = !m_localVideoMuted};
    withChannel(kNoChannel, [&](agora::rtc::IChannel& channel) {
        return channel.setClientRole(m_clientRole == kBroadcaster ? kBroadcaster : kAudience);
    });
    reporter().setRoomRole(m_channelId, m_clientRole);
    reporter().setPublishSubscribeAudioStates(m_channelId, m_localAudioMuted ? kNotPublishing : kPublishing);
    reporter().setPublishSubscribeVideoStates(m_channelId, m_localVideoMuted ? kNotPublishing : kPublishing);
    const int result = withChannel(kNoChannel, [&](agora::rtc::IChannel& channel) {
        return channel.joinChannel(m_token.c_str(), kJoinInfo, m_uid, options);
    });
    LOG_INFO << "joinchannel, token=" << m_token.size() << ", uid=" << m_uid << ", channelId=" << m_channelId;
    // A refused join keeps its channel, data stream and call id, as an accepted one does.
    int streamId = -1;
    const int streamResult = withChannel(kNoChannel, [&](agora::rtc::IChannel& channel) {
        return channel.createDataStream(&streamId, false, false);
    });
    m_seiStreamId = streamId;
    LOG_INFO << "Agora Channel:create data stream ret:" << streamResult
             << ", sei stream  id:" << m_seiStreamId;
    std::array<char, kCallIdBytes> callId{};
    withChannel(kNoChannel, [&](agora::rtc::IChannel& channel) {
        return channel.getCallId(callId.data(), static_cast<unsigned>(callId.size() - 1));
    });
    agora_channel::setCallId(callId.data());
    return result;
}

int AgoraChannelManager::leaveChannel() {
    m_seiStreamId = -1;
    std::lock_guard lock(m_channelMutex);
    bool hadChannel = false;
    const int result = withChannel(kNoEngine, [&](agora::rtc::IChannel& channel) {
        hadChannel = true;
        agora_channel::clearMutedRemoteVideo();
        withOwner([this](AgoraRtcEngine& owner) { owner.removeRelayInfo(m_channelId); });
        return channel.leaveChannel();
    });
    if (hadChannel) {
        reporter().leaveRoom({.code = 0,
                              .msg = result == 0 ? kLeaveSuccess : kLeaveFailed,
                              .roomStr = m_channelId,
                              .delay = 0,
                              .sessionId = agora_channel::callId(),
                              .streamId = m_streamId});
        if (result == 0) {
            m_localVideoMuted = true;
            m_localAudioMuted = true;
        }
    }
    endHeartbeat();
    withOwner([this](AgoraRtcEngine& owner) { owner.leaveRoomHook(m_channelId); });
    LOG_INFO << "nRet=" << result << ", channelId=" << m_channelId;
    m_streamId.clear();
    return result;
}

}  // namespace rtc
