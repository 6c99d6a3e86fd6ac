// CDN push and media relay of the adapter of engine type 7: the layout it keeps and converts for
// the vendor, the push addresses, and the relay rooms decoded from their tokens.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_events_fixture.h"
#include "adapters/ttt/ttt_fixture.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

using Relays = std::map<std::string, std::map<std::string, std::uint64_t>>;

// The fragment may stand anywhere in the argument text. A comma at its end fixes where a value
// stops: "users=7;8," does not match a list that goes on with a third user.
bool hasArg(const sim::control::Call& call, const std::string& fragment) {
    return call.args.find(fragment) != std::string::npos;
}

// A relay token of engine type 7 for `room`.
std::string relayToken(const std::string& room, int user) {
    return makeToken({{"type", 7}, {"roomStr", room}, {"user", user}, {"token", "join-" + room}});
}

class TTTPush : public TTTTest {
  protected:
    void SetUp() override {
        TTTTest::SetUp();
        initEngine();
    }

    std::vector<sim::control::Call> layouts() { return vendorCalls("setLiveTranscoding"); }

    // Starts or updates a relay from m_source. The pointer array borrows the strings of
    // `destinations`, which outlive the vendor call, and the count is passed separately, so an
    // empty list arrives as count 0.
    int relay(const std::vector<std::string>& destinations, bool update = false) {
        std::vector<const char*> texts;
        for (const std::string& text : destinations) {
            texts.push_back(text.c_str());
        }
        const int count = static_cast<int>(texts.size());
        return update ? m_engine->updateChannelMediaRelay(m_source.c_str(), texts.data(), count)
                      : m_engine->startChannelMediaRelay(m_source.c_str(), texts.data(), count);
    }

    // The source token names kRoomId, the room the engine was initialised for. That is why the
    // expected texts below show 4711 as the source, and why a destination token for kRoomId counts
    // as the source itself.
    std::string m_source = relayToken(kRoomId, 1);
};

TEST_F(TTTPush, ALayoutIsConvertedWithItsUsersInOrderAndTheBaselineProfile) {
    rtc::LiveTranscoding layout;
    layout.width = 640;
    layout.videoBitrate = 900;
    // The ids are deliberately unsorted. An adapter that sorted them, or kept them in an ordered
    // map, would send 1;2;3 and not 3;1;2.
    layout.users = {{.uid = 3, .x = 10, .zOrder = 2}, {.uid = 1}, {.uid = 2}};
    EXPECT_TRUE(m_engine->setLiveTranscoding(&layout, 0));

    const sim::control::Call sent = layouts().at(0);
    // The test sets the width and the bitrate. The height of 640 and the profile of 66 are not
    // given by it, so this also fixes what the vendor gets for fields the application leaves
    // alone.
    EXPECT_TRUE(hasArg(sent, "width=640, height=640, videoBitrate=900, videoCodecProfile=66")) << sent.args;
    EXPECT_TRUE(hasArg(sent, "userCount=3, users=3;1;2")) << sent.args;
    EXPECT_TRUE(hasArg(sent, "extraInfo=")) << sent.args;
    const std::vector<std::string> lines = messagesOf("setLiveTranscodingInfo");
    // One line for each of the three users, in layout order, and then one for the layout as a
    // whole: 3 + 1 = 4.
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], "INFO  uid: 3 alpha: 1 audioChannel: 0 height: 0 width: 0 x: 10 y: 0 zOrder: 2");
    EXPECT_EQ(lines[3],
              "INFO  audioBitrate: 48 audioChannels: 1 audioCodecProfile: 0 audioSampleRate: 48000 "
              "backgroundColor: 0 height: 640 userCount: 3 videoBitrate: 900 videoCodecProfile: 66 "
              "videoCodecType: 1 videoFramerate: 15 videoGop: 30");
}

