#include <array>
#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

#include "facade/forwarding_case.h"
#include "facade/rtc_engine.h"
#include "support/log_capture.h"

namespace corvane::test {
namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;  // level, message

Lines linesOf(const std::string& operation) {
    Lines result;
    for (const LogLine& line : LogCapture::linesOf("rtc::RTCEngine::" + operation)) {
        result.emplace_back(line.level, line.message);
    }
    return result;
}

// The operation's name: the label up to its overload suffix.
std::string operationOf(const std::string& label) { return label.substr(0, label.find('_')); }

}  // namespace

std::string caseName(const testing::TestParamInfo<ForwardingCase>& info) { return info.param.label; }

std::string show(int value) { return std::to_string(value); }

std::string show(bool value) { return value ? "true" : "false"; }

// The same form on every platform: "0x" and lowercase hex digits.
std::string show(const void* pointer) {
    if (pointer == nullptr) {
        return "null";
    }
    std::array<char, 2 * sizeof(void*)> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                   reinterpret_cast<std::uintptr_t>(pointer), 16);
    return "0x" + std::string(digits.data(), end.ptr);
}

std::string showText(const char* text) {
    if (text == nullptr) {
        return "null";
    }
    std::string shown(1, '"');
    shown.append(text).push_back('"');
    return shown;
}

TEST_P(Forwarding, WithoutAnAdapterLogsAndAnswersTheDefault) {
    const ForwardingCase& row = GetParam();
    const LogCapture capture;
    rtc::RTCEngine engine;

    EXPECT_EQ(row.call(engine), row.defaultResult);

    Lines expected;
    if (row.entry) {
        expected.emplace_back("INFO", *row.entry);
    }
    if (row.warns) {
        expected.emplace_back("WARN", "not init engine.");
    }
    EXPECT_EQ(linesOf(operationOf(row.label)), expected);
}

TEST_P(Forwarding, WithAnAdapterForwardsTheArgumentsAndReturnsTheResult) {
    const ForwardingCase& row = GetParam();
    const LogCapture capture;
    rtc::RTCEngine engine;
    Adapter& adapter = installRecordingAdapter(engine);
    row.expect(adapter);

    EXPECT_EQ(row.call(engine), row.forwardedResult);

    Lines expected;
    if (row.entry) {
        expected.emplace_back("INFO", *row.entry);
    }
    EXPECT_EQ(linesOf(operationOf(row.label)), expected);
}

}  // namespace corvane::test
