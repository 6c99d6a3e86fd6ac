// Content inspection, the capture size and the live mode of the adapter of engine type 7.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "adapters/ttt/ttt_fixture.h"
#include "adapters/ttt/ttt_live_mode.h"
#include "diagnostics/system/system_info.h"

namespace corvane::test {
namespace {

// The calls below pass both arrays with one count of 2. The vendor's recorded arguments show the
// modules as 11;22 and never the types.
const int kModules[] = {11, 22};
const int kTypes[] = {1, 2};

// Polls the recorded calls, since a call made on another thread may not be recorded yet when the
// enabling method returns. Any earlier call of the same name satisfies it too, so it suits only a
// name that the test has not caused before. After five seconds it gives up and answers false.
bool waitForCall(const std::string& name) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const sim::control::Call& call : sim::control::calls()) {
            if (call.name == name) {
                return true;
            }
        }
        std::this_thread::yield();
    }
    return false;
}

class TTTInspect : public TTTTest {
  protected:
    void SetUp() override {
        TTTTest::SetUp();
        initEngine();
    }
};

// A count of 0 is refused when enabling, a negative one even when disabling; the tests below show
// a disable with count 0 accepted. Both log lines come before the check, so a refused call still
// leaves its interval and count in the log.
TEST_F(TTTInspect, EnablingWithoutModulesIsRefusedAfterItsTwoLines) {
    EXPECT_EQ(m_engine->enableContentInspect(true, 3, "{}", kModules, kTypes, 0), -1);
    EXPECT_EQ(m_engine->enableContentInspect(false, 3, "{}", kModules, kTypes, -1), -1);
    EXPECT_EQ(messagesOf("enableContentInspect"),
              (std::vector<std::string>{"INFO enableContentInspect 1 iTimeInterval=3", "INFO count=0",
                                        "INFO enableContentInspect 0 iTimeInterval=3", "INFO count=-1"}));
    EXPECT_TRUE(vendorCalls("enableContentInspect").empty());
}

TEST_F(TTTInspect, WithoutImageReportsTheVendorsInspectionIsSwitchedAndConfigured) {
    EXPECT_EQ(m_engine->enableContentInspect(true, 3, "{\"k\":1}", kModules, kTypes, 2), 0);
    // The interval is given in seconds and handed on in milliseconds: 3 becomes 3000.
    EXPECT_EQ(vendorCalls("enableContentInspect").at(0).args, "enabled=true, intervalMs=3000");
    EXPECT_EQ(vendorCalls("configContentInspect").at(0).args,
              "extraInfo={\"k\":1}, modules=11;22, moduleCount=2");

    // The switch succeeds here and the configuration fails, so the caller gets the second step's
    // code. Null extra info does not stop the configuration from being sent.
    sim::control::force("configContentInspect", -4);
    EXPECT_EQ(m_engine->enableContentInspect(true, 3, nullptr, kModules, kTypes, 2), -4);
    EXPECT_EQ(vendorCalls("configContentInspect").size(), 2U);

    // A refused switch ends the call before the configuration, which keeps its count at 2: one
    // from the first enabling, one from the run that gave -4.
    sim::control::force("enableContentInspect", -6);
    EXPECT_EQ(m_engine->enableContentInspect(true, 3, "", kModules, kTypes, 2), -6);
    EXPECT_EQ(messagesOf("enableContentInspect").back(), "INFO enableContentInspect ret =-6");
    EXPECT_EQ(m_engine->enableContentInspect(false, 3, "", nullptr, nullptr, 0), 0);
    EXPECT_EQ(vendorCalls("enableContentInspect").back().args, "enabled=false, intervalMs=3000");
    EXPECT_EQ(vendorCalls("configContentInspect").size(), 2U)
        << "neither a refused switch nor a disable configures";
}

TEST_F(TTTInspect, WithImageReportsSnapshotsAreAskedForAtOnceAndTheReportThreadRuns) {
    // The flag picks the path, so it has to be set before the enabling call: with it the vendor's
    // own inspection stays untouched.
    m_engine->updateTokenState([](rtc::token::TokenState& state) { state.isReportImage = true; });
    EXPECT_EQ(m_engine->enableContentInspect(true, 0, "{}", kModules, kTypes, 2), 0);
    EXPECT_TRUE(waitForCall("takePreEncodeSnapshot"));
    EXPECT_TRUE(m_engine->reportThreadRunning());
    EXPECT_TRUE(vendorCalls("enableContentInspect").empty());

    EXPECT_EQ(m_engine->enableContentInspect(false, 0, nullptr, nullptr, nullptr, 0), 0);
    // Checked without waiting, so the disable must have the thread reported as stopped by the time
    // it returns.
    EXPECT_FALSE(m_engine->reportThreadRunning());
    EXPECT_TRUE(vendorCalls("enableContentInspect").empty());
}

