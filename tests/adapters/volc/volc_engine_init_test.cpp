// The adapter of engine type 8: its initialisation paths, what they refuse, the vendor engine that
// only the first successful one creates, and the channels that two of them make.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "adapters/volc/volc_fixture.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

constexpr int kNoCallback = -100;

// The callback of the token path writes here; it is a plain function pointer.
int g_callbackCode = kNoCallback;
void recordCallback(int code) { g_callbackCode = code; }

std::string engineToken() {
    return makeToken({{"type", 8},
                      {"roomStr", "room-8"},
                      {"user", 88},
                      {"appid", "token-app"},
                      {"token", "vendor-join-token"}});
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::ranges::find(lines, line) != lines.end();
}

class VolcInit : public VolcTest {
  protected:
    void SetUp() override {
        makeEngine();
        g_callbackCode = kNoCallback;
    }

    static std::size_t vendorEngines() { return vendorCalls("createRTCVideo").size(); }
};

TEST_F(VolcInit, EachPathRefusesWhatItCannotUseWithoutMakingAVendorEngine) {
    struct Case {
        const char* name;
        std::function<int(rtc::VolcRtcEngine&)> run;
        int expected;
        const char* method;
        const char* line;
    };
    const rtc::RTCEngineParam wrongType{
        .roomId = "r", .uid = 5, .engineType = 7, .appId = "a", .planId = "1"};
    const rtc::RTCEngineParam noUser{.roomId = "r", .uid = 0, .engineType = 8, .appId = "a", .planId = "1"};
    const rtc::RTCEngineParam emptyApp{.roomId = "r", .uid = 5, .engineType = 8, .appId = "", .planId = "1"};
    const std::vector<Case> cases = {
        {"record of another type", [&](auto& e) { return e.init(&wrongType); }, 5, "init",
         "ERROR engineType is invalid."},
        {"record without user", [&](auto& e) { return e.init(&noUser); }, 1, "init",
         "ERROR param is invalid, uid or appid is empty."},
        {"record with empty app id", [&](auto& e) { return e.init(&emptyApp); }, 1, "init",
         "ERROR param is invalid, uid or appid is empty."},
        {"engine info of another type", [](auto& e) { return e.initWithEngineInfo("t", "a", "r", 5, 1); }, 5,
         "initWithEngineInfo", "ERROR engineType is invalid."},
        {"engine info without app id", [](auto& e) { return e.initWithEngineInfo("t", "", "r", 5, 8); }, 14,
         "initWithEngineInfo", "ERROR appId is invalid. userId5, engineType = 8"},
        {"refused token", [](auto& e) { return e.initWithToken("not a token", recordCallback); }, 7,
         "initWithToken", "ERROR Token is invalid."},
        {"channel info of another type",
         [](auto& e) { return e.initWithChannelInfo("t", "a", "c", 5, 7) == nullptr ? -1 : 0; }, -1,
         "initWithChannelInfo", "ERROR engineType is invalid."},
        {"channel info without app id",
         [](auto& e) { return e.initWithChannelInfo("t", nullptr, "c", 5, 8) == nullptr ? -1 : 0; }, -1,
         "initWithChannelInfo", "ERROR appid is invalid."},
        {"refused channel token",
         [](auto& e) { return e.initChannelToken("not a token", nullptr) == nullptr ? -1 : 0; }, -1,
         "initChannelToken", "ERROR Token is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeEngine();
        LogCapture::clear();
        EXPECT_EQ(c.run(*m_engine), c.expected);
        EXPECT_TRUE(contains(messagesOf(c.method), c.line));
        EXPECT_EQ(vendorEngines(), 0u);
    }
    EXPECT_EQ(g_callbackCode, 7);
}

TEST_F(VolcInit, TheVendorEngineGetsThePlanAndVersionAsCompactParameters) {
    const rtc::RTCEngineParam param{
        .roomId = "r", .uid = 5, .engineType = 8, .appId = "record-app", .planId = "12ab", .token = "t"};
    ASSERT_EQ(m_engine->init(&param), 0);
    const auto created = vendorCalls("createRTCVideo");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_NE(created[0].args.find("record-app"), std::string::npos) << created[0].args;
    const std::string parameters =
        R"({"rtc.access_group_id":12,"rtc.common_extra_info":"{\"app_version\":\"3.26.0.515\"}"})";
    EXPECT_NE(created[0].args.find(parameters), std::string::npos) << created[0].args;
}

