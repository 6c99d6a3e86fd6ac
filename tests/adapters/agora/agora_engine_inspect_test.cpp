#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agora_messages_fixture.h"
#include "support/loopback_server.h"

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

// One upload slot, on the loopback host that the authorisation request went to.
constexpr const char* kGrant = R"({"code":0,"content":{"method":"POST","host":"127.0.0.1",
    "body":{"ossAccessKeyId":"AK","policy":"P","success_action_status":"200","signature":"SIG",
    "fileinfo":[{"key":"k1","callback":"cb1"}]}}})";

TEST_F(AgoraEngineInspect, TheVendorsSnapshotFileIsUploaded) {
    LoopbackServer service;
    service.script(Reply::with(200, kGrant));
    const std::string authUrl = service.url("/live-auth/api/authV2");
    engine->updateTokenState([&](rtc::token::TokenState& state) {
        state.isReportImage = true;
        state.inspect = authUrl;
    });
    ASSERT_EQ(engine->enableContentInspect(true, 1, "{}", rates, types, 1), 0);
    ASSERT_TRUE(service.waitForRequests(2));
    EXPECT_EQ(engine->enableContentInspect(false, 1, nullptr, nullptr, nullptr, 0), 0);

    const std::vector<RecordedRequest> requests = service.requests();
    EXPECT_EQ(requests[0].target, "/live-auth/api/authV2");
    EXPECT_EQ(requests[1].target, "/");
    // The uploaded file is the picture that the vendor wrote: a JPEG image from its first bytes on.
    const std::string& body = requests[1].body;
    const std::size_t file = body.find("filename=\"rtc.jpg\"");
    ASSERT_NE(file, std::string::npos);
    const std::size_t start = body.find("\r\n\r\n", file);
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(body.substr(start + 4, 3), "\xFF\xD8\xFF");
}

}  // namespace
}  // namespace corvane::test
