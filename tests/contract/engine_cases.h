#pragma once
// The engine types that the contract runs against. Every test of the contract runs once for each
// row of kEngineCases; serving a further engine type is one more row.

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>

namespace corvane::contract {

struct EngineCase {
    int type;                     // the engine type of the tokens
    const char* name;             // the test-name suffix
    const char* appIdKey;         // where a token carries the vendor's application id
    const char* joinTokenKey;     // where a token carries the vendor's join token
    const char* relayTokenKey;    // the same in a relay token, which is read apart
    const char* joinCall;         // the vendor call that joins the main room, as the stand-in logs it
    const char* channelJoinCall;  // the same for an additional channel
    bool logsJoinToken;  // whether the stand-in logs the join token itself, or only that one was given
    bool channelSends;   // whether an additional channel sends stream messages and SEI timestamps
    // Where the engine types answer differently on purpose:
    bool messageSendAnswersVendorResult;  // a sent stream message answers the vendor's result, 0 or more
    bool channelMessagesRideMainVideo;    // a channel's stream messages travel in the main room's video
    bool peerMessagesRideVideo;           // a peer's stream messages arrive in its video, not as data
    bool overlongPeerMessagesDropped;     // an overlong peer message is dropped rather than cut
    bool pushNeedsTranscoding;            // a push starts only once a transcoding layout was set
    bool relayReportsState;               // the application hears of a relay's state
    bool relayCapsDestinations;           // a relay refuses more than four destinations
    bool audioFramesNeedFormats;  // recorded and played audio reach the observer only in a format asked for
};

std::span<const EngineCase> engineCases();

// The name gtest gives each instantiation.
std::string engineCaseName(const testing::TestParamInfo<EngineCase>& info);

inline std::ostream& operator<<(std::ostream& out, const EngineCase& c) { return out << c.name; }

}  // namespace corvane::contract

// Runs the fixture's tests for every engine type built.
#define CORVANE_CONTRACT_SUITE(fixture)                                                             \
    INSTANTIATE_TEST_SUITE_P(Engines, fixture, testing::ValuesIn(corvane::contract::engineCases()), \
                             corvane::contract::engineCaseName)
