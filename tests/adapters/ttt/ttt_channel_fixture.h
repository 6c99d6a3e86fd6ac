#pragma once
// For tests of the additional channel of engine type 7: an application channel handler that keeps
// what reaches it as one text per callback, and a fixture with an initialised adapter, a channel it
// made for kChannelId with that handler registered, and ways to raise the channel's vendor events.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_fixture.h"
#include "base/stream_message.h"
#include "corvane/events.h"
#include "sim/control.h"

namespace corvane::test {

class ChannelRecorder : public rtc::IRTCChannelEventHandler {
  public:
    std::vector<std::string> texts() const;
    void clear();
    // Runs on every onJoinChannelSuccess before it is recorded: for calls from inside a callback.
    void onJoinDo(std::function<void()> action);

    void onJoinChannelSuccess(const char* channelId, unsigned int uid) override;
    void onLeaveChannel(const char* channelId) override;
    void onUserJoined(const char* channelId, unsigned int uid) override;
    void onChannelWarning(const char* channelId, int code, const char* message) override;
    void onChannelError(const char* channelId, int code, const char* message) override;
    void onSeiTimestampArrived(const char* channelId, unsigned int uid,
                               unsigned long long timestamp) override;
    void onConnectionStateChanged(const char* channelId, rtc::RTC_CONNECTION_STATE_TYPE state,
                                  rtc::CONNECTION_CHANGED_REASON_TYPE reason) override;
    void onVideoBufferingStateChanged(unsigned int uid, rtc::VIDEO_BUFFERING_STATE state,
                                      long long timestampMs) override;
    void onStreamMessage(unsigned int uid, const char* data, unsigned int length) override;
    void onRTCMessage(const char* channelId, unsigned int uid, const char* message,
                      unsigned long long timestamp) override;
    void onRemoteAudioStats(rtc::RemoteAudioStats stats) override;
    void onKick(const char* channelId, int code) override;

  private:
    void add(std::string text);

    mutable std::mutex m_mutex;  // guards m_texts and m_onJoin
    std::vector<std::string> m_texts;
    std::function<void()> m_onJoin;
};

class EngineNoticeRecorder : public rtc::IRTCEngineEventHandler {
  public:
    void onEngineChangeNotify() override;
    void onKick(int code) override;
    std::vector<std::string> texts() const;

  private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
};

class TTTChannelTest : public TTTTest {
  protected:
    static constexpr const char* kChannelId = "side-7";

    void SetUp() override;
    void TearDown() override;

    // Joins m_channel and waits for the join success; then forgets what was recorded so far.
    void joinAndSettle();
    // Raises a vendor event in the channel's room and waits until it has been handled.
    void raise(std::string kind, sim::Args args = {}, sim::UserId user = 0,
               std::vector<std::uint8_t> bytes = {});
    static std::uint64_t simEngine();
    // The messages that `method` of the channel or of its sink logged, as "LEVEL message".
    static std::vector<std::string> channelMessagesOf(const std::string& method);
    static std::vector<std::string> sinkMessagesOf(const std::string& event);
    // A message of the in-band format with `tag`, the 64-bit time at offset 16, then `payload`.
    static std::vector<std::uint8_t> tagged(const rtc::message::Tag& tag, std::uint64_t timeMs,
                                            const std::string& payload);

    ChannelRecorder m_seen;
    EngineNoticeRecorder m_notices;
    rtc::IRTCChannel* m_channel = nullptr;  // kept by the fixture beyond the adapter
};

}  // namespace corvane::test
