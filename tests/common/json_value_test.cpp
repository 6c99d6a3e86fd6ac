/*
 * Reads members out of JSON objects with getJsonValue and getJsonInteger and checks three things
 * together: the returned flag, the output variable and the log. A missing member fails silently,
 * while one of the wrong type or out of range fails with a warning. In both cases the output keeps
 * its old value, which is why the tests preset it.
 */
#include "common/json_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/json_integer.h"

namespace {

using nlohmann::json;

// The log lines written while `action` runs (the interim sink writes them to standard output).
template <typename Action>
std::string logOf(Action action) {
    // GoogleTest allows one capture of standard output at a time, so calls to logOf must not be
    // nested.
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

TEST(GetJsonValue, ReadsMembersOfTheRequestedType) {
    // The value of "big" is 2^53 + 1, which a double cannot hold. Reading it by way of a double
    // would give 9007199254740992.
    const json obj = json::parse(R"({"user": 123, "name": "n", "ok": true, "big": 9007199254740993,
                                     "engineConfig": {"a": 1}, "level": 2})");
    // A JSON number converts to an enum by its underlying value, so 2 gives Warn.
    enum class Level { None, Info, Warn };
    unsigned int user = 0;
    std::string name;
    bool ok = false;
    long long big = 0;
    json config;
    Level level = Level::None;
    const std::string log = logOf([&] {
        EXPECT_TRUE(getJsonValue(obj, "user", user));
        EXPECT_TRUE(getJsonValue(obj, "name", name));
        EXPECT_TRUE(getJsonValue(obj, "ok", ok));
        EXPECT_TRUE(getJsonValue(obj, "big", big));
        EXPECT_TRUE(getJsonValue(obj, "engineConfig", config));
        EXPECT_TRUE(getJsonValue(obj, "level", level));
    });
    EXPECT_EQ(user, 123U);
    EXPECT_EQ(name, "n");
    EXPECT_TRUE(ok);
    EXPECT_EQ(big, 9007199254740993LL);
    EXPECT_EQ(config, json::parse(R"({"a": 1})"));
    EXPECT_EQ(level, Level::Warn);
    EXPECT_EQ(log, "");
}

TEST(GetJsonValue, AnswersNoSilentlyForAMissingMemberOrANonObject) {
    int out = 7;
    const std::string log = logOf([&] {
        EXPECT_FALSE(getJsonValue(json::object(), "user", out));
        EXPECT_FALSE(getJsonValue(json::parse("[1, 2]"), "user", out));
        EXPECT_FALSE(getJsonValue(json("user"), "user", out));
        EXPECT_FALSE(getJsonValue(json(), "user", out));
    });
    EXPECT_EQ(out, 7);
    EXPECT_EQ(log, "");
}

// The text of the exception that `conversion` throws.
template <typename Conversion>
std::string errorOf(Conversion conversion) {
    // Asking the JSON library for its own text keeps its wording out of the expected strings.
    try {
        conversion();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no exception>";
}

// Checks the end of the line exactly, but of what comes before it just the level, since that part
// may vary.
void expectOneWarning(const std::string& log, const std::string& key, const std::string& libraryText) {
    const std::string tail = "| getJsonValue;  Exception: for " + key + ", " + libraryText + "\n";
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("|WARN |"), std::string::npos) << log;
    // Without this check a shorter log would make the subtraction below wrap around, and substr
    // would throw.
    ASSERT_GE(log.size(), tail.size()) << log;
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
}

TEST(GetJsonValue, LogsOneWarningAndKeepsTheOutputForAMemberOfTheWrongType) {
    const json user = json::parse(R"({"user": "123"})");
    unsigned int number = 5;
    const std::string userLog = logOf([&] { EXPECT_FALSE(getJsonValue(user, "user", number)); });
    EXPECT_EQ(number, 5U);
    expectOneWarning(userLog, "user", errorOf([&] { (void)user.at("user").get<unsigned int>(); }));

    const json status = json::parse(R"({"status": null})");
    bool flag = true;
    const std::string statusLog = logOf([&] { EXPECT_FALSE(getJsonValue(status, "status", flag)); });
    EXPECT_TRUE(flag);
    expectOneWarning(statusLog, "status", errorOf([&] { (void)status.at("status").get<bool>(); }));
}

}  // namespace

namespace {

TEST(GetJsonInteger, TruncatesFractionsThatFitAndRefusesTheRest) {
    struct Case {
        const char* document;
        bool read;
        int value;
    };
    // The fraction is cut off before the range check: 2147483647.5 becomes the largest int and is
    // read, while 2147483648.0 is one too many. Refused rows expect 7, the preset value. The
    // smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {R"({"n": 42})", true, 42},
        {R"({"n": 30.0})", true, 30},
        {R"({"n": -2.9})", true, -2},
        {R"({"n": 2147483647.5})", true, 2147483647},
        {R"({"n": -2147483648.5})", true, -2147483647 - 1},
        {R"({"n": 2147483648.0})", false, 7},
        {R"({"n": -2147483649.0})", false, 7},
        {R"({"n": 1e300})", false, 7},
        {R"({"n": "1"})", false, 7},
        {R"({})", false, 7},
    };
    for (const Case& c : cases) {
        int out = 7;
        const std::string log =
            logOf([&] { EXPECT_EQ(getJsonInteger(json::parse(c.document), "n", out), c.read); });
        EXPECT_EQ(out, c.value) << c.document;
        // The empty object is the one refused case without a warning, since its member is missing
        // and not unusable.
        const bool warns = !c.read && c.document != std::string("{}");
        EXPECT_EQ(log.find("|WARN |") != std::string::npos, warns) << c.document << log;
        // A refused member is getJsonValue's warning, whatever made it fail.
        EXPECT_EQ(log.find("| getJsonValue;  Exception: for n, ") != std::string::npos, warns) << log;
    }
    // The range is that of the output type: -1.0 would fit an int but not an unsigned int, and
    // 2^32 below fits a long long.
    unsigned int unsignedOut = 7;
    const std::string log =
        logOf([&] { EXPECT_FALSE(getJsonInteger(json::parse(R"({"n": -1.0})"), "n", unsignedOut)); });
    EXPECT_EQ(unsignedOut, 7U);
    long long wide = 0;
    logOf([&] { EXPECT_TRUE(getJsonInteger(json::parse(R"({"n": 4294967296.0})"), "n", wide)); });
    EXPECT_EQ(wide, 4294967296LL);
}

}  // namespace
