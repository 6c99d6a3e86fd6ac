// The adapter of engine type 7: its initialisation paths, what they refuse, and the vendor set-up
// that only the first successful one runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_fixture.h"
#include "common/settings.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

using corvane::settings::Setting;

constexpr int kNoCallback = -100;

// The callback of the token paths writes here; it is a plain function pointer.
int g_callbackCode = kNoCallback;
void recordCallback(int code) { g_callbackCode = code; }

std::string engineToken(const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json payload = {{"type", 7},
                              {"roomStr", "room-7"},
                              {"user", 77},
                              {"appid", "token-app"},
                              {"token", "vendor-join-token"}};
    payload.update(extra);
    return makeToken(payload);
}

bool hasArg(const sim::control::Call& call, const std::string& fragment) {
    return call.args.find(fragment) != std::string::npos;
}

class TTTInit : public TTTTest {
  protected:
    void SetUp() override {
        TTTTest::SetUp();
        g_callbackCode = kNoCallback;
    }
};

TEST_F(TTTInit, AParameterRecordItCannotUseIsRefusedBeforeTheVendorIsAsked) {
    struct Case {
        const char* name;
        rtc::RTCEngineParam param;
        int expected;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"other engine type",
         {.roomId = "r", .uid = 5, .engineType = 8, .appId = "a", .planId = "1", .token = "t"},
         7,
         "ERROR engineType is invalid."},
        {"no user",
         {.roomId = "r", .uid = 0, .engineType = 7, .appId = "a", .planId = "1", .token = "t"},
         1,
         "ERROR param is invalid."},
        {"empty app id",
         {.roomId = "r", .uid = 5, .engineType = 7, .appId = "", .planId = "1", .token = "t"},
         1,
         "ERROR param is invalid."},
        {"no app id",
         {.roomId = "r", .uid = 5, .engineType = 7, .appId = nullptr, .planId = "1", .token = "t"},
         1,
         "ERROR param is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::clear();
        EXPECT_EQ(m_engine->init(&c.param), c.expected);
        const std::vector<std::string> lines = messagesOf("init");
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
        EXPECT_TRUE(vendorCalls("initialize").empty());
    }
    EXPECT_EQ(m_engine->init(nullptr), 1);
    EXPECT_TRUE(m_engine->appId().empty()) << "nothing was stored";
}

TEST_F(TTTInit, ExplicitPathsRefuseAnotherEngineTypeOrAMissingTokenOrAppId) {
    struct Case {
        const char* token;
        const char* appId;
        int engineType;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"t", "a", 8, "ERROR engineType is invalid."},
        {nullptr, "a", 7, "ERROR Token is invalid."},
        {"t", "", 7, "ERROR Token is invalid."},
        {"t", nullptr, 7, "ERROR Token is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture::clear();
        EXPECT_EQ(m_engine->initWithEngineInfo(c.token, c.appId, "r", 5, c.engineType), 7);
        EXPECT_EQ(keep(m_engine->initWithChannelInfo(c.token, c.appId, "side", 5, c.engineType)), nullptr);
        for (const char* method : {"initWithEngineInfo", "initWithChannelInfo"}) {
            const std::vector<std::string> lines = messagesOf(method);
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << method;
        }
    }
    EXPECT_TRUE(vendorCalls("initialize").empty());
}

TEST_F(TTTInit, TheFirstInitialisationSetsUpTheVendorWithTheIdentity) {
    const rtc::RTCEngineParam param{
        .roomId = "r-1", .uid = 4321, .engineType = 7, .appId = "app-1", .planId = "12x", .token = "t"};
    ASSERT_EQ(m_engine->init(&param), 0);

    std::vector<std::string> names = vendorCallNames();
    const auto first = std::find(names.begin(), names.end(), "initialize");
    ASSERT_NE(first, names.end());
    EXPECT_EQ(
        std::vector<std::string>(first, first + 5),
        (std::vector<std::string>{"initialize", "setAppID", "setLocalUserId", "enableVideo", "enableAudio"}));
    EXPECT_TRUE(hasArg(vendorCalls("setAppID")[0], "appId=app-1"));
    EXPECT_TRUE(hasArg(vendorCalls("setLocalUserId")[0], "uid=4321"));
    EXPECT_EQ(m_engine->tokenState().planId, 12U);
    EXPECT_STREQ(m_engine->getSdkVersion(), TTTRtc::IRtcEngine::getVersion(nullptr));
    EXPECT_NE(m_engine->getPlayoutManager(), nullptr);
    EXPECT_NE(m_engine->getMicManager(), nullptr);
}