TEST_F(TTTInspect, AnUnchangedCaptureSizeIsNotSentAgain) {
    // Initialising may already have sent configurations, so the test counts from here instead of
    // from zero.
    const std::size_t before = vendorCalls("setVideoEncoderConfiguration").size();
    m_engine->setCaptureResolution(1280, 720);
    m_engine->setCaptureResolution(1280, 720);
    const std::vector<sim::control::Call> sent = vendorCalls("setVideoEncoderConfiguration");
    ASSERT_EQ(sent.size(), before + 1);
    // Only the capture size changes; the encoded size keeps its 320 x 240 from construction.
    EXPECT_NE(sent.back().args.find("width=320, height=240, captureWidth=1280, captureHeight=720"),
              std::string::npos)
        << sent.back().args;
    EXPECT_EQ(messagesOf("setCaptureResolution"),
              (std::vector<std::string>{"INFO set capture resolution: w = 1280, h = 720, ret=0",
                                        "INFO w :1280, h: 720, width: 1280, height: 720"}));
}

TEST_F(TTTInspect, TheLiveModeGoesAsOneCompactJsonTextWithItsKeysInOrder) {
    m_engine->updateTokenState([](rtc::token::TokenState& state) { state.planId = 42; });
    EXPECT_EQ(m_engine->setLiveMode(2), 0);
    const std::string args = vendorCalls("setParameters").back().args;
    ASSERT_EQ(args.rfind("json=", 0), 0U);
    const std::string text = args.substr(5);
    // nlohmann::json keeps object keys sorted and dump() adds no spaces, so equality with this
    // text proves order and compactness together. The plan id 42 is expected as a string, the live
    // mode as a number.
    const nlohmann::json expected = {{"devicemodel", getDeviceText()},
                                     {"livemode", 2},
                                     {"osversion", getWindowsVersionName()},
                                     {"planid", "42"}};
    EXPECT_EQ(text, expected.dump());
    EXPECT_LT(text.find("\"devicemodel\""), text.find("\"livemode\""));
    EXPECT_LT(text.find("\"osversion\""), text.find("\"planid\""));
    EXPECT_EQ(messagesOf("setLiveMode").back(), "INFO liveMode=2") << "and no ERROR line after it";
}

TEST(TTTLiveMode, ADeviceModelThatIsNoUtf8GoesAsBase64) {
    const rtc::ttt::LiveModeText plain = rtc::ttt::liveModeParameters(1, 7, "Windows 10", "Acme Box");
    EXPECT_EQ(plain.json, R"({"devicemodel":"Acme Box","livemode":1,"osversion":"Windows 10","planid":"7"})");
    EXPECT_TRUE(plain.error.empty());

    // The byte 0xff cannot occur in UTF-8, so the whole model text is encoded: ff fe 4d gives
    // "//5N", "ode" gives "b2Rl" and the last "l" gives "bA==". The JSON stays usable while the
    // error text tells the caller of the replacement.
    const rtc::ttt::LiveModeText odd = rtc::ttt::liveModeParameters(1, 7, "Windows 10", "\xff\xfeModel");
    EXPECT_EQ(odd.json,
              R"({"devicemodel":"//5Nb2RlbA==","livemode":1,"osversion":"Windows 10","planid":"7"})");
    EXPECT_FALSE(odd.error.empty());
}

TEST(TTTLiveMode, Base64FollowsTheStandardAlphabetAndPadding) {
    struct Case {
        std::string bytes;
        const char* text;
    };
    // The lengths 0 to 6 cover each remainder of three, hence no, one or two padding signs. The
    // bytes fb ff split into the values 62, 63 and 60, which reach the two signs outside letters
    // and digits: "+/8=".
    for (const Case& c :
         {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
          Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}, Case{"\xfb\xff", "+/8="}}) {
        EXPECT_EQ(
            rtc::ttt::base64Encode(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
            c.text);
    }
}

}  // namespace
}  // namespace corvane::test
