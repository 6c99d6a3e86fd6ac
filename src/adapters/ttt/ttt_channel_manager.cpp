// rtc::TTTChannelManager: wiring to the adapter that made it, release, join and leave.
#include "adapters/ttt/ttt_channel_manager.h"

#include <cstdint>
#include <utility>

#include "adapters/shared/registered_handler.h"
#include "adapters/ttt/ttt_channel_event_handler.h"
#include "adapters/ttt/ttt_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

constexpr int kNoEngine = -5;
constexpr int kPublishing = 1;
constexpr int kNotPublishing = 0;
constexpr const char* kJoinInfo = R"({"owner":true,"width":640,"height":480,"bitrate":500})";

std::uintptr_t address(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

int publishState(bool muted) { return muted ? kNotPublishing : kPublishing; }

}  // namespace

TTTChannelManager::TTTChannelManager(TTTEngine& owner)
    : m_vendor(owner, [](TTTRtc::IChannel& channel, TTTChannelInternalEvent* sink) {
          channel.setEventHandler(sink);
      }) {
    LOG_INFO;
}

TTTChannelManager::~TTTChannelManager() {
    LOG_INFO;
    {
        std::lock_guard lock(m_transcodingMutex);
        m_hasLiveTranscoding = false;
    }
    withOwner([this](TTTEngine& owner) { owner.forgetChannel(this); });
    // The vendor would otherwise go on calling a sink that is freed with this object.
    releaseVendorChannel();
    endHeartbeat();
    // An event that released the channel from inside may still be finishing on a vendor thread.
    m_vendor.waitForRetiredSinks();
}

int TTTChannelManager::withChannel(int failure, const std::function<int(TTTRtc::IChannel&)>& call) {
    return m_vendor.withChannel(failure, call);
}

bool TTTChannelManager::withOwner(const std::function<void(TTTEngine&)>& call) {
    return m_vendor.withOwner(call);
}

void TTTChannelManager::withHandler(const std::function<void(IRTCChannelEventHandler&)>& call) {
    corvane::adapters::withRegistered(m_handlerMutex, m_handlerCallBack, call);
}

std::size_t TTTChannelManager::retiredSinkCountForTesting() { return m_vendor.retiredSinkCount(); }

void TTTChannelManager::ownerGoing() {
    m_vendor.forgetOwner();
    releaseVendorChannel();
    endHeartbeat();
}

void TTTChannelManager::setTTTEngine(TTTRtc::IRtcEngine* engine) {
    std::lock_guard lock(m_vendor.mutex());
    LOG_INFO << "m_engine:" << address(m_vendor.engine()) << "; engine:" << address(engine);
    m_vendor.setEngine(engine);
}

void TTTChannelManager::setInfo(const char* token, unsigned uid, const std::string& channelId) {
    m_token = token != nullptr ? token : "";
    m_uid = uid;
    m_channelId = channelId;
    LOG_INFO << "m_engine:" << address(m_vendor.engine()) << "; uid:" << m_uid
             << "; channelId:" << m_channelId;
}

const char* TTTChannelManager::channelId() { return m_channelId.c_str(); }

logReport::LogReporter& TTTChannelManager::reporter() {
    logReport::LogReporter* found = logReport::LogReporter::getInstance();
    withOwner([&](TTTEngine& owner) { found = &owner.reporter(); });
    return *found;
}

bool TTTChannelManager::hasEngine() const { return m_vendor.hasEngine(); }

void TTTChannelManager::releaseVendorChannel() { m_vendor.releaseChannel(); }

