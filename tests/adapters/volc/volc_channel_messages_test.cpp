// In-band messages, relays and stream types of the additional channel of engine type 8: what the
// vendor is asked to send, and which of a peer's messages reach the channel's handler.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "adapters/volc/volc_channel_fixture.h"
#include "base/stream_message.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

using Events = std::vector<std::string>;

// The expected events and the vendor's user ids below spell this number out as 77, so they have to
// change together with it.
constexpr unsigned kPeer = 77;

// The relay reads room and user back out of the token: relayToken("B", 7) shows up in relayInfo as
// {"B", 7}.
std::string relayToken(const std::string& room, int user) {
    return makeToken({{"type", 1}, {"roomStr", room}, {"user", user}, {"attachToken", "join-" + room}});
}

// A message of the given tag with `payload` bytes behind the header.
std::string taggedMessage(const rtc::message::Tag& tag, std::size_t payload, std::uint64_t timeMs = 0) {
    // The tag comes first, the time follows at kTagSize, and the payload of 'x' bytes starts at
    // kHeaderSize.
    std::string bytes(rtc::message::kHeaderSize + payload, 'x');
    std::memcpy(bytes.data(), tag.data(), tag.size());
    // The time travels in network byte order, and the receiver turns it back: 99 given here is 99
    // again in the event. It is copied bytewise because its place in the text need not be aligned
    // for a 64-bit value.
    const std::uint64_t wire = rtc::hostToNetwork64(timeMs);
    std::memcpy(bytes.data() + rtc::message::kTagSize, &wire, sizeof wire);
    return bytes;
}

