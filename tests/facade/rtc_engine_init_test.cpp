#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/base_rtc_engine.h"
#include "facade/rtc_engine.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"
#include "support/loopback_server.h"
#include "support/test_adapter.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

using nlohmann::json;

constexpr const char* kInit = "rtc::RTCEngine::initWithToken";

json payloadOf(int type, json engineConfig = nullptr) {
    json payload = {{"type", type}, {"roomStr", "room-1"}, {"user", 42},
                    {"planid", 7},  {"appid", "app-1"},    {"token", "vendor-credential-XYZ"}};
    if (!engineConfig.is_null()) {
        payload["engineConfig"] = std::move(engineConfig);
    }
    return payload;
}

std::vector<std::string> messagesOf(const std::string& method) {
    std::vector<std::string> out;
    for (const LogLine& line : LogCapture::linesOf(method)) {
        out.push_back(line.level + " " + line.message);
    }
    return out;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TestAdapter* adapterOf(rtc::RTCEngine& engine) { return dynamic_cast<TestAdapter*>(engine.getEngineImpl()); }

struct Results {
    static inline std::vector<int> codes;
    static void record(int code) { codes.push_back(code); }
};

class FacadeInit : public LogTest {
  protected:
    void SetUp() override {
        LogTest::SetUp();
        Results::codes.clear();
    }
    TestAdapterFactory m_factory;
};

TEST_F(FacadeInit, TokenCreatesTheAdapterHandsOverAndForwards) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    const std::string token = makeToken(payloadOf(8));

    EXPECT_EQ(engine.initWithToken(token.c_str(), &Results::record), 0);

    EXPECT_EQ(
        messagesOf(kInit),
        (std::vector<std::string>{"INFO begin initWithToken", "INFO Parse engineConfig success: null",
                                  "INFO m_engineImpl=nullptr need create m_engineImpl",
                                  "INFO use volc Engine!", "ERROR eventHandler is null!",
                                  "ERROR videoFrameObserver is null!", "ERROR audioFrameObserver is null!"}));
    EXPECT_EQ(Results::codes, std::vector<int>{0});
    EXPECT_EQ(engine.getEngineType(), 8);
    ASSERT_NE(adapterOf(engine), nullptr);
    EXPECT_EQ(adapterOf(engine)->calls(), std::vector<std::string>{"initWithToken"});
    EXPECT_EQ(adapterOf(engine)->roomId(), "room-1");

    // The same type again goes to the same adapter, handing nothing over.
    TestAdapter* first = adapterOf(engine);
    LogCapture::clear();
    EXPECT_EQ(engine.initWithToken(token.c_str(), nullptr), 0);
    EXPECT_EQ(adapterOf(engine), first);
    EXPECT_TRUE(contains(messagesOf(kInit), "INFO m_engineImpl!=nullptr not need create m_engineImpl"));
    EXPECT_FALSE(contains(messagesOf(kInit), "ERROR eventHandler is null!"));
    EXPECT_EQ(first->calls(), (std::vector<std::string>{"initWithToken", "initWithToken"}));
}

TEST_F(FacadeInit, TokenOfAnotherTypeIsRefusedWith1088) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    ASSERT_EQ(engine.initWithToken(makeToken(payloadOf(8)).c_str(), nullptr), 0);

    EXPECT_EQ(engine.initWithToken(makeToken(payloadOf(1)).c_str(), &Results::record), 1088);

    EXPECT_EQ(Results::codes, std::vector<int>{1088});
    EXPECT_EQ(engine.getEngineType(), 8);
    EXPECT_TRUE(contains(messagesOf(kInit), "ERROR Token engine type errorCode: 1088"));
    EXPECT_EQ(adapterOf(engine)->calls(), std::vector<std::string>{"initWithToken"});
}

struct RefusedToken {
    const char* name;
    std::string token;
    std::vector<std::string> lines;  // besides "INFO begin initWithToken"
};

