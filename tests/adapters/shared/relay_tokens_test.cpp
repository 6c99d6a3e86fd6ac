#include "adapters/shared/relay_tokens.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/log_fixture.h"
#include "support/test_adapter.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

using corvane::adapters::RelayDecodeStatus;
using Relays = std::map<std::string, std::map<std::string, std::uint64_t>>;

std::string relayToken(const std::string& room, int user) {
    return makeToken({{"type", 1}, {"roomStr", room}, {"user", user}, {"attachToken", "join-" + room}});
}

class RelayTokens : public LogTest {
  protected:
    corvane::adapters::RelayRooms decode(const std::vector<std::string>& destinations,
                                         const char* source = nullptr) {
        std::vector<const char*> texts;
        for (const std::string& text : destinations) {
            texts.push_back(text.c_str());
        }
        return corvane::adapters::decodeRelayTokens(engine, source != nullptr ? source : m_source.c_str(),
                                                    texts.data(), static_cast<int>(texts.size()));
    }

    TestAdapter engine{1};
    std::string m_source = relayToken("A", 1);
};

TEST_F(RelayTokens, DecodesEveryRoomAndRecordsEachDestination) {
    const auto rooms = decode({relayToken("B", 7), relayToken("C", 8)});
    ASSERT_EQ(rooms.status, RelayDecodeStatus::Decoded);
    EXPECT_EQ(rooms.source.roomId, "A");
    EXPECT_EQ(rooms.source.realToken, "join-A");
    ASSERT_EQ(rooms.destinations.size(), 2U);
    EXPECT_EQ(rooms.destinations[1].roomId, "C");
    EXPECT_EQ(rooms.destinations[1].userId, 8);
    EXPECT_EQ(rooms.destinations[1].realToken, "join-C");
    EXPECT_EQ(engine.relayInfo(), (Relays{{"A", {{"B", 7}, {"C", 8}}}}));
    EXPECT_EQ(corvane::adapters::relayResultOf(rooms.status), 0);
}

TEST_F(RelayTokens, FailureKeepsTheDestinationsRecordedBeforeIt) {
    struct Case {
        std::vector<std::string> destinations;
        RelayDecodeStatus status;
        int result;
    };
    const Case cases[] = {
        {{relayToken("B", 7), relayToken("A", 9)}, RelayDecodeStatus::SameRoom, -2},
        {{relayToken("B", 7), "not a token"}, RelayDecodeStatus::BadDestination, -1},
    };
    for (const Case& c : cases) {
        engine.removeRelayInfo("A");
        const auto rooms = decode(c.destinations);
        EXPECT_EQ(rooms.status, c.status);
        EXPECT_EQ(corvane::adapters::relayResultOf(rooms.status), c.result);
        EXPECT_EQ(engine.relayInfo(), (Relays{{"A", {{"B", 7}}}}));
    }
    EXPECT_EQ(decode({relayToken("B", 7), relayToken("A", 9)}).clashingRoom, "A");
}

TEST_F(RelayTokens, UnusableListsRecordNothing) {
    const std::string b = relayToken("B", 7);
    EXPECT_EQ(decode({b, b, b, b, b}).status, RelayDecodeStatus::Refused);
    EXPECT_EQ(decode({b}, "garbage").status, RelayDecodeStatus::BadSource);
    EXPECT_EQ(corvane::adapters::decodeRelayTokens(engine, m_source.c_str(), nullptr, 1).status,
              RelayDecodeStatus::Refused);
    EXPECT_EQ(corvane::adapters::decodeRelayTokens(engine, m_source.c_str(), nullptr, -1).status,
              RelayDecodeStatus::Refused);
    EXPECT_TRUE(engine.relayInfo().empty());

    // No destination at all is a list the vendor may judge.
    const auto none = corvane::adapters::decodeRelayTokens(engine, m_source.c_str(), nullptr, 0);
    EXPECT_EQ(none.status, RelayDecodeStatus::Decoded);
    EXPECT_TRUE(none.destinations.empty());
}

}  // namespace
}  // namespace corvane::test