// The arguments only have to contain `args`, so a test can name the part it cares about. That also
// means a longer list matches its own beginning: "targets=B,C" would be found in "targets=B,C,D".
// The whole log is searched, not only the calls after some mark.
bool vendorCalledWith(const std::string& name, const std::string& args) {
    for (const sim::control::Call& call : sim::control::calls()) {
        if (call.name == name && call.args.find(args) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(VolcChannelTest, AStreamMessageTravelsInTheSeiUpToItsLimit) {
    joinChannel();
    // 1000 bytes is the largest payload taken. The result counts what is sent and not what was
    // given: 1000 bytes answer 1024, the other 24 being the message's header.
    const std::string payload(1000, 'p');
    EXPECT_EQ(m_channel->sendStreamMessage(payload.data(), 1000, 5), 1024);
    const std::size_t sent = vendorCalls("sendSEIMessage").size();
    // One byte over the limit is refused with -114 before the vendor is called, so the number of
    // calls stays the same.
    EXPECT_EQ(m_channel->sendStreamMessage(payload.data(), 1001, 5), -114);
    EXPECT_EQ(vendorCalls("sendSEIMessage").size(), sent);
    EXPECT_TRUE(m_channel->sendSeiTimestamp(12345));
}

TEST_F(VolcChannelTest, OnlyWholeMessagesOfAPeerReachTheHandler) {
    struct Row {
        const char* what;
        std::string message;
        Events events;
        // Only the last row names another room; the others fall back to the channel's own.
        const char* room = "4712";
    };
    // Messages that pass stand beside their nearest misses. A timestamp has to end with its
    // header, so a single byte more drops it. A stream message may carry 1000 bytes but not 1001.
    // Cutting one to 20 bytes ends it inside the header. The last row is a well-formed timestamp
    // that fails on its room alone.
    const Row rows[] = {
        {"a timestamp",
         taggedMessage(rtc::message::kSeiTimestampTag, 0, 99),
         {"onSeiTimestampArrived(4712, 77, 99)"}},
        {"a timestamp with a byte more", taggedMessage(rtc::message::kSeiTimestampTag, 1, 99), {}},
        {"a full stream message",
         taggedMessage(rtc::message::kStreamMessageTag, 1000),
         {"onStreamMessage(77, 1000, 1000)"}},
        {"a stream message over the buffer", taggedMessage(rtc::message::kStreamMessageTag, 1001), {}},
        {"a stream message without its header",
         taggedMessage(rtc::message::kStreamMessageTag, 0).substr(0, 20),
         {}},
        {"another room's", taggedMessage(rtc::message::kSeiTimestampTag, 0, 1), {}, "another-room"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The recorder keeps adding to its list, so without this a row would also see the events
        // of the rows before it.
        m_channelEvents.clear();
        m_channel->slotSEIMessageReceived(row.room, kPeer, row.message);
        EXPECT_EQ(m_channelEvents.events(), row.events);
    }
    // The slot's own lines: the delivered stream message and the one without its header.
    int slotLines = 0;
    for (const std::string& message : channelMessagesOf("slotSEIMessageReceived")) {
        // rfind with position 0 can only match at the start, which makes this a prefix test.
        slotLines += message.rfind("INFO  Channel-SLOT uid:77, roomId:4712, message:", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(slotLines, 2);
    // The first row's 99 is the only timestamp that was accepted. The current one is only required
    // not to lie before it, and the starting 0 would fail that if the call wrote nothing.
    unsigned long long now = 0;
    EXPECT_TRUE(m_channel->getCurSeiTimestamp(now));
    EXPECT_GE(now, 99u);
}

TEST_F(VolcChannelTest, AnRtcMessageNeedsItsWholeTag) {
    // The two payload bytes are overwritten with "hi" and the time is 7; both come back in the
    // expected event.
    std::string message = taggedMessage(rtc::message::kRtcMessageTag, 2, 7);
    message.replace(rtc::message::kHeaderSize, 2, "hi");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(message.data());
    m_channel->onRoomBinaryMessageReceived("77", static_cast<int>(message.size()), bytes);
    // Byte 12 still belongs to the tag, and one flipped bit in it is enough: the second message
    // leaves no event, so the list holds only the first.
    message[12] = static_cast<char>(message[12] ^ 1);  // past the part other kinds compare
    m_channel->onRoomBinaryMessageReceived("77", static_cast<int>(message.size()), bytes);
    EXPECT_EQ(m_channelEvents.events(), (Events{"onRTCMessage(4712, 77, hi, 7)"}));
}

TEST_F(VolcChannelTest, ARelayRecordsItsDestinationsUntilOneNamesTheSourceRoom) {
    joinChannel();
    const std::string source = relayToken(kChannelId, 1);
    const std::string b = relayToken("B", 7);
    const std::string same = relayToken(kChannelId, 8);
    // The order matters: B comes before the token that names the channel's own room, so it has
    // been recorded by the time the clash is found.
    const char* clashing[] = {b.c_str(), same.c_str()};
    EXPECT_EQ(m_channel->startChannelMediaRelay(source.c_str(), clashing, 2), -2);
    using Relays = std::map<std::string, std::map<std::string, std::uint64_t>>;
    // The refused start keeps what it recorded up to the clash. The outer key is the source room,
    // and the inner map leads from each destination room to its user.
    EXPECT_EQ(m_engine->relayInfo(), (Relays{{kChannelId, {{"B", 7}}}}));

    const std::string c = relayToken("C", 9);
    const char* both[] = {b.c_str(), c.c_str()};
    // An update works although the start before it was refused, and the vendor is asked for both
    // rooms.
    EXPECT_EQ(m_channel->updateChannelMediaRelay(source.c_str(), both, 2), 0);
    EXPECT_TRUE(vendorCalledWith("startForwardStreamToRooms", "targets=B,C"));
    EXPECT_EQ(m_channel->stopChannelMediaRelay(), 0);
    EXPECT_TRUE(m_engine->relayInfo().empty());
    // A count of 0 is refused with -1 even though the array holds two tokens: the count decides,
    // not the array.
    EXPECT_EQ(m_channel->startChannelMediaRelay(source.c_str(), both, 0), -1);
}

TEST_F(VolcChannelTest, ARelayForwardsIntoAsManyRoomsAsItIsGiven) {
    joinChannel();
    const std::string source = relayToken(kChannelId, 1);
    std::vector<std::string> tokens;
    for (const char* room : {"B", "C", "D", "E", "F"}) {
        tokens.push_back(relayToken(room, 7));
    }
    // The pointers are collected in a second loop, once `tokens` is complete. A push_back that
    // makes the vector grow moves its strings, and pointers taken earlier could dangle.
    std::vector<const char*> destinations;
    for (const std::string& token : tokens) {
        destinations.push_back(token.c_str());
    }
    EXPECT_EQ(m_channel->startChannelMediaRelay(source.c_str(), destinations.data(), 5), 0);
    EXPECT_TRUE(vendorCalledWith("startForwardStreamToRooms", "targets=B,C,D,E,F"));
}

TEST_F(VolcChannelTest, AStreamTypeChosenBeforeTheStreamIsAppliedWhenItArrives) {
    // 2 is a stream type the channel does not accept here, so it answers -1 and keeps nothing.
    EXPECT_EQ(m_channel->setRemoteVideoStreamType(kPeer, static_cast<rtc::REMOTE_VIDEO_STREAM_TYPE>(2)), -1);
    // User 77 has no stream yet, but the call still answers 0: the choice is kept and logged as
    // waiting for the stream.
    EXPECT_EQ(m_channel->setRemoteVideoStreamType(kPeer, rtc::REMOTE_VIDEO_STREAM_LOW), 0);
    EXPECT_EQ(channelMessagesOf("setRemoteVideoStreamType").back(),
              "WARN channel remote config not found cached wating for OnStreamAdd");
    // The stream offers two sizes. The low type chosen above has to lead to the smaller, 320x180,
    // in the vendor call.
    const bytertc::VideoSolutionDescription profiles[] = {{.width = 640, .height = 360, .fps = 15},
                                                          {.width = 320, .height = 180, .fps = 15}};
    bytertc::StreamInfo stream;
    stream.user_id = "77";
    stream.has_video = true;
    stream.video_descriptions = profiles;
    stream.video_description_count = 2;
    m_channel->onStreamAdd(stream);
    // The kept choice may be applied after onStreamAdd has returned, so the call is polled for up
    // to five seconds. The loop ends silently either way, and the check after it decides.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!vendorCalledWith("setRemoteVideoConfig", "uid=77, width=320, height=180") &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(vendorCalledWith("setRemoteVideoConfig", "uid=77, width=320, height=180"));
    // The value 2 that setRemoteVideoStreamType refuses with -1 is answered with 0 here.
    EXPECT_EQ(
        m_channel->applyRemoteStreamSubscribeAdvice(kPeer, static_cast<rtc::REMOTE_VIDEO_STREAM_TYPE>(2)), 0);
}

TEST_F(VolcChannelTest, PushOperationsAreLeftToTheEngine) {
    // These calls do nothing for a channel, yet they answer 0, so a caller learns of it only from
    // the logged warning. The null transcoding is accepted in the same way.
    EXPECT_EQ(m_channel->addPublishStreamUrl("rtmp://x", false), 0);
    EXPECT_EQ(m_channel->removePublishStreamUrl("rtmp://x"), 0);
    EXPECT_EQ(m_channel->setLiveTranscoding(nullptr, 0), 0);
    EXPECT_EQ(channelMessagesOf("addPublishStreamUrl"),
              (Events{"WARN  Channel-API only supported in engine"}));
}

}  // namespace
}  // namespace corvane::test
