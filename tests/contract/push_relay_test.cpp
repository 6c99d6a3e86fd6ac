// The room's media sent elsewhere: pushes to CDN addresses and relays into other rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "contract/contract_fixture.h"
#include "sim/control.h"

namespace corvane::contract {
namespace {

using sim::control::Reached;

// The push test passes this address to the engine and compares it with the detail that the control
// side recorded, so one constant serves both ends.
constexpr const char* kPushUrl = "rtmp://push.contract.example/live/stream-1";

class PushRelayTest : public ContractTest {
  protected:
    bool reached(Reached what) const { return reachedIn(room, what); }
    // Whether `what` reached `target`.
    static bool reachedIn(const std::string& target, Reached what) {
        const std::vector<sim::control::Arrival> arrivals = sim::control::arrivals(target);
        return std::any_of(arrivals.begin(), arrivals.end(),
                           [&](const sim::control::Arrival& arrival) { return arrival.what == what; });
    }
    // Gives the detail of the first matching arrival in the main room, or an empty string if there
    // is none. A comparison with a real address therefore also fails when nothing arrived.
    std::string detailOf(Reached what) const {
        for (const sim::control::Arrival& arrival : sim::control::arrivals(room)) {
            if (arrival.what == what) {
                return arrival.detail;
            }
        }
        return {};
    }
    // Destination tokens of rooms "<room>-to-<i>" and the pointers the interface takes.
    void makeDestinations(int count) {
        // User ids start one above the local user: a count of 2 gives "-to-0" with kLocalUser + 1
        // and "-to-1" with kLocalUser + 2.
        for (int i = 0; i < count; ++i) {
            destinations.push_back(
                relayToken(room + "-to-" + std::to_string(i), kLocalUser + 1 + static_cast<unsigned>(i)));
        }
        // The pointers are taken in a second loop, once all tokens are stored. A push_back on the
        // token vector may move its strings and leave earlier c_str() pointers dangling. For the
        // same reason nothing may be added to the tokens afterwards.
        for (const std::string& token : destinations) {
            destinationTexts.push_back(token.c_str());
        }
    }

    std::vector<std::string> destinations;
    std::vector<const char*> destinationTexts;
};

TEST_P(PushRelayTest, APushStartsReportsItsStateAndStops) {
    joinMainRoom();
    // Engine types that need transcoding for a push get a default layout first; the others push
    // without one.
    if (engineCase().pushNeedsTranscoding) {
        const rtc::LiveTranscoding layout;
        ASSERT_TRUE(engine->setLiveTranscoding(&layout, 0));
    }
    ASSERT_TRUE(engine->addPublishStreamUrl(kPushUrl, false));
    // The text ends with the state, while the handler logs the error code after it, so the
    // expectation leaves the error code open.
    EXPECT_TRUE(events.log.waitFor(std::string("onRtmpStreamingStateChanged ") + kPushUrl + " " +
                                   std::to_string(rtc::RTMP_STREAM_PUBLISH_RUNNING)));
    EXPECT_EQ(detailOf(Reached::PushStarted), kPushUrl);
    EXPECT_TRUE(engine->removePublishStreamUrl(kPushUrl));
    EXPECT_EQ(detailOf(Reached::PushStopped), kPushUrl);
}

TEST_P(PushRelayTest, PushRefusalsReachNoRoom) {
    joinMainRoom();
    EXPECT_FALSE(engine->addPublishStreamUrl(nullptr, false));
    EXPECT_FALSE(engine->setLiveTranscoding(nullptr, 0));
    EXPECT_FALSE(reached(Reached::PushStarted));
}

TEST_P(PushRelayTest, ARelayRunsIntoEveryDestinationAndStops) {
    joinMainRoom();
    makeDestinations(2);
    ASSERT_EQ(
        engine->startChannelMediaRelay(relayToken(room, kLocalUser).c_str(), destinationTexts.data(), 2), 0);
    // Where the engine type reports no relay state, the arrivals in the destination rooms are the
    // only evidence that the relay runs.
    if (engineCase().relayReportsState) {
        EXPECT_TRUE(events.log.waitFor("onChannelMediaRelayStateChanged " +
                                       std::to_string(rtc::RELAY_STATE_RUNNING)));
    }
    for (const char* target : {"-to-0", "-to-1"}) {
        EXPECT_TRUE(reachedIn(room + target, Reached::RelayStarted)) << target;
    }
    EXPECT_EQ(engine->stopChannelMediaRelay(), 0);
    EXPECT_TRUE(reachedIn(room + "-to-0", Reached::RelayStopped));
}

// The most destinations a relay takes where the engine type caps them.
constexpr int kMostCappedDestinations = 4;

struct RelayRefusal {
    const char* name;
    int count;       // destinations passed
    bool nullArray;  // the destination array is null
    // The first destination pointer is replaced by the source token.
    bool sourceAsDestination;
};

TEST_P(PushRelayTest, RefusedRelaysStartNothing) {
    joinMainRoom();
    makeDestinations(5);
    const RelayRefusal refusals[] = {
        {"more than four destinations", 5, false, false},
        {"a negative count", -1, false, false},
        {"no destination array", 1, true, false},
        {"the source as its own destination", 1, false, true},
    };
    const std::string source = relayToken(room, kLocalUser);
    for (const RelayRefusal& refusal : refusals) {
        // Only the first case, with its count of 5, exceeds the cap of 4, so the other three run
        // on every engine type.
        if (refusal.count > kMostCappedDestinations && !engineCase().relayCapsDestinations) {
            continue;  // this engine type relays into any number of rooms
        }
        // Each case works on its own copy, so a replaced first pointer does not carry over into
        // the next case.
        std::vector<const char*> texts = destinationTexts;
        if (refusal.sourceAsDestination) {
            texts[0] = source.c_str();
        }
        const char** array = refusal.nullArray ? nullptr : texts.data();
        EXPECT_LT(engine->startChannelMediaRelay(source.c_str(), array, refusal.count), 0) << refusal.name;
    }
    // Checked after all the cases, over all five rooms, so a relay started by any refused call
    // shows up here.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(reachedIn(room + "-to-" + std::to_string(i), Reached::RelayStarted)) << i;
    }
}

CORVANE_CONTRACT_SUITE(PushRelayTest);

}  // namespace
}  // namespace corvane::contract