TEST_F(FacadeInit, RefusedTokensAnswerOneAndLeaveTheGateClosed) {
    const std::vector<RefusedToken> cases = {
        {"empty", "", {"ERROR token is empty!!"}},
        {"not a token", "a.b", {"ERROR token is invalid"}},
        {"payload without user",
         makeToken({{"type", 8}, {"roomStr", "r"}, {"planid", 1}}),
         {"ERROR token is invalid"}},
        {"unserved type",
         makeToken(payloadOf(5)),
         {"INFO Parse engineConfig success: null", "INFO m_engineImpl=nullptr need create m_engineImpl",
          "INFO engine type error, type=5"}},
        {"retired type",
         makeToken(payloadOf(3)),
         {"INFO Parse engineConfig success: null", "INFO m_engineImpl=nullptr need create m_engineImpl",
          "INFO use kolva Engine!", "WARN not init engine."}},
    };
    for (const RefusedToken& c : cases) {
        SCOPED_TRACE(c.name);
        const LogCapture capture;
        Results::codes.clear();
        rtc::RTCEngine engine;
        EXPECT_EQ(engine.initWithToken(c.token.c_str(), &Results::record), 1);
        EXPECT_EQ(Results::codes, std::vector<int>{1});
        std::vector<std::string> expected{"INFO begin initWithToken"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(messagesOf(kInit), expected);
        EXPECT_EQ(engine.getEngineImpl(), nullptr);
        EXPECT_FALSE(engine.joinRoom());
        EXPECT_EQ(messagesOf("rtc::RTCEngine::joinRoom"),
                  std::vector<std::string>{"ERROR joinRoomWithoutToken"});
    }
    EXPECT_EQ(TestAdapter::liveCount(), 0);
}

TEST_F(FacadeInit, InitReplacesTheAdapterAndKeepsItsTypeOnARefusal) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    rtc::RTCEngineParam param;
    param.engineType = 7;
    param.uid = 5;
    param.appId = "app";
    ASSERT_EQ(engine.init(&param), 0);
    adapterOf(engine)->setRemoteStream(3, rtc::RemoteStream::Video, true);

    param.engineType = 1;
    ASSERT_EQ(engine.init(&param), 0);
    EXPECT_EQ(TestAdapter::liveCount(), 1);
    EXPECT_EQ(adapterOf(engine)->engineType(), 1);
    // The replaced adapter was torn down as the destructor does.
    EXPECT_EQ(TestAdapter::callsOfLastDestroyed(), (std::vector<std::string>{"init", "reportStopPlay"}));

    param.engineType = 5;
    EXPECT_EQ(engine.init(&param), 1);
    EXPECT_EQ(engine.getEngineType(), 1);
    EXPECT_EQ(engine.init(nullptr), 1);

    // Plain init does not open the room gate.
    EXPECT_FALSE(engine.joinRoom());
    EXPECT_EQ(adapterOf(engine)->calls(), std::vector<std::string>{"init"});
}

TEST_F(FacadeInit, ChannelTokenPassesNoCallbackAndRefusesAnotherType) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    EXPECT_EQ(engine.initChannelToken(nullptr, &Results::record), nullptr);
    EXPECT_NE(engine.initChannelToken(makeToken(payloadOf(8)).c_str(), &Results::record), nullptr);
    EXPECT_EQ(engine.initChannelToken(makeToken(payloadOf(1)).c_str(), &Results::record), nullptr);

    EXPECT_EQ(Results::codes, (std::vector<int>{7, 1088}));
    EXPECT_EQ(adapterOf(engine)->calls(), std::vector<std::string>{"initChannelToken"});
    EXPECT_EQ(adapterOf(engine)->channelId(), "room-1");
    // The channel form hands over silently.
    for (const LogLine& line : LogCapture::lines()) {
        EXPECT_EQ(line.text.find("is null!"), std::string::npos) << line.text;
    }
}

