// The adapter of engine type 1: its initialisation paths, the vendor set-up they share, and what
// its destruction does to the vendor engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "adapters/agora/agora_channel_manager.h"
#include "adapters/agora/agora_fixture.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

using ::testing::ElementsAre;

// A value that none of the table's paths passes to its callback (they pass 0, 1 or 7), so an
// untouched g_callbackCode can be told from a reported success.
constexpr int kNoCallback = -100;
constexpr const char* kInitMethod = "rtc::AgoraRtcEngine::init";

// The callback of the token paths writes here; it is a plain function pointer.
int g_callbackCode = kNoCallback;
void recordCallback(int code) { g_callbackCode = code; }

// Holds a vendor join token as well as an app id. NoLineCarriesAToken searches the log for that
// same text, so the two must stay equal.
std::string engineToken(const std::string& roomId) {
    return makeToken({{"type", 1},
                      {"roomStr", roomId},
                      {"user", 77},
                      {"attachAppid", "token-app"},
                      {"attachToken", "vendor-join-token"}});
}

// Carries no attachToken, unlike engineToken(); the "channel token" row still expects a channel
// from it.
std::string channelToken() {
    return makeToken({{"type", 1}, {"roomStr", "side-1"}, {"user", 78}, {"attachAppid", "token-app"}});
}

// The vendor calls so far whose names are among `names`, in order; the other subjects of the
// adapter (device managers, media settings) make calls of their own in between.
std::vector<std::string> callsAmong(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const sim::control::Call& call : sim::control::calls()) {
        // `names` only answers whether a call is wanted, so a name listed four times there still
        // gives one entry for a call. Comparing the result with the same list therefore also
        // checks how often a call was made: a fifth setParameters would break the equality.
        if (std::find(names.begin(), names.end(), call.name) != names.end()) {
            found.push_back(call.name);
        }
    }
    return found;
}

// The message must match in full, and one matching line under `method` is enough. Other lines of
// that method do not disturb the answer.
bool logged(const std::string& method, const std::string& message) {
    const std::vector<LogLine> lines = LogCapture::linesOf(method);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.message == message; });
}

class AgoraLifecycle : public AgoraTest {
  protected:
    // Every row starts from an adapter that was never initialised.
    void SetUp() override { makeEngine(); }
};

// One row of the initialisation table: `run` takes one path, and the remaining fields say what
// must be seen afterwards. A `result` of 0 also means that the vendor set-up must have run to its
// end.
struct InitCase {
    const char* name;
    const char* forcedFailure;  // a vendor call that fails once, or null
    // The adapter comes in as an argument because the loop makes a new one for each row; a
    // reference captured while the table was built would point at the adapter before it.
    std::function<int(rtc::AgoraRtcEngine&)> run;
    int result;
    int callback;  // kNoCallback for the paths without one
    const char* method;
    const char* errorLine;  // null on success
};

// The channel paths answer 0 for a channel and -1 for none.
int channelOutcome(rtc::IRTCChannel* channel) { return channel != nullptr ? 0 : -1; }

// The fields that no row varies are filled in here. Since init() takes a pointer, the rows hold
// the returned record in a named local for the length of the call.
rtc::RTCEngineParam param(long uid, int engineType, const char* appId) {
    return {
        .roomId = "4711", .uid = uid, .engineType = engineType, .appId = appId, .planId = "12", .token = "t"};
}

