// Media relay of the adapter of engine type 8: one destination with a user of its own goes through
// the relay engine, every other relay through the main room's forwarding, and a change between the
// two ends the other first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "adapters/volc/volc_fixture.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

bool hasArg(const sim::control::Call& call, const std::string& arg) {
    return call.args.find(arg) != std::string::npos;
}

std::string relayToken(const std::string& room, unsigned user) {
    // The inner token starts with "join-", a mark that the forwarding test searches for to show
    // that tokens stay out of the log.
    return makeToken({{"type", 8}, {"roomStr", room}, {"user", user}, {"token", "join-" + room}});
}

class VolcEngineRelay : public VolcTest {
  protected:
    // The pointers refer to the strings in destinations, which outlive the call, and m_source is a
    // member for the same reason. The update flag selects the entry point; both take the same
    // arguments.
    int relay(const std::vector<std::string>& destinations, bool update = false) {
        std::vector<const char*> texts;
        for (const std::string& text : destinations) {
            texts.push_back(text.c_str());
        }
        const int count = static_cast<int>(texts.size());
        return update ? m_engine->updateChannelMediaRelay(m_source.c_str(), texts.data(), count)
                      : m_engine->startChannelMediaRelay(m_source.c_str(), texts.data(), count);
    }
    // The calls of the relay engine, the second one the vendor made.
    static std::vector<sim::control::Call> relayCalls() {
        // Engines are listed in the order they were made, with the main one first. Until a relay
        // engine exists the result is empty rather than an access past the end.
        const auto engines = sim::control::engines();
        return engines.size() < 2 ? std::vector<sim::control::Call>{} : sim::control::calls(engines[1].id);
    }
    static std::vector<std::string> relayCallNames() {
        std::vector<std::string> names;
        for (const auto& call : relayCalls()) {
            names.push_back(call.name);
        }
        return names;
    }
    // The names of the main engine's relay calls and of the relay engine's room calls, in order.
    static std::vector<std::string> switchCalls() {
        // Other calls are skipped, so the tests can compare one exact sequence across both
        // engines. The "relay " prefix is needed because joinRoom occurs on the main engine as
        // well.
        static const std::vector<std::string> relevant{"startForwardStreamToRooms",
                                                       "stopForwardStreamToRooms", "joinRoom", "destroy"};
        std::vector<std::string> names;
        const auto engines = sim::control::engines();
        for (const auto& call : sim::control::calls()) {
            if (std::find(relevant.begin(), relevant.end(), call.name) == relevant.end()) {
                continue;
            }
            // Matches by engine id, and a relay engine that has made its destroy call is still
            // listed, so that call can be told apart too.
            const bool ofRelay = engines.size() > 1 && call.engine == engines[1].id;
            names.push_back((ofRelay ? "relay " : "") + call.name);
        }
        return names;
    }

    // Names the main room and the engine's own user, the source side that destinations are
    // compared with.
    std::string m_source = relayToken(kRoomId, kUserId);
};

TEST_F(VolcEngineRelay, RelaysNeedTheMainRoom) {
    EXPECT_EQ(relay({relayToken("B", 99)}), -1);
    EXPECT_EQ(relay({relayToken("B", 99)}, true), -1);
    // Stopping needs the room as well, even though there is nothing to stop. The refusals come
    // before a second engine is made.
    EXPECT_EQ(m_engine->stopChannelMediaRelay(), -1);
    EXPECT_EQ(messagesOf("startChannelMediaRelay"), std::vector<std::string>{"WARN not joinRoom."});
    EXPECT_EQ(sim::control::engines().size(), 1U);
}