TEST_F(TTTInit, ASecondInitialisationOnlyHandsTheVendorTheNewAppId) {
    initEngine();
    rtc::IPlayoutManager* playout = m_engine->getPlayoutManager();
    rtc::IMicManager* mic = m_engine->getMicManager();
    LogCapture::clear();

    ASSERT_EQ(m_engine->initWithToken(engineToken({{"appid", "second-app"}}).c_str(), recordCallback), 0);

    EXPECT_EQ(g_callbackCode, 0);
    EXPECT_EQ(vendorCalls("initialize").size(), 1U);
    const std::vector<sim::control::Call> appIds = vendorCalls("setAppID");
    ASSERT_EQ(appIds.size(), 2U);
    EXPECT_TRUE(hasArg(appIds[1], "appId=second-app"));
    EXPECT_EQ(messagesOf("init"),
              std::vector<std::string>{"INFO ttt engine already inited, update appID=second-app"});
    EXPECT_EQ(m_engine->getPlayoutManager(), playout);
    EXPECT_EQ(m_engine->getMicManager(), mic);
}

TEST_F(TTTInit, AFailedVendorInitialisationMakesNoManagersAndTheNextPathTriesAgain) {
    sim::control::force("initialize", -3);
    EXPECT_EQ(m_engine->initWithEngineInfo("join", kAppId, kRoomId, kUserId, kEngineType), 1);
    const std::vector<std::string> errors = messagesOf("init");
    EXPECT_NE(std::find(errors.begin(), errors.end(), "ERROR m_rtcEngine->initialize error,ret :-3"),
              errors.end());
    const std::vector<std::string> pathLines = messagesOf("initWithEngineInfo");
    EXPECT_NE(std::find(pathLines.begin(), pathLines.end(), "ERROR init failed!"), pathLines.end());
    EXPECT_EQ(m_engine->getPlayoutManager(), nullptr);
    EXPECT_EQ(m_engine->getMicManager(), nullptr);
    EXPECT_TRUE(vendorCalls("setLocalUserId").empty());

    EXPECT_EQ(m_engine->initWithEngineInfo("join", kAppId, kRoomId, kUserId, kEngineType), 0);
    EXPECT_EQ(vendorCalls("initialize").size(), 2U);
    EXPECT_NE(m_engine->getPlayoutManager(), nullptr);
}

TEST_F(TTTInit, AnAdapterWhoseVendorEngineCouldNotBeMadeFailsAndNeverCallsTheVendor) {
    m_engine.reset();
    sim::control::reset();
    sim::control::force("createInstance", -1);
    m_engine = std::make_unique<rtc::TTTEngine>();
    ASSERT_EQ(vendorCallNames(), std::vector<std::string>{"createInstance"});

    EXPECT_EQ(m_engine->initWithEngineInfo("join", kAppId, kRoomId, kUserId, kEngineType), 1);
    const std::vector<std::string> errors = messagesOf("init");
    EXPECT_NE(std::find(errors.begin(), errors.end(), "ERROR ttt engine is null"), errors.end());
    EXPECT_EQ(keep(m_engine->initWithChannelInfo("join", kAppId, "side", kUserId, kEngineType)), nullptr);
    EXPECT_FALSE(m_engine->joinRoom());
    EXPECT_FALSE(m_engine->sendSeiTimestamp(1));
    EXPECT_FALSE(m_engine->enableAutoTimestamp(true, 3.0F));
    EXPECT_EQ(m_engine->startChannelMediaRelay("a", nullptr, 0), -1);
    EXPECT_EQ(m_engine->getScreenCaptureSources({}, {}, true), nullptr);
    EXPECT_FALSE(m_engine->leaveRoom());
    m_engine.reset();
    EXPECT_EQ(vendorCallNames(), std::vector<std::string>{"createInstance"});
}

class TTTEndpoints : public TTTInit {
  protected:
    void SetUp() override {
        TTTInit::SetUp();
        corvane::settings::setForTesting(Setting::SignallingHost, "signal.built-in");
        corvane::settings::setForTesting(Setting::SignallingBackupHost, "backup.built-in");
        corvane::settings::setForTesting(Setting::VendorLogServerHost, "log.built-in");
        corvane::settings::setForTesting(Setting::AuthServiceHost, "auth.built-in");
    }
    void TearDown() override {
        for (Setting setting : {Setting::SignallingHost, Setting::SignallingBackupHost,
                                Setting::VendorLogServerHost, Setting::AuthServiceHost}) {
            corvane::settings::setForTesting(setting, "");
        }
        TTTInit::TearDown();
    }
};