// Runs each row on a new adapter and compares the return value, the code given to the callback,
// the logged error and whether the vendor set-up was completed. The explicit paths report through
// their return value alone, while the token paths must also tell their callback.
TEST_F(AgoraLifecycle, InitialisationPathsAnswerAsTheirTableSays) {
    // Both tokens are declared before the table because its lambdas capture them by reference and
    // take c_str() from them when they run.
    const std::string token = engineToken("room-a");
    const std::string side = channelToken();
    const std::vector<InitCase> cases = {
        {"init of another engine type", nullptr,
         [](auto& e) {
             // The record is otherwise complete, so the answer 7 comes from the engine type.
             // Missing fields give 1 on this path, but 7 on the engine info path.
             const auto p = param(5, 8, "app");
             return e.init(&p);
         },
         7, kNoCallback, kInitMethod, "engineType is invalid."},
        {"init without a record", nullptr, [](auto& e) { return e.init(nullptr); }, 1, kNoCallback,
         kInitMethod, "param is invalid."},
        {"init without a user", nullptr,
         [](auto& e) {
             // A user id of 0 counts as no user, although the room and the app id are there.
             const auto p = param(0, 1, "app");
             return e.init(&p);
         },
         1, kNoCallback, kInitMethod, "param is invalid."},
        {"init without an app id", nullptr,
         [](auto& e) {
             // An empty app id is refused just as a missing record is. An empty token, by
             // contrast, is accepted by the engine info path further down.
             const auto p = param(5, 1, "");
             return e.init(&p);
         },
         1, kNoCallback, kInitMethod, "param is invalid."},
        {"init", nullptr,
         [](auto& e) {
             const auto p = param(5, 1, "app");
             return e.init(&p);
         },
         0, kNoCallback, kInitMethod, nullptr},
        {"init refused by the vendor", "initialize",
         [](auto& e) {
             // The same record as in the row before; only the forced vendor failure differs. The
             // vendor answers -7, yet the caller gets 1, so the vendor's own code is not passed
             // through.
             const auto p = param(5, 1, "app");
             return e.init(&p);
         },
         1, kNoCallback, kInitMethod, "init failed!"},
        {"engine info of another type", nullptr,
         [](auto& e) { return e.initWithEngineInfo("t", "app", "r", 5, 8); }, 7, kNoCallback,
         "rtc::AgoraRtcEngine::initWithEngineInfo", "engineType is invalid."},
        {"engine info without a token", nullptr,
         [](auto& e) { return e.initWithEngineInfo(nullptr, "app", "r", 5, 1); }, 7, kNoCallback,
         "rtc::AgoraRtcEngine::initWithEngineInfo", "Token is invalid."},
        {"engine info without an app id", nullptr,
         [](auto& e) { return e.initWithEngineInfo("t", "", "r", 5, 1); }, 7, kNoCallback,
         "rtc::AgoraRtcEngine::initWithEngineInfo", "Token is invalid."},
        {"engine info with an empty token", nullptr,
         [](auto& e) { return e.initWithEngineInfo("", "app", "r", 5, 1); }, 0, kNoCallback,
         "rtc::AgoraRtcEngine::initWithEngineInfo", nullptr},
        {"engine info refused by the vendor", "initialize",
         [](auto& e) { return e.initWithEngineInfo("t", "app", "r", 5, 1); }, 1, kNoCallback,
         "rtc::AgoraRtcEngine::initWithEngineInfo", "init failed!"},
        {"token that does not decode", nullptr,
         [](auto& e) { return e.initWithToken("not.a.token", recordCallback); }, 7, 7,
         "rtc::AgoraRtcEngine::initWithToken", "Token is invalid."},
        {"token", nullptr, [&](auto& e) { return e.initWithToken(token.c_str(), recordCallback); }, 0, 0,
         "rtc::AgoraRtcEngine::initWithToken", nullptr},
        {"token refused by the vendor", "initialize",
         [&](auto& e) { return e.initWithToken(token.c_str(), recordCallback); }, 1, 1,
         "rtc::AgoraRtcEngine::initWithToken", "init failed!"},
        {"channel token that does not decode", nullptr,
         [this](auto& e) { return channelOutcome(keep(e.initChannelToken("x.y.z", recordCallback))); }, -1, 7,
         "rtc::AgoraRtcEngine::initChannelToken", "Token is invalid."},
        {"channel token", nullptr,
         [&, this](auto& e) {
             return channelOutcome(keep(e.initChannelToken(side.c_str(), recordCallback)));
         },
         0, 0, "rtc::AgoraRtcEngine::initChannelToken", nullptr},
        {"channel token refused by the vendor", "initialize",
         [&, this](auto& e) {
             // A refused channel shows in two places: the caller gets no channel, which
             // channelOutcome() turns into -1, and the callback gets 1.
             return channelOutcome(keep(e.initChannelToken(side.c_str(), recordCallback)));
         },
         -1, 1, "rtc::AgoraRtcEngine::initChannelToken", "init agora engine error"},
        {"channel info of another type", nullptr,
         [this](auto& e) { return channelOutcome(keep(e.initWithChannelInfo("t", "app", "c", 5, 7))); }, -1,
         kNoCallback, "rtc::AgoraRtcEngine::initWithChannelInfo", "engineType is invalid."},
        {"channel info without an app id", nullptr,
         [this](auto& e) { return channelOutcome(keep(e.initWithChannelInfo("t", nullptr, "c", 5, 1))); }, -1,
         kNoCallback, "rtc::AgoraRtcEngine::initWithChannelInfo", "Token is invalid."},
        {"channel info", nullptr,
         [this](auto& e) { return channelOutcome(keep(e.initWithChannelInfo("t", "app", "c", 5, 1))); }, 0,
         kNoCallback, "rtc::AgoraRtcEngine::initWithChannelInfo", nullptr},
        {"channel info refused by the vendor", "initialize",
         [this](auto& e) { return channelOutcome(keep(e.initWithChannelInfo("t", "app", "c", 5, 1))); }, -1,
         kNoCallback, "rtc::AgoraRtcEngine::initWithChannelInfo", "init agora engine error"},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows may not share an adapter: once initialised, it takes a new identity without calling
        // the vendor's initialize again, and a later forced failure would then never be met.
        makeEngine();
        // Several rows expect the same text under the same method, such as "param is invalid."
        // three times under init. Without clearing, the first row's line would satisfy the later
        // ones.
        LogCapture::clear();
        g_callbackCode = kNoCallback;
        // Forced after makeEngine() and right before the path runs, so that the single failure
        // falls to the row's own initialize call.
        if (c.forcedFailure != nullptr) {
            sim::control::force(c.forcedFailure, -7);
        }
        EXPECT_EQ(c.run(*m_engine), c.result);
        EXPECT_EQ(g_callbackCode, c.callback);
        if (c.errorLine != nullptr) {
            EXPECT_TRUE(logged(c.method, c.errorLine));
        }
        const bool initialised = c.result == 0;
        // Registering the audio frame observer is the last step of the set-up order tested below.
        // One call therefore means that the set-up got to its end, and none that it stopped
        // earlier.
        EXPECT_EQ(vendorCalls("IMediaEngine::registerAudioFrameObserver").size(), initialised ? 1U : 0U);
    }
}