TEST_F(FacadeInit, EngineInfoOpensTheGateAndChannelInfoDoesNot) {
    const LogCapture capture;
    {
        rtc::RTCEngine engine;
        EXPECT_EQ(engine.initWithChannelInfo("t", "app", "ch", 9, 5), nullptr);
        EXPECT_NE(engine.initWithChannelInfo("t", "app", "ch", 9, 7), nullptr);
        EXPECT_FALSE(engine.joinRoom());
    }
    // The facade's destructor reports the end of playback before it deletes the adapter.
    EXPECT_EQ(TestAdapter::callsOfLastDestroyed(),
              (std::vector<std::string>{"initWithChannelInfo", "reportStopPlay"}));
    rtc::RTCEngine engine;
    EXPECT_EQ(engine.initWithEngineInfo(nullptr, "app", "room", 9, 8), 1);
    EXPECT_EQ(engine.initWithEngineInfo("", "app", "room", 9, 3), 1);
    ASSERT_EQ(engine.initWithEngineInfo("", "app", "room", 9, 8), 0);
    EXPECT_TRUE(engine.joinRoom());
    EXPECT_EQ(adapterOf(engine)->calls(), (std::vector<std::string>{"initWithEngineInfo", "joinRoom"}));
    EXPECT_EQ(adapterOf(engine)->roomId(), "room");
}

TEST_F(FacadeInit, DestructorReportsTheEndOfPlaybackAfterAnnouncingTheDeletion) {
    const LogCapture capture;
    std::vector<std::string> linesAtStopPlay;
    TestAdapter::onStopPlay([&] { linesAtStopPlay = messagesOf("rtc::RTCEngine::~RTCEngine"); });
    {
        rtc::RTCEngine engine;
        ASSERT_EQ(engine.initWithEngineInfo("", "app", "room", 9, 1), 0);
    }
    TestAdapter::onStopPlay(nullptr);
    EXPECT_EQ(linesAtStopPlay,
              (std::vector<std::string>{"INFO start release engineImpl", "INFO start delete engineImpl"}));
}

TEST_F(FacadeInit, ParseTokenReadsWideNumbersAndWritesNothingOnFailure) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    unsigned long long room = 1;
    unsigned long long user = 2;
    EXPECT_TRUE(engine.parseToken(makeToken({{"room", 5000000000ULL}, {"user", 3}}).c_str(), room, user));
    EXPECT_EQ(room, 5000000000ULL);
    EXPECT_EQ(user, 3U);
    EXPECT_FALSE(engine.parseToken(makeToken({{"room", "100"}, {"user", 3}}).c_str(), room, user));
    EXPECT_FALSE(engine.parseToken(makeToken({{"room", 1}}).c_str(), room, user));
    EXPECT_FALSE(engine.parseToken(nullptr, room, user));
    EXPECT_FALSE(engine.parseToken("x", room, user));
    EXPECT_EQ(room, 5000000000ULL);
    EXPECT_EQ(messagesOf("rtc::RTCEngine::parseToken").back(), "WARN token is invalid");
}

class ChangeListener : public rtc::IRTCEngineEventHandler {
  public:
    std::function<void()> onChange;
    void onEngineChangeNotify() override { onChange(); }
};

json planConfig(const std::string& url, int intervalSeconds) {
    return {{"adaptAppId", "A1"},
            {"checkEngineEnable", true},
            {"checkEngineInterval", intervalSeconds},
            {"checkEngineSignKey", "sign-key-SECRET"},
            {"checkEngineUrl", url}};
}

