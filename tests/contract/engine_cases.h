#pragma once
// The engine types that the contract runs against. Every test of the contract runs once for each
// row of kEngineCases; serving a further engine type is one more row.

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>

namespace corvane::contract {

struct EngineCase {
    int type;                 // the engine type of the tokens
    const char* name;         // the test-name suffix
    const char* appIdKey;     // where a token carries the vendor's application id
    const char* joinTokenKey; // where a token carries the vendor's join token
    const char* joinCall;     // the vendor call that joins the main room, as the stand-in logs it
    const char* channelJoinCall;  // the same for an additional channel
    bool logsJoinToken;  // whether the stand-in logs the join token itself, or only that one was given
    bool channelSends;   // whether an additional channel sends stream messages and SEI timestamps
};

std::span<const EngineCase> engineCases();

// The name gtest gives each instantiation.
std::string engineCaseName(const testing::TestParamInfo<EngineCase>& info);

inline std::ostream& operator<<(std::ostream& out, const EngineCase& c) { return out << c.name; }

}  // namespace corvane::contract

// Runs the fixture's tests for every engine type built.
#define CORVANE_CONTRACT_SUITE(fixture)                                                           \
    INSTANTIATE_TEST_SUITE_P(Engines, fixture, testing::ValuesIn(corvane::contract::engineCases()), \
                             corvane::contract::engineCaseName)