// Checks the order of the vendor calls first and then their arguments, for an adapter that is
// given no token.
TEST_F(AgoraLifecycle, InitialisationSetsUpTheVendorInItsOrder) {
    ASSERT_EQ(m_engine->initWithEngineInfo("", kAppId, kRoomId, kUserId, kEngineType), 0);

    // This list serves as filter and as expectation. A vendor call with a name that is not in it
    // goes unnoticed, so a new set-up step has to be added here to be covered.
    const std::vector<std::string> expected = {"setVideoEncoderConfiguration",
                                               "getVersion",
                                               "initialize",
                                               "setChannelProfile",
                                               "setLogFilter",
                                               "setLogFileSize",
                                               "enableVideo",
                                               "IRtcEngineParameter::setParameters",
                                               "IRtcEngineParameter::setParameters",
                                               "IRtcEngineParameter::setParameters",
                                               "IRtcEngineParameter::setParameters",
                                               "enableDualStreamMode",
                                               "enableAudioVolumeIndication",
                                               "IMediaEngine::registerVideoFrameObserver",
                                               "IMediaEngine::registerVideoEncodedFrameObserver",
                                               "IMediaEngine::registerAudioFrameObserver"};
    EXPECT_EQ(callsAmong(expected), expected);
    // No log file is set in either way: setLogFile is not called, and initialize gets an empty
    // logFile.
    EXPECT_TRUE(vendorCalls("setLogFile").empty());
    EXPECT_EQ(vendorCalls("setVideoEncoderConfiguration")[0].args,
              "width=320, height=240, frameRate=10, bitrate=200, orientationMode=1");
    EXPECT_EQ(vendorCalls("initialize")[0].args,
              "appId=agora-test-app, eventHandler=true, areaCode=-1, logFile=");
    EXPECT_EQ(vendorCalls("setChannelProfile")[0].args, "profile=1");
    EXPECT_EQ(vendorCalls("setLogFilter")[0].args, "filter=15");
    EXPECT_EQ(vendorCalls("setLogFileSize")[0].args, "fileSizeInKBytes=0");
    EXPECT_EQ(vendorCalls("enableDualStreamMode")[0].args, "enabled=false");
    std::vector<std::string> parameters;
    for (const sim::control::Call& call : vendorCalls("IRtcEngineParameter::setParameters")) {
        parameters.push_back(call.args);
    }
    // The four parameters are compared as whole strings and in their order; a change of spacing
    // inside the JSON fails as well.
    EXPECT_THAT(parameters, ElementsAre(R"(parameters={"che.video.freestyle_customer":true})",
                                        R"(parameters={"che.video.prefer_frame_rate":true})",
                                        R"(parameters={"rtc.video.prefer_frame_rate":true})",
                                        R"(parameters={"che.video.mobile_1080p":true})"));
    EXPECT_STREQ(m_engine->getSdkVersion(), "3.7.200");
    EXPECT_NE(m_engine->getPlayoutManager(), nullptr);
    EXPECT_NE(m_engine->getMicManager(), nullptr);
    // The same initialisation that makes the playout and microphone managers leaves this one null,
    // so callers have to check it.
    EXPECT_EQ(m_engine->getVideoDeviceManager(), nullptr);
}

