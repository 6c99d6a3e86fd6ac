#include "common/log_stream.h"

#include <gtest/gtest.h>

#include <regex>

#include "common/log.h"

namespace rtc {
namespace {

struct Sample {
    static std::string methodOf(int) {
        static constexpr corvane::log::Site site = LOG_SITE();
        return std::string(site.name.method) + std::string(site.name.lambda);
    }
    static std::string lambdaOf(const char* /*unused*/) {
        return [](int) {
            static constexpr corvane::log::Site site = LOG_SITE();
            return std::string(site.name.method) + std::string(site.name.lambda);
        }(1);
    }
    // A function that logs for its caller.
    static corvane::log::Site callerOf(corvane::log::Site site = LOG_SITE()) { return site; }
    static corvane::log::Site askingHelper() { return callerOf(); }
    static corvane::log::Site passingItsSite() { return callerOf(LOG_SITE()); }
};
constexpr int kAskingLine = __LINE__ - 3;

}  // namespace
}  // namespace rtc

namespace {

using corvane::log::methodName;

TEST(LogMethodName, CutsSignaturesToTheQualifiedName) {
    struct Case {
        std::string_view signature;
        std::string_view method;
        std::string_view lambda;
    };
    const Case cases[] = {
        {"int rtc::RTCEngine::enableLocalVideo(bool)", "rtc::RTCEngine::enableLocalVideo", ""},
        {"virtual void rtc::RTCEngine::muteLocalAudio(bool)", "rtc::RTCEngine::muteLocalAudio", ""},
        {"static LogFileWriter* LogFileWriter::getInstance()", "LogFileWriter::getInstance", ""},
        {"bool getJsonValue(const json&, const std::string&, T&) [with T = int]", "getJsonValue", ""},
        {"std::map<int, std::string> rtc::A::table(std::vector<int>) const", "rtc::A::table", ""},
        {"void releaseRtcEngineInstance()", "releaseRtcEngineInstance", ""},
        {"bool rtc::X::operator()(int)", "rtc::X::operator()", ""},
        // A lambda: the enclosing method without its parameters and qualifiers, then the lambda.
        {"rtc::Foo::bar()::<lambda()>", "rtc::Foo::bar", "::<lambda()>"},
        {"rtc::BaseRtcEngine::onAudioVolumeIndication(const rtc::SpeakerVolume*, unsigned int, int)::"
         "<lambda(rtc::IRTCEngineEventHandler&)>",
         "rtc::BaseRtcEngine::onAudioVolumeIndication", "::<lambda(rtc::IRTCEngineEventHandler&)>"},
        {"rtc::S::f(const int*, unsigned int) const::<lambda(std::function<void(int)>)>", "rtc::S::f",
         "::<lambda(std::function<void(int)>)>"},
        {"rtc::S::f(int) const::<lambda(int)>::<lambda()>", "rtc::S::f", "::<lambda(int)>::<lambda()>"},
        {"rtc::S::f(int)::<lambda()> mutable", "rtc::S::f", "::<lambda()>"},
        {"rtc::S::h()::<lambda(auto:3)> [with auto:3 = int]", "rtc::S::h", "::<lambda(auto:3)>"},
        {"rtc::S::~S()::<lambda()>", "rtc::S::~S", "::<lambda()>"},
        {"rtc::S::operator()(int)::<lambda()>", "rtc::S::operator()", "::<lambda()>"},
    };
    for (const Case& c : cases) {
        const corvane::log::MethodName name = methodName(c.signature);
        EXPECT_EQ(name.method, c.method) << c.signature;
        EXPECT_EQ(name.lambda, c.lambda) << c.signature;
    }
}

TEST(LogMethodName, NamesALambdaAfterItsEnclosingMethod) {
    EXPECT_EQ(rtc::Sample::lambdaOf(nullptr), "rtc::{anonymous}::Sample::lambdaOf::<lambda(int)>");
}

TEST(LogMethodName, ComesFromTheEnclosingFunction) {
    EXPECT_EQ(rtc::Sample::methodOf(0), "rtc::{anonymous}::Sample::methodOf");
}

TEST(LogMethodName, ADefaultOrExplicitSiteNamesTheCaller) {
    const corvane::log::Site byDefault = rtc::Sample::askingHelper();
    EXPECT_EQ(byDefault.name.method, "rtc::{anonymous}::Sample::askingHelper");
    EXPECT_EQ(byDefault.line, rtc::kAskingLine);
    const corvane::log::Site explicitly = rtc::Sample::passingItsSite();
    EXPECT_EQ(explicitly.name.method, "rtc::{anonymous}::Sample::passingItsSite");
    EXPECT_EQ(explicitly.line, rtc::kAskingLine + 1);
}

TEST(LogStream, FormatsTheHeaderAndValues) {
    LogStream line({"rtc::RTCEngine::setMirror", 42}, corvane::log::Level::Warn);
    const char* nothing = nullptr;
    line << "a" << nothing << true << false << -7 << 18446744073709551615ULL << 1.5 << 0.1f
         << static_cast<unsigned short>(65535);
    const std::regex form(
        R"(\d{4}_\d{2}_\d{2}_\d{2}:\d{2}:\d{2}\.\d{3}\|WARN \|line:42 \|\d+\| rtc::RTCEngine::setMirror;  )"
        R"(a\(null\)10-7184467440737095516151\.50\.165535)");
    EXPECT_TRUE(std::regex_match(line.str(), form)) << line.str();
}

TEST(LogStream, KeepsLongLinesWhole) {
    LogStream line({"m", 1}, corvane::log::Level::Info);
    const std::string big(5000, 'x');
    line << big << "end";
    const std::string text = line.str();
    EXPECT_EQ(text.substr(text.size() - 5003), big + "end");
}

}  // namespace