bool TTTChannelManager::createVendorChannel(corvane::log::Site site) {
    // The sink knows its channel before the vendor may call it.
    auto sink = std::make_unique<TTTChannelInternalEvent>(*this);
    TTTChannelInternalEvent* const sinkAddress = sink.get();
    {
        std::lock_guard handlerLock(m_handlerMutex);
        LOG_AT(site, corvane::log::Level::Info)
            << "joinchannel,channelId=" << m_channelId << ", uid=" << m_uid
            << ", m_handlerCallBack:" << address(m_handlerCallBack) << "; m_handler:" << address(sinkAddress);
        sink->setEventCallBack(m_handlerCallBack, [this](TTTRtc::IChannel* channel, std::int64_t uid,
                                                         int streamId, const char* data, std::size_t length) {
            onSeiTimestampMessage(channel, uid, streamId, data, length);
        });
    }
    sink->setChannelInfo(m_channelId, m_uid);
    return m_vendor.createChannel(m_channelId.c_str(), std::move(sink));
}

void TTTChannelManager::endHeartbeat() {
    m_vendor.endHeartbeat([this] { reporter().removeChannel(m_channelId); });
}

void TTTChannelManager::release() {
    {
        std::lock_guard lock(m_vendor.mutex());
        LOG_INFO << "channelId:" << m_channelId << "; engine:" << address(m_vendor.engine())
                 << "; uid:" << m_uid << "; channeel:" << address(m_vendor.channel())
                 << "; handler:" << address(m_vendor.sink());
        // A released channel stays released: without the vendor engine it answers with its
        // failure values.
        m_vendor.setEngine(nullptr);
    }
    releaseVendorChannel();
    endHeartbeat();
    m_token.clear();
    m_channelId.clear();
    m_uid = 0;
}

int TTTChannelManager::joinChannel() {
    if (!hasEngine()) {
        LOG_WARN << "engine is nullptr";
        return kNoEngine;
    }
    // An earlier vendor channel goes first, outside every lock: its release may wait for one of
    // its events, which may call this channel.
    releaseVendorChannel();
    // Read while no vendor channel exists: once it joins, its event may release this channel and
    // clear them on the vendor's thread.
    const std::uint64_t uid = m_uid;
    const std::string channelId = m_channelId;
    if (!createVendorChannel()) {
        LOG_WARN << "channel = nullptr";
        return kNoEngine;
    }
    const int result = enterVendorChannel();
    if (result != 0) {
        releaseVendorChannel();
    }
    LOG_INFO << "joinchannel : uid=" << uid << ", channelId=" << channelId << ", nRet:" << result;
    return result;
}

int TTTChannelManager::enterVendorChannel() {
    std::lock_guard lock(m_channelMutex);
    // The channel always subscribes to everyone; the subscription options only shape the log.
    const TTTRtc::ChannelMediaOptions options{.autoSubscribeAudio = true, .autoSubscribeVideo = true};
    withChannel(kNoEngine, [&](TTTRtc::IChannel& channel) { return channel.setClientRole(m_clientRole); });
    reporter().setRoomRole(m_channelId, m_clientRole);
    const bool audioMuted = m_audioMuteStatus;
    const bool videoMuted = m_videoMuteStatus;
    withChannel(kNoEngine,
                [&](TTTRtc::IChannel& channel) { return channel.muteLocalAudioStream(audioMuted); });
    withChannel(kNoEngine,
                [&](TTTRtc::IChannel& channel) { return channel.muteLocalVideoStream(videoMuted); });
    reporter().setPublishSubscribeAudioStates(m_channelId, publishState(audioMuted));
    reporter().setPublishSubscribeVideoStates(m_channelId, publishState(videoMuted));
    return withChannel(kNoEngine, [&](TTTRtc::IChannel& channel) {
        return channel.joinChannel(m_token.c_str(), m_channelId.c_str(), kJoinInfo,
                                   static_cast<TTTRtc::UserId>(m_uid), options);
    });
}

int TTTChannelManager::leaveChannel() {
    {
        std::lock_guard lock(m_vendor.mutex());
        LOG_INFO << "channelId:" << m_channelId << "; m_channel:" << address(m_vendor.channel());
    }
    std::lock_guard lock(m_channelMutex);
    const int result =
        withChannel(kNoEngine, [](TTTRtc::IChannel& channel) { return channel.leaveChannel(); });
    endHeartbeat();
    withOwner([this](TTTEngine& owner) { owner.leaveRoomHook(m_channelId); });
    return result;
}

}  // namespace rtc