TEST_F(AgoraLifecycle, ASecondPathTakesTheNewIdentityWithoutInitialisingAgain) {
    ASSERT_EQ(m_engine->initWithToken(engineToken("room-a").c_str(), recordCallback), 0);
    // Put back between the two calls; otherwise the 0 of the first would pass for the answer of
    // the second.
    g_callbackCode = kNoCallback;

    EXPECT_EQ(m_engine->initWithToken(engineToken("room-b").c_str(), recordCallback), 0);

    EXPECT_EQ(g_callbackCode, 0);
    EXPECT_EQ(m_engine->roomId(), "room-b");
    // Counts over both calls: the second one changed the room from room-a to room-b but did not
    // reach the vendor's initialize.
    EXPECT_EQ(vendorCalls("initialize").size(), 1U);
    // The line is logged under init although the caller used initWithToken. The text is compared
    // letter by letter, so it has to stay equal to what the adapter writes.
    EXPECT_TRUE(logged("rtc::AgoraRtcEngine::init", "has init agora enine"));
}

TEST_F(AgoraLifecycle, ARetryAfterAFailedInitialisationKeepsTheManagersItMade) {
    // Without a media engine initialisation stops after the managers were made.
    sim::control::force("queryInterface", -20, sim::control::Times::Always);
    // The failure is forced for every queryInterface call, so it holds until the reset below,
    // however often the adapter asks.
    ASSERT_EQ(m_engine->initWithEngineInfo("", kAppId, kRoomId, kUserId, kEngineType), 1);
    EXPECT_TRUE(logged("rtc::AgoraRtcEngine::init", "m_mediaEngine.queryInterface error"));
    rtc::IPlayoutManager* playout = m_engine->getPlayoutManager();
    rtc::IMicManager* microphone = m_engine->getMicManager();
    // Lifts the forced failure and also drops the recorded calls, so the one initialize counted
    // below belongs to the retry.
    sim::control::reset();

    ASSERT_EQ(m_engine->initWithEngineInfo("", kAppId, kRoomId, kUserId, kEngineType), 0);

    EXPECT_EQ(vendorCalls("initialize").size(), 1U);
    // Compares addresses: an application may have kept the pointers it got after the failed
    // attempt, and they must still be the adapter's managers after the retry.
    EXPECT_EQ(m_engine->getPlayoutManager(), playout);
    EXPECT_EQ(m_engine->getMicManager(), microphone);
}

// Follows one record from init() through the stored state to the vendor's joinChannel: roomId
// becomes channelId, and the token given by the caller is the one that joins.
TEST_F(AgoraLifecycle, ExplicitIdentityIsStoredAndItsTokenJoins) {
    const rtc::RTCEngineParam record = {
        .roomId = "r-9", .uid = 9, .engineType = 1, .appId = "app-9", .planId = "31x", .token = "vendor-9"};
    ASSERT_EQ(m_engine->init(&record), 0);

    const rtc::token::TokenState state = m_engine->tokenState();
    EXPECT_EQ(state.roomId, "r-9");
    EXPECT_EQ(state.myUserId, 9U);
    EXPECT_EQ(state.appId, "app-9");
    // The plan id arrives as text, and its leading digits count: "31x" is stored as 31.
    EXPECT_EQ(state.planId, 31U);
    EXPECT_EQ(state.realToken, "vendor-9");
    m_engine->joinRoom();
    EXPECT_EQ(
        vendorCalls("joinChannel")[0].args,
        R"(token=vendor-9, channelId=r-9, info={"owner":true,"width":320,"height":240,"bitrate":350}, uid=9)");
}

// The filter for the destructor's calls. It has to name stopPreview and leaveChannel even for the
// rows that do not expect them, or an unwanted leave would be filtered out and pass unseen.
const std::vector<std::string> kEndingCalls = {"unregisterEventHandler",
                                               "IMediaEngine::registerVideoFrameObserver",
                                               "IMediaEngine::registerVideoEncodedFrameObserver",
                                               "IMediaEngine::registerAudioFrameObserver",
                                               "disableAudio",
                                               "disableVideo",
                                               "stopPreview",
                                               "leaveChannel",
                                               "release"};

// `before` brings an initialised adapter into the state in which it is destroyed; `leaves` says
// whether the destructor then has to stop the preview and leave the channel itself.
struct Destruction {
    const char* name;
    std::function<void(rtc::AgoraRtcEngine&)> before;
    bool leaves;
};

