// An additional channel's vendor events as the application sees them.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "adapters/agora/agora_channel_state.h"
#include "adapters/agora/agora_fixture.h"
#include "base/stream_message.h"

namespace corvane::test {
namespace {

// Checks what an application's handlers hear when a joined side channel gets vendor events. A test
// raises an event by its vendor name, the adapter translates it, and ChannelEvents or
// EngineNotices writes what arrives as a line of text in a TextLog. Comparing whole lists of lines
// checks order, number and content of the callbacks at once, so an extra callback fails a test as
// surely as a missing one. This needs the engine settled after an event and before the log is
// read, and a log cleared of the join's own events.
constexpr const char* kChannelId = "side-7";

// Events may arrive on the vendor's thread while the test reads on its own, so the list is touched
// only under the mutex.
class TextLog {
  public:
    // Returns a copy, so the caller can compare it after the lock is gone.
    std::vector<std::string> texts() const {
        std::lock_guard lock(m_mutex);
        return m_texts;
    }
    void add(std::string text) {
        std::lock_guard lock(m_mutex);
        m_texts.push_back(std::move(text));
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_texts.clear();
    }

  private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
};

// Writes a callback as its name followed by its arguments. Callbacks that are not overridden here
// leave no line, so the tests say nothing about them.
class ChannelEvents : public rtc::IRTCChannelEventHandler {
  public:
    void onChannelWarning(const char* id, int code, const char* message) override {
        // A null message is written as "(null)" to tell it from an empty one. A line that ends in
        // a space, such as "onChannelWarning side-7 5 ", therefore means empty text.
        log.add(std::string("onChannelWarning ") + id + " " + std::to_string(code) + " " +
                (message ? message : "(null)"));
    }
    void onChannelError(const char* id, int code, const char* message) override {
        // The quotes make an empty message visible as ''. The message must not be null here, since
        // it is appended without a check.
        log.add(std::string("onChannelError ") + id + " " + std::to_string(code) + " '" + message + "'");
    }
    void onFirstRemoteVideoFrame(const char* id, unsigned int uid, int width, int height, int) override {
        log.add(std::string("onFirstRemoteVideoFrame ") + id + " " + std::to_string(uid) + " " +
                std::to_string(width) + "x" + std::to_string(height));
    }
    void onStreamMessage(unsigned int uid, const char* data, unsigned int length) override {
        // The text is built from data and length, so it does not depend on a terminating zero.
        log.add("onStreamMessage " + std::to_string(uid) + " " + std::to_string(length) + " " +
                std::string(data, length));
    }
    void onUserMuteVideo(const char* id, unsigned int uid, bool muted) override {
        // The bool is promoted to int, so the line ends in 1 for muted and 0 for unmuted.
        log.add(std::string("onUserMuteVideo ") + id + " " + std::to_string(uid) + " " +
                std::to_string(muted));
    }
    void onUserMuteAudio(const char* id, unsigned int uid, bool muted) override {
        log.add(std::string("onUserMuteAudio ") + id + " " + std::to_string(uid) + " " +
                std::to_string(muted));
    }
    void onConnectionStateChanged(const char* id, rtc::RTC_CONNECTION_STATE_TYPE state,
                                  rtc::CONNECTION_CHANGED_REASON_TYPE reason) override {
        log.add(std::string("onConnectionStateChanged ") + id + " " + std::to_string(state) + " " +
                std::to_string(reason));
    }

    TextLog log;
};

class EngineNotices : public rtc::IRTCEngineEventHandler {
  public:
    void onEngineChangeNotify() override { log.add("onEngineChangeNotify"); }
    TextLog log;
};

class AgoraChannelEvents : public AgoraTest {
  protected:
    void SetUp() override {
        AgoraTest::SetUp();
        // Registered before the channel exists, so notices raised from then on are in m_notices.
        m_engine->registerEventHandler(&m_notices);
        m_channel = m_engine->initWithChannelInfo("channel-token", kAppId, kChannelId, kUserId, kEngineType);
        ASSERT_NE(m_channel, nullptr);
        m_channel->registerChannelEventHandler(&m_seen);
        ASSERT_EQ(m_channel->joinChannel(), 0);
        // Settling has to come before the clear; otherwise events of the join could still arrive
        // and end up in a test's expected list.
        sim::control::settle(simEngine());
        m_seen.log.clear();
    }
    void TearDown() override {
        // The channel goes first, while the handlers it may call still exist. If SetUp stopped
        // before creating it, the pointer is null and the delete does nothing.
        delete m_channel;
        m_engine->registerEventHandler(nullptr);
        AgoraTest::TearDown();
    }