TEST_F(VolcEngineRelay, ArgumentsAndTokensThatCannotBeUsedAreRefused) {
    ASSERT_TRUE(m_engine->joinRoom());
    const std::string good = relayToken("B", 99);
    // A good destination throughout, so each of the three calls below fails through the one
    // argument that is wrong: no source, no list, or a count of zero.
    const char* one[] = {good.c_str()};
    EXPECT_EQ(m_engine->startChannelMediaRelay(nullptr, one, 1), -1);
    EXPECT_EQ(m_engine->startChannelMediaRelay(m_source.c_str(), nullptr, 1), -1);
    EXPECT_EQ(m_engine->startChannelMediaRelay(m_source.c_str(), one, 0), -1);
    EXPECT_EQ(
        messagesOf("channelMediaRelay"),
        (std::vector<std::string>{"WARN invaild param ", "WARN invaild param ", "WARN invaild param "}));
    // One unreadable token fails the whole request, although the first destination is good.
    EXPECT_EQ(relay({good, "not-a-token"}), -1);
    EXPECT_EQ(messagesOf("channelMediaRelay").back(), "WARN parseTokenAll failed.");

    // A destination in the source's own room has a result of its own, -2. The destinations are
    // handled in order, so B has been recorded by the time the second one is refused, but neither
    // forwarding nor a relay engine has been started.
    EXPECT_EQ(relay({good, relayToken(kRoomId, 98)}), -2);
    EXPECT_EQ(messagesOf("channelMediaRelay").back(),
              "ERROR channelMediaRelay failed: destination room ID [4711] equals source room ID [4711]");
    EXPECT_EQ(m_engine->relayInfo().at(kRoomId).count("B"), 1U) << "the first destination stays recorded";
    EXPECT_TRUE(vendorCalls("startForwardStreamToRooms").empty());
    EXPECT_EQ(sim::control::engines().size(), 1U);
}

TEST_F(VolcEngineRelay, OneDestinationWithItsOwnUserJoinsTheRelayEngineMutedAsTheRoomIs) {
    ASSERT_TRUE(m_engine->joinRoom());
    // Muted before the relay exists, so the state has to be carried into its join:
    // publishAudio=false there, while video, never muted, stays true.
    m_engine->muteLocalAudio(true);
    // A single destination with user 99, who is not the source's user 1234, is what selects the
    // relay engine.
    ASSERT_EQ(relay({relayToken("B", 99)}), 0);
    const auto callbacks = vendorCalls("enableAudioFrameCallback");
    ASSERT_FALSE(callbacks.empty());
    // The relay engine does not record by itself; the main engine is asked for its audio frames,
    // at 48000 Hz and two channels.
    EXPECT_TRUE(hasArg(callbacks.back(), "source=0")) << callbacks.back().args;
    EXPECT_TRUE(hasArg(callbacks.back(), "sampleRate=48000, channels=2, samplesPerCall=0"))
        << callbacks.back().args;

    const auto relayJoins = [] {
        std::vector<sim::control::Call> joins;
        // The loop keeps the returned vector alive until it ends, so moving calls out of it is
        // sound.
        for (auto& call : relayCalls()) {
            if (call.name == "joinRoom") {
                joins.push_back(std::move(call));
            }
        }
        return joins;
    }();
    ASSERT_EQ(relayJoins.size(), 1U);
    EXPECT_TRUE(
        hasArg(relayJoins[0], "uid=99, hasToken=true, profile=18, publishAudio=false, publishVideo=true"))
        << relayJoins[0].args;
    EXPECT_TRUE(vendorCalls("startForwardStreamToRooms").empty());
    EXPECT_EQ(m_engine->relayInfo().at(kRoomId).at("B"), 99U);

    // The second half of the mute rule: a change made while the relay runs has to reach the relay
    // engine too.
    m_engine->muteLocalVideo(true);
    const auto names = relayCallNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "publishStreamVideo"), names.end())
        << "mutes follow the relay";

    ASSERT_EQ(m_engine->stopChannelMediaRelay(), 0);
    EXPECT_EQ(relayCallNames().back(), "destroy");
    EXPECT_TRUE(hasArg(vendorCalls("disableAudioFrameCallback").back(), "source=0"));
    // A stop ends both kinds of relay without asking which one was running, so the forwarding stop
    // is called here even though no forwarding had begun.
    EXPECT_EQ(vendorCalls("stopForwardStreamToRooms").size(), 1U);
    EXPECT_TRUE(m_engine->relayInfo().empty());
}

