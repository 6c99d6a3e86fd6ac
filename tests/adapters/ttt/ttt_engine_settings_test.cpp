// The configuration and logging operations of the adapter of engine type 7, and its switches that
// go straight to the vendor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapters/ttt/ttt_fixture.h"

namespace corvane::test {
namespace {

class TTTSettings : public TTTTest {
  protected:
    void SetUp() override {
        TTTTest::SetUp();
        initEngine();
    }
};

TEST_F(TTTSettings, SetConfigReadsItsTextAndAppliesNothing) {
    struct Case {
        const char* text;
        const char* line;
    };
    const std::vector<Case> cases = {
        {R"({"func.setSignalTimeout":5000})", R"(INFO param = {"func.setSignalTimeout":5000})"},
        {"{}", "INFO param = {}"},
        {"not json", "INFO param = not json"},
        {R"({"func.setSignalTimeout":"soon"})", R"(INFO param = {"func.setSignalTimeout":"soon"})"},
        {nullptr, "INFO param point= null"},
    };
    const std::size_t vendorCallsBefore = vendorCallNames().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(m_engine->setConfig(c.text), -1);
        EXPECT_EQ(messagesOf("setConfig").back(), c.line);
    }
    EXPECT_EQ(vendorCallNames().size(), vendorCallsBefore);
}

TEST_F(TTTSettings, TheLogFilterBecomesTheVendorLinesFileThreshold) {
    EXPECT_EQ(m_engine->vendorLogFileThreshold(), 1);
    EXPECT_EQ(m_engine->setLogFilter(3), 0);
    EXPECT_EQ(m_engine->vendorLogFileThreshold(), 3);
    EXPECT_EQ(messagesOf("setLogFilter"), std::vector<std::string>{"INFO TTTEngine::setLogFilter filter= 3"});
    // Compared signed: a filter past the int range lets every line in.
    EXPECT_EQ(m_engine->setLogFilter(0xffffffffU), 0);
    EXPECT_LT(m_engine->vendorLogFileThreshold(), 0);
}

TEST_F(TTTSettings, LogFileOperationsReportTheWritersAnswer) {
    EXPECT_EQ(m_engine->setLogFile(nullptr), -1);
    EXPECT_EQ(messagesOf("setLogFile"),
              std::vector<std::string>{"INFO TTTEngine::setLogFile filePath=  iRet=-1"});
    EXPECT_EQ(m_engine->setLogFileSize(1024), 0);
    EXPECT_EQ(messagesOf("setLogFileSize"),
              std::vector<std::string>{"INFO TTTEngine::setLogFileSize fileSizeInKBytes= 1024 iRet=0"});
    EXPECT_TRUE(m_engine->setLogFileConfig(nullptr, 7));
}

TEST_F(TTTSettings, TheCallIdIsEmptyBeforeAnyJoin) {
    EXPECT_STREQ(m_engine->getChannelCallId(), "");
    m_engine->setCallId("call-1");
    EXPECT_STREQ(m_engine->getChannelCallId(), "call-1");
}

TEST_F(TTTSettings, VendorSwitchesForwardTheirArgumentsAndAnswer) {
    sim::control::force("enableLoopbackRecording", -4);
    EXPECT_EQ(m_engine->enableLoopbackRecording(true, nullptr), -4);
    EXPECT_EQ(m_engine->enablePlayoutBlackNameDevice(true), 0);
    sim::control::force("enableRecordingDeviceBlacklist", -6);
    EXPECT_EQ(m_engine->enableRecordingBlackNameDevice(false), -6);

    EXPECT_NE(vendorCalls("enableLoopbackRecording").at(0).args.find("enabled=true, deviceName="),
              std::string::npos);
    EXPECT_NE(vendorCalls("enablePlaybackDeviceBlacklist").at(0).args.find("enabled=true"),
              std::string::npos);
    EXPECT_EQ(messagesOf("enableLoopbackRecording"), std::vector<std::string>{"INFO enabled=1"});
}

}  // namespace
}  // namespace corvane::test