    // Raises an event in the fixture's own channel and settles the engine, so the logs can be read
    // straight after. A failed assertion leaves only this helper, and the test goes on.
    void raise(std::string kind, sim::Args args = {}, sim::UserId user = 0,
               std::vector<std::uint8_t> bytes = {}) {
        ASSERT_TRUE(sim::control::raise(simEngine(), sim::Event{.kind = std::move(kind),
                                                                .room = kChannelId,
                                                                .user = user,
                                                                .args = std::move(args),
                                                                .bytes = std::move(bytes)}));
        sim::control::settle(simEngine());
    }

    static std::vector<std::uint8_t> taggedMessage(const rtc::message::Tag& tag, const std::string& payload) {
        std::vector<std::uint8_t> bytes(tag.begin(), tag.end());
        // Fills the rest of the header with zeros, so the payload starts at kHeaderSize whatever
        // the tag's length, as long as the tag fits.
        bytes.resize(rtc::message::kHeaderSize);
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    }

    ChannelEvents m_seen;
    EngineNotices m_notices;
    rtc::IRTCChannel* m_channel = nullptr;
};

// Warning 104 arrives under its own code first and then as 1050 with the same text; 5 has no
// mapping and arrives once.
TEST_F(AgoraChannelEvents, MappedWarningsReachTheChannelTwiceAndOthersOnce) {
    raise("onChannelWarning", sim::Args().set("warn", 104).set("msg", "slow"));
    raise("onChannelWarning", sim::Args().set("warn", 5).set("msg", "odd"));
    EXPECT_EQ(m_seen.log.texts(), (std::vector<std::string>{"onChannelWarning side-7 104 slow",
                                                            "onChannelWarning side-7 1050 slow",
                                                            "onChannelWarning side-7 5 odd"}));
}

// Unlike warnings, errors arrive once and only under the mapped code: 1008 becomes 27, 1100
// becomes 24 and 2 becomes 1. The raised text is dropped.
TEST_F(AgoraChannelEvents, ErrorsReachTheChannelWithTheirMappedCodeAndNoMessage) {
    raise("onChannelError", sim::Args().set("err", 1008).set("msg", "camera"));
    raise("onChannelError", sim::Args().set("err", 1100).set("msg", "device"));
    raise("onChannelError", sim::Args().set("err", 2).set("msg", "join"));
    EXPECT_EQ(m_seen.log.texts(),
              (std::vector<std::string>{"onChannelError side-7 27 ''", "onChannelError side-7 24 ''",
                                        "onChannelError side-7 1 ''"}));
}

TEST_F(AgoraChannelEvents, RemoteVideoStatesGiveTheFirstFrameAndKeepTheMutedUsers) {
    // The raised event carries no size, so the 640x360 in the expected line is supplied on the way
    // to the handler.
    raise("onRemoteVideoStateChanged", sim::Args().set("state", 2).set("reason", 0), 31);
    EXPECT_EQ(m_seen.log.texts(), (std::vector<std::string>{"onFirstRemoteVideoFrame side-7 31 640x360"}));

    raise("onRemoteVideoStateChanged", sim::Args().set("state", 0).set("reason", 5), 31);
    // The lookup takes a user id and no channel, so the muted users are kept outside the channel
    // object.
    EXPECT_TRUE(rtc::agora_channel::isRemoteVideoMuted(31));
    raise("onRemoteVideoStateChanged", sim::Args().set("state", 2).set("reason", 6), 31);
    EXPECT_FALSE(rtc::agora_channel::isRemoteVideoMuted(31));

    // Mutes the user again, since the check after the join would prove nothing if the user were
    // already unmuted.
    raise("onRemoteVideoStateChanged", sim::Args().set("state", 0).set("reason", 5), 31);
    raise("onUserJoined", {}, 31);  // a user who comes back is no longer muted
    EXPECT_FALSE(rtc::agora_channel::isRemoteVideoMuted(31));
}

TEST_F(AgoraChannelEvents, RemoteMuteReasonsReachTheChannelAsUserMutes) {
    // Six events give four lines: reason 5 mutes, reason 6 unmutes and reason 1 adds nothing. The
    // video unmute has state 2, yet no first frame line is expected for it.
    for (const char* kind : {"onRemoteAudioStateChanged", "onRemoteVideoStateChanged"}) {
        raise(kind, sim::Args().set("state", 0).set("reason", 5), 31);
        raise(kind, sim::Args().set("state", 2).set("reason", 6), 31);
        raise(kind, sim::Args().set("state", 1).set("reason", 1), 31);  // no mute reason
    }
    EXPECT_EQ(m_seen.log.texts(),
              (std::vector<std::string>{"onUserMuteAudio side-7 31 1", "onUserMuteAudio side-7 31 0",
                                        "onUserMuteVideo side-7 31 1", "onUserMuteVideo side-7 31 0"}));
}

TEST_F(AgoraChannelEvents, AReplacedHandlerHearsNothingMoreFromTheJoinedChannel) {
    ChannelEvents replacement;
    m_channel->registerChannelEventHandler(&replacement);
    raise("onChannelWarning", sim::Args().set("warn", 5));
    // Also needed for lifetime: replacement is a local, while the channel lives on until TearDown.
    m_channel->registerChannelEventHandler(nullptr);
    raise("onChannelWarning", sim::Args().set("warn", 6));
    EXPECT_TRUE(m_seen.log.texts().empty());
    EXPECT_EQ(replacement.log.texts(), (std::vector<std::string>{"onChannelWarning side-7 5 "}));
}

// The handler registers its successor while it is being called, so delivery must allow a
// registration in mid-event and must look the handler up again for the mapped second call.
TEST_F(AgoraChannelEvents, AHandlerMayReplaceItselfFromInsideItsOwnEvent) {
    class Handing : public ChannelEvents {
      public:
        void onChannelWarning(const char* id, int code, const char* message) override {
            // Logged before the switch, so the 104 is in this handler's own log and the 1050 in
            // the next one's.
            ChannelEvents::onChannelWarning(id, code, message);
            channel->registerChannelEventHandler(next);
        }
        rtc::IRTCChannel* channel = nullptr;
        rtc::IRTCChannelEventHandler* next = nullptr;
    };
    Handing first;
    first.channel = m_channel;
    first.next = &m_seen;
    m_channel->registerChannelEventHandler(&first);
    raise("onChannelWarning", sim::Args().set("warn", 104));  // the mapped second call goes to the new one
    // Shows that the switch lasts beyond the event in which it was made.
    raise("onChannelWarning", sim::Args().set("warn", 6));
    EXPECT_EQ(first.log.texts(), (std::vector<std::string>{"onChannelWarning side-7 104 "}));
    EXPECT_EQ(m_seen.log.texts(),
              (std::vector<std::string>{"onChannelWarning side-7 1050 ", "onChannelWarning side-7 6 "}));
}

TEST_F(AgoraChannelEvents, StreamMessagesPassTheLengthChecksBeforeReachingTheChannel) {
    const auto message = taggedMessage(rtc::message::kStreamMessageTag, "abcdef");
    // Only the first 20 bytes of the message; this event must leave no line.
    raise("onStreamMessage", {}, 9000, std::vector<std::uint8_t>(message.begin(), message.begin() + 20));
    // The whole message arrives without its header: length 6 and the text "abcdef".
    raise("onStreamMessage", {}, 9000, message);
    EXPECT_EQ(m_seen.log.texts(), (std::vector<std::string>{"onStreamMessage 9000 6 abcdef"}));
}

TEST_F(AgoraChannelEvents, ABanAsksTheEngineHandlerForAnotherEngineInsteadOfTheChannel) {
    // State 5 with reason 3 gives one engine notice and no channel line; state 4 with reason 2
    // does the reverse.
    raise("onConnectionStateChanged", sim::Args().set("state", 5).set("reason", 3));
    raise("onConnectionStateChanged", sim::Args().set("state", 4).set("reason", 2));
    EXPECT_EQ(m_seen.log.texts(), (std::vector<std::string>{"onConnectionStateChanged side-7 4 2"}));
    EXPECT_EQ(m_notices.log.texts(), (std::vector<std::string>{"onEngineChangeNotify"}));

    // Without a channel handler the connection events do nothing at all.
    rtc::IRTCChannel* silent =
        m_engine->initWithChannelInfo("channel-token", kAppId, "side-8", kUserId, kEngineType);
    ASSERT_NE(silent, nullptr);
    ASSERT_EQ(silent->joinChannel(), 0);
    // Raised directly, because the fixture's raise always names the room side-7.
    ASSERT_TRUE(
        sim::control::raise(simEngine(), sim::Event{.kind = "onConnectionStateChanged",
                                                    .room = "side-8",
                                                    .args = sim::Args().set("state", 5).set("reason", 3)}));
    sim::control::settle(simEngine());
    // Still the one notice from side-7, so the same event on side-8 added none.
    EXPECT_EQ(m_notices.log.texts().size(), 1u);
    // TearDown deletes only m_channel, so this channel has to be deleted here.
    delete silent;
}

TEST_F(AgoraChannelEvents, TheCallIdFollowsTheChannelsUpdatesButNotAnAbsentOne) {
    raise("onChannelCallIdUpdated", sim::Args().set("callId", "call-42").set("error", 0));
    EXPECT_EQ(rtc::agora_channel::callId(), "call-42");
    // This update has an error and no callId, and the id stored before it must survive.
    raise("onChannelCallIdUpdated", sim::Args().set("error", 3));
    EXPECT_EQ(rtc::agora_channel::callId(), "call-42");
}

}  // namespace
}  // namespace corvane::test