TEST_F(VolcEngineRelay, TheSourcesOwnUserAndSeveralDestinationsUseRoomForwarding) {
    ASSERT_TRUE(m_engine->joinRoom());
    // One destination again, but with the source's own user, and that alone is enough to choose
    // forwarding.
    ASSERT_EQ(relay({relayToken("B", kUserId)}), 0);
    ASSERT_EQ(relay({relayToken("B", 98), relayToken("C", 99)}, true), 0);
    ASSERT_EQ(relay({relayToken("B", 98), relayToken("C", 99), relayToken("D", 97), relayToken("E", 96),
                     relayToken("F", 95)},
                    true),
              0)
        << "the forwarding list has no fixed length";
    // An update goes through the same vendor call as a start and carries the complete list, not
    // the difference: B, then B,C, then all five.
    const auto forwards = vendorCalls("startForwardStreamToRooms");
    ASSERT_EQ(forwards.size(), 3U);
    EXPECT_TRUE(hasArg(forwards[0], "targets=B")) << forwards[0].args;
    EXPECT_TRUE(hasArg(forwards[1], "targets=B,C")) << forwards[1].args;
    EXPECT_TRUE(hasArg(forwards[2], "targets=B,C,D,E,F")) << forwards[2].args;
    EXPECT_EQ(sim::control::engines().size(), 1U) << "no relay engine";
    const auto lines = messagesOf("channelMediaRelay");
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("join-"), std::string::npos) << "no token in the log: " << line;
    }
}

// Three relays in turn: engine, forwarding, engine. The relay's destroy has to precede the
// forwarding start, and the forwarding stop has to precede the next relay join, so the two never
// run together. The last join still carries the relay prefix, which shows that the second engine
// is used again and no third one made.
TEST_F(VolcEngineRelay, AChangeBetweenRelayEngineAndForwardingEndsTheOtherFirst) {
    ASSERT_TRUE(m_engine->joinRoom());
    ASSERT_EQ(relay({relayToken("B", 99)}), 0);
    ASSERT_EQ(relay({relayToken("B", 99), relayToken("C", 99)}, true), 0);
    ASSERT_EQ(relay({relayToken("D", 97)}, true), 0);
    EXPECT_EQ(switchCalls(), (std::vector<std::string>{"joinRoom", "relay joinRoom", "relay destroy",
                                                       "startForwardStreamToRooms",
                                                       "stopForwardStreamToRooms", "relay joinRoom"}));
}

TEST_F(VolcEngineRelay, AFailedRelayEngineStartIsTriedAgainByTheNextRelay) {
    ASSERT_TRUE(m_engine->joinRoom());
    m_engine->setIdentity("", kRoomId, kUserId);  // the vendor makes no engine without an app id
    // The failed start must leave nothing behind that looks like a running relay; otherwise the
    // next request would skip making the engine and the retry below could not succeed.
    EXPECT_EQ(relay({relayToken("B", 99)}), -1);
    EXPECT_EQ(messagesOf("channelMediaRelay"), std::vector<std::string>{"INFO init multi video ret: -1"});
    m_engine->setIdentity(kAppId, kRoomId, kUserId);
    EXPECT_EQ(relay({relayToken("B", 99)}), 0);
    // The main engine and one relay engine: the failed attempt does not count.
    EXPECT_EQ(sim::control::engines().size(), 2U);
}

TEST_F(VolcEngineRelay, LeavingTheRoomAlsoLeavesTheRelaysRoom) {
    ASSERT_TRUE(m_engine->joinRoom());
    ASSERT_EQ(relay({relayToken("B", 99)}), 0);
    // Leaving has to end the relay without a stopChannelMediaRelay call: the relay's room is
    // destroyed, and the audio frames requested for it are switched off on source 0.
    ASSERT_TRUE(m_engine->leaveRoom());
    EXPECT_EQ(relayCallNames().back(), "destroy") << "the relay engine sends nothing more";
    const auto disabled = vendorCalls("disableAudioFrameCallback");
    ASSERT_FALSE(disabled.empty()) << "the recorded audio was asked for the relay only";
    EXPECT_TRUE(hasArg(disabled.back(), "source=0")) << disabled.back().args;
}

}  // namespace
}  // namespace corvane::test
