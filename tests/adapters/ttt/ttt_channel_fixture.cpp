#include "adapters/ttt/ttt_channel_fixture.h"

#include <utility>

namespace corvane::test {

namespace {

std::string orNull(const char* text) { return text != nullptr ? text : "(null)"; }

constexpr std::size_t kTimeOffset = 16;
constexpr std::size_t kTimeBytes = 8;
constexpr std::size_t kBitsPerByte = 8;

}  // namespace

std::vector<std::string> ChannelRecorder::texts() const {
    std::lock_guard lock(m_mutex);
    return m_texts;
}

void ChannelRecorder::clear() {
    std::lock_guard lock(m_mutex);
    m_texts.clear();
}

void ChannelRecorder::onJoinDo(std::function<void()> action) {
    std::lock_guard lock(m_mutex);
    m_onJoin = std::move(action);
}

void ChannelRecorder::add(std::string text) {
    std::lock_guard lock(m_mutex);
    m_texts.push_back(std::move(text));
}

void ChannelRecorder::onJoinChannelSuccess(const char* channelId, unsigned int uid) {
    std::function<void()> action;
    {
        std::lock_guard lock(m_mutex);
        action = m_onJoin;
    }
    if (action) {
        action();
    }
    add("onJoinChannelSuccess " + orNull(channelId) + " " + std::to_string(uid));
}

void ChannelRecorder::onLeaveChannel(const char* channelId) { add("onLeaveChannel " + orNull(channelId)); }

void ChannelRecorder::onUserJoined(const char* channelId, unsigned int uid) {
    add("onUserJoined " + orNull(channelId) + " " + std::to_string(uid));
}

void ChannelRecorder::onChannelWarning(const char* channelId, int code, const char* message) {
    add("onChannelWarning " + orNull(channelId) + " " + std::to_string(code) + " " + orNull(message));
}

void ChannelRecorder::onChannelError(const char* channelId, int code, const char* message) {
    add("onChannelError " + orNull(channelId) + " " + std::to_string(code) + " '" + orNull(message) + "'");
}

void ChannelRecorder::onSeiTimestampArrived(const char* channelId, unsigned int uid,
                                            unsigned long long timestamp) {
    add("onSeiTimestampArrived " + orNull(channelId) + " " + std::to_string(uid) + " " +
        std::to_string(timestamp));
}

void ChannelRecorder::onConnectionStateChanged(const char* channelId, rtc::RTC_CONNECTION_STATE_TYPE state,
                                               rtc::CONNECTION_CHANGED_REASON_TYPE reason) {
    add("onConnectionStateChanged " + orNull(channelId) + " " + std::to_string(state) + " " +
        std::to_string(reason));
}

void ChannelRecorder::onVideoBufferingStateChanged(unsigned int uid, rtc::VIDEO_BUFFERING_STATE state,
                                                   long long timestampMs) {
    add("onVideoBufferingStateChanged " + std::to_string(uid) + " " + std::to_string(state) + " " +
        std::to_string(timestampMs));
}

void ChannelRecorder::onStreamMessage(unsigned int uid, const char* data, unsigned int length) {
    add("onStreamMessage " + std::to_string(uid) + " " + std::to_string(length) + " " +
        std::string(data, length));
}

void ChannelRecorder::onRTCMessage(const char* channelId, unsigned int uid, const char* message,
                                   unsigned long long timestamp) {
    add("onRTCMessage " + orNull(channelId) + " " + std::to_string(uid) + " '" + orNull(message) + "' " +
        std::to_string(timestamp));
}

void ChannelRecorder::onRemoteAudioStats(rtc::RemoteAudioStats stats) {
    add("onRemoteAudioStats uid=" + std::to_string(stats.uid) +
        " bitrate=" + std::to_string(stats.receivedBitrateKbps) + " rtt=" + std::to_string(stats.rttMs) +
        " extra=" + std::to_string(stats.rttExtra) + " rate=" + std::to_string(stats.sampleRate));
}

void ChannelRecorder::onKick(const char* channelId, int code) {
    add("onKick " + orNull(channelId) + " " + std::to_string(code));
}

void EngineNoticeRecorder::onEngineChangeNotify() {
    std::lock_guard lock(m_mutex);
    m_texts.emplace_back("onEngineChangeNotify");
}

void EngineNoticeRecorder::onKick(int code) {
    std::lock_guard lock(m_mutex);
    m_texts.push_back("onKick " + std::to_string(code));
}

std::vector<std::string> EngineNoticeRecorder::texts() const {
    std::lock_guard lock(m_mutex);
    return m_texts;
}

void TTTChannelTest::SetUp() {
    TTTTest::SetUp();
    // No statistics arrive unless a test raises them.
    sim::control::setManualClock(true);
    initEngine();
    sim::control::settle(simEngine());
    m_engine->registerEventHandler(&m_notices);
    m_channel =
        keep(m_engine->initWithChannelInfo("channel-token", kAppId, kChannelId, kUserId, kEngineType));
    ASSERT_NE(m_channel, nullptr);
    m_channel->registerChannelEventHandler(&m_seen);
}

void TTTChannelTest::TearDown() {
    if (m_engine != nullptr) {
        m_engine->registerEventHandler(nullptr);
    }
    TTTTest::TearDown();
    sim::control::setManualClock(false);
}

std::uint64_t TTTChannelTest::simEngine() {
    const std::vector<sim::control::EngineInfo> engines = sim::control::engines();
    return engines.empty() ? 0 : engines.back().id;
}

void TTTChannelTest::joinAndSettle() {
    ASSERT_EQ(m_channel->joinChannel(), 0);
    sim::control::settle(simEngine());
    m_seen.clear();
}

void TTTChannelTest::raise(std::string kind, sim::Args args, sim::UserId user,
                           std::vector<std::uint8_t> bytes) {
    ASSERT_TRUE(sim::control::raise(simEngine(), sim::Event{.kind = std::move(kind),
                                                            .room = kChannelId,
                                                            .user = user,
                                                            .args = std::move(args),
                                                            .bytes = std::move(bytes)}));
    sim::control::settle(simEngine());
}

std::vector<std::string> TTTChannelTest::channelMessagesOf(const std::string& method) {
    std::vector<std::string> messages;
    for (const LogLine& line : LogCapture::linesOf("rtc::TTTChannelManager::" + method)) {
        messages.push_back(line.level + " " + line.message);
    }
    return messages;
}

std::vector<std::string> TTTChannelTest::sinkMessagesOf(const std::string& event) {
    std::vector<std::string> messages;
    for (const LogLine& line : LogCapture::linesOf("rtc::TTTChannelInternalEvent::" + event)) {
        messages.push_back(line.level + " " + line.message);
    }
    return messages;
}

std::vector<std::uint8_t> TTTChannelTest::tagged(const rtc::message::Tag& tag, std::uint64_t timeMs,
                                                 const std::string& payload) {
    std::vector<std::uint8_t> bytes(tag.begin(), tag.end());
    bytes.resize(rtc::message::kHeaderSize);
    for (std::size_t index = 0; index < kTimeBytes; ++index) {
        bytes[kTimeOffset + index] =
            static_cast<std::uint8_t>(timeMs >> (kBitsPerByte * (kTimeBytes - 1 - index)));
    }
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

}  // namespace corvane::test
