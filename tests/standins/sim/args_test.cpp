/*
 * Checks how sim::Args orders and prints its fields, and when its typed getters fall back.
 */
#include "sim/args.h"

#include <gtest/gtest.h>

namespace {

TEST(SimArgs, KeepsFirstOrderAndReplacesByName) {
    sim::Args args;
    // Setting "room" again keeps its first place and changes only the value.
    args.set("room", "r1")
        .set("uid", std::uint64_t{18446744073709551615ull})
        .set("room", "r2")
        .set("on", true);
    EXPECT_EQ(args.toString(), "room=r2, uid=18446744073709551615, on=true");
    EXPECT_EQ(args.unsignedInteger("uid"), 18446744073709551615ull);
    EXPECT_TRUE(args.flag("on"));
}

TEST(SimArgs, MissingOrMalformedFieldsGiveTheFallback) {
    sim::Args args{{"n", "12x"}, {"r", "1.5"}, {"b", "maybe"}};
    // The whole text must be a number, so "12x" gives -1, not 12.
    EXPECT_EQ(args.integer("n", -1), -1);
    EXPECT_EQ(args.integer("absent", 7), 7);
    EXPECT_DOUBLE_EQ(args.real("r"), 1.5);
    EXPECT_TRUE(args.flag("b", true));
    EXPECT_EQ(args.text("absent", "none"), "none");
}

}  // namespace