TEST_F(FacadeInit, PlanCheckTellsTheHandlerWhichMayReleaseTheEngine) {
    const LogCapture capture;
    LoopbackServer plan;
    plan.respond(200, R"({"s":10000,"e":"ok","d":{"type":1}})");
    auto* engine = new rtc::RTCEngine;
    ChangeListener listener;
    std::promise<void> released;
    listener.onChange = [&] {
        delete engine;
        released.set_value();
    };
    engine->registerEventHandler(&listener);
    const std::string token = makeToken(payloadOf(8, planConfig(plan.url("/plan"), 1)));
    ASSERT_EQ(engine->initWithToken(token.c_str(), nullptr), 0);

    ASSERT_EQ(released.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    ASSERT_TRUE(plan.waitForRequests(1));
    const RecordedRequest request = plan.requests()[0];
    EXPECT_EQ(request.body, R"({"appId":"A1","planId":7})");
    const std::string signature = request.header("X-Auth-Sign");
    ASSERT_FALSE(signature.empty());
    for (const std::string& text : LogCapture::texts()) {
        EXPECT_EQ(text.find("sign-key-SECRET"), std::string::npos) << text;
        EXPECT_EQ(text.find(signature), std::string::npos) << text;
        EXPECT_EQ(text.find("vendor-credential-XYZ"), std::string::npos) << text;
        EXPECT_EQ(text.find(token), std::string::npos) << text;
    }
}

TEST_F(FacadeInit, PlanCheckTellsOnlyTheHandlerRegisteredWhenTheAnswerComes) {
    const LogCapture capture;
    LoopbackServer plan;
    plan.respond(200, R"({"s":10000,"d":{"type":1}})");
    std::atomic<int> replacedNotices{0};
    ChangeListener replaced;
    replaced.onChange = [&] { ++replacedNotices; };
    std::atomic<int> currentNotices{0};
    std::promise<void> told;
    ChangeListener current;
    current.onChange = [&] {
        if (currentNotices++ == 0) {
            told.set_value();
        }
    };
    rtc::RTCEngine engine;
    engine.registerEventHandler(&replaced);
    ASSERT_EQ(
        engine.initWithToken(makeToken(payloadOf(8, planConfig(plan.url("/plan"), 1))).c_str(), nullptr), 0);
    // Replaced before the first check, which comes one interval after the token.
    engine.registerEventHandler(&current);

    ASSERT_EQ(told.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    engine.registerEventHandler(nullptr);
    EXPECT_EQ(replacedNotices.load(), 0);
}

TEST_F(FacadeInit, RefusedTokenLeavesThePlanCheckOfTheLiveCall) {
    const LogCapture capture;
    LoopbackServer live;
    LoopbackServer refused;
    live.respond(200, R"({"s":10001})");
    rtc::RTCEngine engine;
    ASSERT_EQ(
        engine.initWithToken(makeToken(payloadOf(8, planConfig(live.url("/plan"), 1))).c_str(), nullptr), 0);
    ASSERT_EQ(
        engine.initWithToken(makeToken(payloadOf(1, planConfig(refused.url("/plan"), 1))).c_str(), nullptr),
        1088);

    ASSERT_TRUE(live.waitForRequests(2));
    EXPECT_TRUE(refused.requests().empty());
}

TEST_F(FacadeInit, PlanCheckComparesWithTheEngineTypeInUseWhenTheAnswerComes) {
    const LogCapture capture;
    LoopbackServer plan;
    plan.respond(200, R"({"s":10000,"d":{"type":1}})");
    std::atomic<int> notices{0};
    ChangeListener listener;
    listener.onChange = [&] { ++notices; };
    rtc::RTCEngine engine;
    // Armed while the retired type is chosen; the next token moves the facade to type 1 and leaves
    // the running check alone.
    ASSERT_EQ(
        engine.initWithToken(makeToken(payloadOf(3, planConfig(plan.url("/plan"), 1))).c_str(), nullptr), 1);
    ASSERT_EQ(engine.initWithToken(makeToken(payloadOf(1, {{"checkEngineEnable", false}})).c_str(), nullptr),
              0);
    engine.registerEventHandler(&listener);

    ASSERT_TRUE(plan.waitForRequests(3));
    EXPECT_EQ(notices.load(), 0);
}

}  // namespace
}  // namespace corvane::test