TEST_F(TTTPush, EachLayoutReplacesTheUsersAndKeepsImagesItDoesNotCarry) {
    // One character more than the vendor's field can take besides its terminating zero, so the
    // copy has to be cut.
    const std::string longUrl(1024, 'u');
    rtc::TranscodingImage watermark{.url = longUrl.c_str(), .x = 1};
    std::string background = "http://img/bg.png";
    // The address is borrowed from the buffer of `background`. Assigning to that string further
    // down ends the use of the old text, so an adapter that had kept the pointer could not send
    // the original address in the later calls.
    rtc::TranscodingImage backgroundImage{.url = background.c_str()};
    rtc::LiveTranscoding first;
    first.users = {{.uid = 7}, {.uid = 8}};
    first.firstImage = &watermark;
    first.secondImage = &backgroundImage;
    ASSERT_TRUE(m_engine->setLiveTranscoding(&first, 0));
    // The adapter keeps its own copies of the images' addresses.
    background = "changed by the application";

    // The same two users again, this time without images. If users were appended to the kept
    // layout, the vendor would see four of them; the check below expects userCount=2.
    rtc::LiveTranscoding second;
    second.users = {{.uid = 7}, {.uid = 8}};
    ASSERT_TRUE(m_engine->setLiveTranscoding(&second, 0));
    // A layout with neither users nor images empties the user list, yet both images of the first
    // layout are still sent with it.
    rtc::LiveTranscoding empty;
    ASSERT_TRUE(m_engine->setLiveTranscoding(&empty, 0));

    const std::vector<sim::control::Call> sent = layouts();
    ASSERT_EQ(sent.size(), 3U);
    EXPECT_TRUE(hasArg(sent[1], "userCount=2, users=7;8,")) << sent[1].args;
    EXPECT_TRUE(hasArg(sent[2], "userCount=0, users=,")) << sent[2].args;
    // The vendor's text holds 1023 characters and its zero.
    EXPECT_TRUE(hasArg(sent[2], "watermark=" + std::string(1023, 'u') + ",")) << sent[2].args;
    EXPECT_TRUE(hasArg(sent[2], "backgroundImage=http://img/bg.png")) << sent[2].args;
}

TEST_F(TTTPush, PushOperationsAreTrueExactlyWhenTheVendorAccepts) {
    rtc::LiveTranscoding layout;
    sim::control::force("setLiveTranscoding", -2);
    EXPECT_FALSE(m_engine->setLiveTranscoding(&layout, 0));
    // A null layout is refused with false and must not be read.
    EXPECT_FALSE(m_engine->setLiveTranscoding(nullptr, 0));
    // Out of a room the vendor refuses pushes.
    EXPECT_FALSE(m_engine->addPublishStreamUrl("rtmp://cdn/a", true));
    EXPECT_FALSE(m_engine->removePublishStreamUrl("rtmp://cdn/a"));

    ASSERT_TRUE(m_engine->joinRoom());
    EXPECT_TRUE(m_engine->addPublishStreamUrl("rtmp://cdn/a", true));
    EXPECT_TRUE(m_engine->removePublishStreamUrl("rtmp://cdn/a"));
    EXPECT_FALSE(m_engine->addPublishStreamUrl(nullptr, false));
    EXPECT_FALSE(m_engine->removePublishStreamUrl(nullptr));
    // Two calls out of three reached the vendor: the one made before the join, which the vendor
    // refused itself, and the accepted one. The null address was stopped in the adapter.
    EXPECT_EQ(vendorCalls("addPublishStreamUrl").size(), 2U);
    EXPECT_TRUE(hasArg(vendorCalls("addPublishStreamUrl").back(), "url=rtmp://cdn/a"));
    // The last logged line still belongs to the accepted address with transcodingEnabled:1. The
    // later null call, made with false, has added no such line.
    EXPECT_EQ(messagesOf("addPublishStreamUrl").back(), "INFO url:rtmp://cdn/a transcodingEnabled:1");
}

TEST_F(TTTPush, EveryNewAddressResendsTheLayoutOnceOneWasGiven) {
    ASSERT_TRUE(m_engine->joinRoom());
    ASSERT_TRUE(m_engine->addPublishStreamUrl("rtmp://cdn/a", false));
    // Before a layout was given there is nothing to resend, so the first address goes out alone
    // and no user counts as placed.
    EXPECT_TRUE(layouts().empty());
    EXPECT_FALSE(m_engine->liveTranscodingHasUser(7));

    rtc::LiveTranscoding layout;
    layout.users = {{.uid = 7}};
    ASSERT_TRUE(m_engine->setLiveTranscoding(&layout, 0));
    ASSERT_TRUE(m_engine->addPublishStreamUrl("rtmp://cdn/b", true));
    ASSERT_TRUE(m_engine->addPublishStreamUrl("rtmp://cdn/c", true));
    // One call for setting the layout and one for each of the two addresses added after it: 1 + 2
    // = 3. The explicit resend below makes the fourth.
    EXPECT_EQ(layouts().size(), 3U);
    m_engine->resendLiveTranscoding();
    EXPECT_EQ(layouts().size(), 4U);
    EXPECT_TRUE(m_engine->liveTranscodingHasUser(7));
    // This id has the same low 32 bits as user 7. It must not be found, so the lookup may not cut
    // a 64-bit id down to the width of the vendor's ids before comparing.
    EXPECT_FALSE(m_engine->liveTranscodingHasUser((std::int64_t{1} << 32) + 7));
}