TEST_F(AgoraLifecycle, DestructionLeavesOnlyARoomStillJoinedAndReleasesTheVendorLast) {
    const std::vector<Destruction> cases = {
        {"never joined", [](auto&) {}, false},
        {"joined", [](auto& e) { e.joinRoom(); }, true},
        {"joined and left", [](auto& e) { e.joinRoom(), e.leaveRoom(); }, false},
    };
    for (const Destruction& c : cases) {
        SCOPED_TRACE(c.name);
        makeEngine();
        ASSERT_EQ(m_engine->initWithEngineInfo("", kAppId, kRoomId, kUserId, kEngineType), 0);
        c.before(*m_engine);
        // Drops the calls made by initialisation, joining and leaving, so that what is compared
        // below comes from the destructor alone.
        sim::control::reset();

        // Destroys the adapter; the checks below work on the simulation, which keeps its record of
        // calls.
        m_engine.reset();

        std::vector<std::string> expected = {"unregisterEventHandler",
                                             "IMediaEngine::registerVideoFrameObserver",
                                             "IMediaEngine::registerVideoEncodedFrameObserver",
                                             "IMediaEngine::registerAudioFrameObserver",
                                             "disableAudio",
                                             "disableVideo"};
        // These two belong between disableVideo and release, which is why the expected list is
        // built in this order.
        if (c.leaves) {
            expected.insert(expected.end(), {"stopPreview", "leaveChannel"});
        }
        expected.push_back("release");
        EXPECT_EQ(callsAmong(kEndingCalls), expected);
        // The vendor uses one function for setting and removing an observer. The name alone would
        // not show which was meant; "observer=false" shows that none was passed.
        EXPECT_EQ(vendorCalls("IMediaEngine::registerAudioFrameObserver")[0].args, "observer=false");
        EXPECT_TRUE(sim::control::engines().empty());
    }
}

TEST_F(AgoraLifecycle, ChannelsMayOutliveTheirAdapterOrGoBeforeIt) {
    ASSERT_NE(keep(m_engine->initWithChannelInfo("t", kAppId, "side-a", kUserId, kEngineType)), nullptr);
    // Not handed to keep(), because the test deletes this channel itself before the adapter goes.
    auto* early = m_engine->initWithChannelInfo("t", kAppId, "side-b", kUserId, kEngineType);
    ASSERT_NE(early, nullptr);
    EXPECT_NE(early, m_channels.front().get());

    // What a channel's destructor does: it tells its adapter before it goes.
    m_engine->forgetChannel(static_cast<rtc::AgoraChannelManager*>(early));
    delete early;
    // The channel side-a is still held by the fixture here; even so, no vendor engine may be left
    // once the adapter is gone.
    m_engine.reset();
    EXPECT_TRUE(sim::control::engines().empty());
}

TEST_F(AgoraLifecycle, ConfigGoesToTheVendorAsAPrivateParameter) {
    ASSERT_EQ(m_engine->initWithEngineInfo("", kAppId, kRoomId, kUserId, kEngineType), 0);

    EXPECT_EQ(m_engine->setConfig(R"({"a":1})"), 0);
    // Initialisation has already sent four parameters of its own, so the last call is the one to
    // look at.
    EXPECT_EQ(vendorCalls("IRtcEngineParameter::setParameters").back().args, R"(parameters={"a":1})");
    // Null is answered with -1 and logged as "(null)".
    EXPECT_EQ(m_engine->setConfig(nullptr), -1);
    EXPECT_TRUE(logged("rtc::AgoraRtcEngine::setConfig", "config:(null), ret:-1"));
}

// Sends both secrets, the encoded token and the vendor token inside it, through the paths that
// take them, then searches the captured log for either. A new method that takes a token should be
// called here too.
TEST_F(AgoraLifecycle, NoLineCarriesAToken) {
    const std::string token = engineToken("room-a");
    // The callback is optional: with null the path still answers 0.
    ASSERT_EQ(m_engine->initWithToken(token.c_str(), nullptr), 0);
    m_engine->joinRoom();
    m_engine->switchRoomWithToken(token.c_str());
    m_engine->joinRoomWithRealToken("vendor-join-token", "room-b", 5);
    keep(m_engine->initChannelToken(token.c_str(), nullptr));
    keep(m_engine->initWithChannelInfo("vendor-join-token", kAppId, "side-c", kUserId, kEngineType));
    for (const std::string& text : LogCapture::texts()) {
        EXPECT_EQ(text.find(token), std::string::npos) << text;
        EXPECT_EQ(text.find("vendor-join-token"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace corvane::test
