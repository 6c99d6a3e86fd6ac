#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agora_messages_fixture.h"

namespace corvane::test {
namespace {

class AgoraEngineInspect : public AgoraMessagesTest {
  protected:
    const int rates[2] = {5, 6};
    const int types[2] = {1, 2};
};

TEST_F(AgoraEngineInspect, WithoutReportImageTheVendorInspects) {
    EXPECT_EQ(engine->enableContentInspect(true, 3, "{\"k\":1}", rates, types, 2), 0);
    const auto parameters = callsNamed("IRtcEngineParameter::setParameters");
    ASSERT_FALSE(parameters.empty());
    EXPECT_EQ(parameters.back().args, "parameters={\"rtc.video.content_inspect_interval_sec\":3}");
    const auto switches = callsNamed("enableContentInspect");
    ASSERT_EQ(switches.size(), 1U);
    EXPECT_EQ(switches[0].args, "enabled=true, extraInfo={\"k\":1}, moduleCount=2");
    EXPECT_TRUE(callsNamed("takeSnapshot").empty());

    // Switching off needs no module.
    EXPECT_EQ(engine->enableContentInspect(false, 3, nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(callsNamed("enableContentInspect").back().args, "enabled=false, extraInfo=, moduleCount=0");
}

TEST_F(AgoraEngineInspect, ModuleCountsTheVendorCannotHoldAreRefused) {
    const std::vector<int> many(33, 1);
    EXPECT_EQ(engine->enableContentInspect(true, 3, "", many.data(), many.data(), 33), -1);
    EXPECT_EQ(engine->enableContentInspect(true, 3, "", rates, types, 0), -1);
    EXPECT_EQ(engine->enableContentInspect(true, 3, "", nullptr, nullptr, 2), -1);
    EXPECT_EQ(engine->enableContentInspect(false, 3, "", rates, types, -1), -1);
    EXPECT_TRUE(callsNamed("enableContentInspect").empty());
    EXPECT_EQ(engine->enableContentInspect(true, 3, "", many.data(), many.data(), 32), 0);
}

TEST_F(AgoraEngineInspect, WithReportImageSnapshotsStartAtOnceAndTheReportThreadRuns) {
    engine->updateTokenState([](rtc::token::TokenState& state) { state.isReportImage = true; });
    EXPECT_EQ(engine->enableContentInspect(true, 0, "{}", rates, types, 1), 0);
    ASSERT_TRUE(waitUntil([] { return !callsNamed("takeSnapshot").empty(); }));
    const auto snapshot = callsNamed("takeSnapshot").front();
    EXPECT_EQ(snapshot.args, "channel=0, uid=0, filePath=" + m_data / "Kestova/picture_1.jpg");
    EXPECT_TRUE(engine->reportThreadRunning());
    EXPECT_TRUE(callsNamed("enableContentInspect").empty());

    EXPECT_EQ(engine->enableContentInspect(false, 0, nullptr, nullptr, nullptr, 0), 0);
    EXPECT_FALSE(engine->reportThreadRunning());
}

}  // namespace
}  // namespace corvane::test