TEST_F(TTTPush, TheLayoutIsSentAgainWhenAPlacedUsersVideoComesOn) {
    rtc::LiveTranscoding layout;
    layout.users = {{.uid = 7}};
    ASSERT_TRUE(m_engine->setLiveTranscoding(&layout, 0));
    // Neither event may cause a resend: user 8 has no place in the layout, and user 7's video goes
    // off, not on. The count stays at the one call that set the layout.
    raiseEvent("onUserEnableVideo", sim::Args().set("enabled", true), 8);
    raiseEvent("onUserEnableVideo", sim::Args().set("enabled", false), 7);
    EXPECT_EQ(layouts().size(), 1U);
    raiseEvent("onUserEnableVideo", sim::Args().set("enabled", true), 7);
    EXPECT_EQ(layouts().size(), 2U);
}

TEST_F(TTTPush, ARelayNamesItsRoomsAndRecordsEveryDestination) {
    ASSERT_TRUE(m_engine->joinRoom());
    EXPECT_EQ(relay({relayToken("B", 7), relayToken("C", 8)}), 0);
    const sim::control::Call start = vendorCalls("startChannelMediaRelay").at(0);
    EXPECT_TRUE(hasArg(start, "source=4711, destinations=B/7;C/8, destCount=2")) << start.args;
    // The relay info is keyed by source room, then by destination room, with the destination's
    // user as the value.
    EXPECT_EQ(m_engine->relayInfo(), (Relays{{kRoomId, {{"B", 7}, {"C", 8}}}}));

    relay({}, true);  // the vendor decides what an empty list means
    EXPECT_TRUE(hasArg(vendorCalls("updateChannelMediaRelay").at(0), "destCount=0"));

    sim::control::force("stopChannelMediaRelay", -5);
    // The vendor's code is handed back unchanged, but the recorded destinations are dropped even
    // when the vendor refuses to stop.
    EXPECT_EQ(m_engine->stopChannelMediaRelay(), -5);
    EXPECT_TRUE(m_engine->relayInfo().empty());
}

TEST_F(TTTPush, RelayRefusalsCallNoVendor) {
    struct Case {
        const char* name;
        std::vector<std::string> destinations;
        int result;
        // How many destinations remain in the relay info after the refusal. They are recorded one
        // by one, so room B, which comes first, stays when the second entry is refused. The list
        // of five is turned down before any is recorded, hence 0.
        std::size_t recorded;
    };
    const std::string b = relayToken("B", 7);
    const std::vector<Case> cases = {
        {"a destination is the source", {b, relayToken(kRoomId, 9)}, -2, 1},
        {"a token that cannot be read", {b, "not a token"}, -1, 1},
        {"more destinations than the vendor holds",
         {b, relayToken("C", 8), relayToken("D", 9), relayToken("E", 10), relayToken("F", 11)},
         -1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused relay can leave destinations behind, as the `recorded` column shows. Without
        // this removal, room B from one case would still be there in the last one, which expects
        // none.
        m_engine->removeRelayInfo(kRoomId);
        LogCapture capture;
        EXPECT_EQ(relay(c.destinations), c.result);
        const std::vector<std::string> errors = messagesOf("startChannelMediaRelay");
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(),
                  "ERROR startChannelMediaRelay failed: setChannelMediaRelayConfiguration returned " +
                      std::to_string(c.result));
        const Relays relays = m_engine->relayInfo();
        // The map has no entry for the source room when nothing was recorded, and at() would then
        // throw, so an empty map is counted as 0.
        EXPECT_EQ(relays.empty() ? 0U : relays.at(kRoomId).size(), c.recorded);
        if (c.result == -2) {
            EXPECT_EQ(messagesOf("setChannelMediaRelayConfiguration"),
                      std::vector<std::string>{
                          "ERROR setChannelMediaRelayConfiguration failed: destination channel "
                          "ID [4711] equals source channel ID [4711]"});
        }
    }
    // Two refusals outside the table: a source token that cannot be read, and a null destination
    // list with a count of 1. Both give -1.
    const std::string bad = "not a token";
    const char* destinations[] = {b.c_str()};
    EXPECT_EQ(m_engine->startChannelMediaRelay(bad.c_str(), destinations, 1), -1);
    EXPECT_EQ(m_engine->startChannelMediaRelay(m_source.c_str(), nullptr, 1), -1);
    // Checked once at the end for all five attempts, the three of the table and the two above.
    EXPECT_TRUE(vendorCalls("startChannelMediaRelay").empty());
}

}  // namespace
}  // namespace corvane::test