TEST_F(VolcInit, InitialisationSetsUpTheVendorEngineInOrder) {
    initEngine();
    const std::vector<std::string> names = vendorCallNames();
    const std::vector<std::string> expected = {"createRTCVideo",           "registerLocalVideoProcessor",
                                               "getAudioDeviceManager",    "getAudioDeviceManager",
                                               "setRuntimeParameters",     "getVideoDeviceManager",
                                               "getAudioMixingManager",    "registerAudioFrameObserver",
                                               "enableAudioFrameCallback", "enableAudioFrameCallback",
                                               "startAudioCapture"};
    auto from = std::ranges::find(names, "createRTCVideo");
    ASSERT_NE(from, names.end());
    std::vector<std::string> seen;
    std::copy_if(from, names.end(), std::back_inserter(seen), [&](const std::string& name) {
        return std::ranges::find(expected, name) != expected.end();
    });
    seen.resize(std::min(seen.size(), expected.size()));
    EXPECT_EQ(seen, expected);
    const auto silent = vendorCalls("setRuntimeParameters");
    ASSERT_EQ(silent.size(), 1u);
    EXPECT_NE(silent[0].args.find(R"({"rtc.enable_audio_silent_device_filter": true})"), std::string::npos);
    EXPECT_TRUE(contains(messagesOf("init"), "INFO Current corvane is: 3.26.0.515"));
    EXPECT_NE(m_engine->getMicManager(), nullptr);
    EXPECT_NE(m_engine->getPlayoutManager(), nullptr);
    EXPECT_NE(m_engine->getVideoDeviceManager(), nullptr);
}

TEST_F(VolcInit, ASecondInitialisationKeepsTheVendorEngineAndChangesOnlyTheIds) {
    initEngine();
    ASSERT_EQ(m_engine->initWithToken(engineToken().c_str(), recordCallback), 0);
    EXPECT_EQ(g_callbackCode, 0);
    EXPECT_EQ(vendorEngines(), 1u);
    EXPECT_TRUE(contains(messagesOf("init"), "INFO has init volc rtc enine"));
    EXPECT_EQ(m_engine->roomId(), "room-8");
    EXPECT_EQ(m_engine->myUserId(), 88u);
}

TEST_F(VolcInit, ANullTokenInitialisesWithoutParsing) {
    m_engine->updateTokenState([](rtc::token::TokenState& state) { state.appId = "stored-app"; });
    ASSERT_EQ(m_engine->initWithToken(nullptr, recordCallback), 0);
    EXPECT_EQ(g_callbackCode, 0);
    EXPECT_TRUE(contains(messagesOf("initWithToken"), "WARN init token is null "));
    EXPECT_EQ(vendorEngines(), 1u);
}

TEST_F(VolcInit, AFailedVendorEngineMayBeRetried) {
    // The vendor makes one engine per process: while another adapter holds it, creation fails.
    auto holder = std::make_unique<rtc::VolcRtcEngine>();
    ASSERT_EQ(holder->initWithEngineInfo(kJoinToken, kAppId, kRoomId, kUserId, kEngineType), 0);
    EXPECT_EQ(m_engine->initWithEngineInfo(kJoinToken, kAppId, kRoomId, kUserId, kEngineType), 1);
    EXPECT_TRUE(contains(messagesOf("initWithEngineInfo"), "ERROR init volc engine error"));
    EXPECT_EQ(m_engine->getMicManager(), nullptr);
    holder.reset();
    initEngine();
    EXPECT_NE(m_engine->getMicManager(), nullptr);
}

TEST_F(VolcInit, EngineInfoWithoutAppIdStoresNoToken) {
    EXPECT_EQ(m_engine->initWithEngineInfo("secret", "", "r", 5, 8), 14);
    EXPECT_TRUE(m_engine->tokenState().realToken.empty());
}

TEST_F(VolcInit, EveryChannelInitialisationMakesANewChannel) {
    rtc::IRTCChannel* first =
        keep(m_engine->initWithChannelInfo("join", kAppId, "chan-1", kUserId, kEngineType));
    rtc::IRTCChannel* second = keep(m_engine->initChannelToken(nullptr, nullptr));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(vendorEngines(), 1u);
    EXPECT_TRUE(contains(messagesOf("initChannelToken"), "WARN initChannelToken token is null"));
}

}  // namespace
}  // namespace corvane::test