TEST_F(TTTEndpoints, TheVendorGetsTheTokensAddressesAndTheBuiltInOnesForTheRest) {
    struct Case {
        const char* name;
        nlohmann::json extra;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"no addresses",
         nlohmann::json::object(),
         {"signalServer=signal.built-in", "backupSignalServer=backup.built-in", "logServer=log.built-in",
          "authUrl=https://auth.built-in/live-auth/api/auth", "configuration=false"}},
        {"a signalling server",
         {{"urls", {{"coreSlb", "slb.token"}}}},
         {"signalServer=slb.token", "backupSignalServer=backup.built-in", "logServer=log.built-in",
          "authUrl=https://auth.built-in/live-auth/api/auth"}},
        {"every address",
         {{"urls",
           {{"coreSlb", "a"}, {"coreSlbBackup", "b"}, {"coreServerLog", "c"}, {"inspect", "https://d/x"}}}},
         {"signalServer=a", "backupSignalServer=b", "logServer=c", "authUrl=https://d/x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeEngine();
        ASSERT_EQ(m_engine->initWithToken(engineToken(c.extra).c_str(), nullptr), 0);
        const std::vector<sim::control::Call> calls = vendorCalls("initialize");
        ASSERT_EQ(calls.size(), 1U);
        for (const std::string& arg : c.args) {
            EXPECT_TRUE(hasArg(calls[0], arg)) << arg << " in " << calls[0].args;
        }
        EXPECT_TRUE(hasArg(calls[0], "serviceLevel=5"));
    }
}

TEST_F(TTTEndpoints, TheVendorsContextKeepsItsTextsWhenALaterTokenReplacesThem) {
    const nlohmann::json first = {{"urls",
                                   {{"coreSlb", "slb.first"},
                                    {"coreSlbBackup", "backup.first"},
                                    {"coreServerLog", "log.first"},
                                    {"inspect", "https://auth.first/x"}}},
                                  {"engineConfig", {{"video", "first"}}}};
    ASSERT_EQ(m_engine->initWithToken(engineToken(first).c_str(), nullptr), 0);
    const nlohmann::json later = {{"urls",
                                   {{"coreSlb", std::string(64, 's')},
                                    {"coreSlbBackup", std::string(64, 'b')},
                                    {"coreServerLog", std::string(64, 'l')},
                                    {"inspect", std::string(64, 'i')}}},
                                  {"engineConfig", {{"video", std::string(64, 'c')}}}};
    ASSERT_EQ(m_engine->initWithToken(engineToken(later).c_str(), nullptr), 0);
    ASSERT_EQ(m_engine->tokenState().coreslb, std::string(64, 's'));

    // The vendor may read these at any time; they still name what its initialisation was given.
    const TTTRtc::RtcEngineContext& context = m_engine->engineContextForTesting();
    EXPECT_STREQ(context.signalServer, "slb.first");
    EXPECT_STREQ(context.backupSignalServer, "backup.first");
    EXPECT_STREQ(context.logServer, "log.first");
    EXPECT_STREQ(context.authUrl, "https://auth.first/x");
    EXPECT_STREQ(context.configuration, R"({"video":"first"})");
}

TEST_F(TTTInit, TokenPathsAnswerThroughTheirCallbackAndNeverLogTheToken) {
    EXPECT_EQ(m_engine->initWithToken("not-a-token", recordCallback), 7);
    EXPECT_EQ(g_callbackCode, 7);
    g_callbackCode = kNoCallback;
    EXPECT_EQ(keep(m_engine->initChannelToken("not-a-token", recordCallback)), nullptr);
    EXPECT_EQ(g_callbackCode, 7);

    const std::string channelToken = makeToken({{"type", 7},
                                                {"roomStr", "side-1"},
                                                {"user", 78},
                                                {"appid", "app"},
                                                {"token", "secret-channel-join"}});
    g_callbackCode = kNoCallback;
    rtc::IRTCChannel* first = keep(m_engine->initChannelToken(channelToken.c_str(), recordCallback));
    EXPECT_EQ(g_callbackCode, 0);
    rtc::IRTCChannel* second = keep(m_engine->initChannelToken(channelToken.c_str(), nullptr));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);

    for (const std::string& text : LogCapture::texts()) {
        EXPECT_EQ(text.find(channelToken), std::string::npos) << text;
        EXPECT_EQ(text.find("secret-channel-join"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace corvane::test
