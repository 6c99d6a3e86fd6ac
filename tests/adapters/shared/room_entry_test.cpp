// The room-entry steps that the adapters share.
#include "adapters/shared/room_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_adapter.h"

namespace corvane::test {
namespace {

TEST(RoomEntry, ATokenArgumentShowsOnlyWhetherItWasGivenAndItsLength) {
    EXPECT_EQ(adapters::tokenArgument(nullptr), "none");
    EXPECT_EQ(adapters::tokenArgument(""), "given, length 0");
    EXPECT_EQ(adapters::tokenArgument("secret-7"), "given, length 8");
}

TEST(RoomEntry, AnExplicitJoinReplacesTheVendorTokenOnlyWithAGivenOne) {
    struct Case {
        const char* token;
        const char* roomId;
        std::string storedToken;
        std::string storedRoom;
    };
    const std::vector<Case> cases = {
        {"vendor-2", "room-2", "vendor-2", "room-2"},
        {"", "room-3", "vendor-1", "room-3"},
        {nullptr, nullptr, "vendor-1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedRoom);
        TestAdapter engine(1);
        engine.updateTokenState([](rtc::token::TokenState& state) {
            state.token = "application-token";
            state.realToken = "vendor-1";
        });
        adapters::storeJoinCredentials(engine, c.token, c.roomId, 42);
        const rtc::token::TokenState state = engine.tokenState();
        EXPECT_EQ(state.realToken, c.storedToken);
        EXPECT_EQ(state.token, "application-token");
        EXPECT_EQ(state.roomId, c.storedRoom);
        EXPECT_EQ(state.myUserId, 42U);
    }
}

}  // namespace
}  // namespace corvane::test
