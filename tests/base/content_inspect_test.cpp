#include "base/content_inspect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/settings.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"
#include "support/loopback_server.h"
#include "support/test_adapter.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

using nlohmann::json;
using rtc::inspect::Request;

Request requestFor(std::vector<int> modules = {}, int intervalMs = 5000) {
    return {.url = "http://auth.invalid/live-auth/api/authV2",
            .appId = "X",
            .userId = 42,
            .roomId = "room",
            .settings = {.extInfo = R"({"scene":1})",
                         .modules = std::move(modules),
                         .captureIntervalMs = intervalMs},
            .relays = {},
            .nowSeconds = 1000};
}

json bodyOf(const Request& request) {
    const std::optional<std::string> body = rtc::inspect::requestBody(request, LOG_SITE());
    return body ? json::parse(*body) : json();
}

TEST(ContentInspectRequest, NamesFiveFilesOneIntervalApart) {
    const json body = bodyOf(requestFor());
    EXPECT_EQ(body["filenames"],
              (json{"X_0_uid_s_42_uid_e_video_1000.jpg", "X_0_uid_s_42_uid_e_video_1005.jpg",
                    "X_0_uid_s_42_uid_e_video_1010.jpg", "X_0_uid_s_42_uid_e_video_1015.jpg",
                    "X_0_uid_s_42_uid_e_video_1020.jpg"}));
    EXPECT_EQ(bodyOf(requestFor({}, 1500))["filenames"][1], "X_0_uid_s_42_uid_e_video_1001.jpg");
    EXPECT_FALSE(body.contains("rates"));
    EXPECT_EQ(body["params"], R"({"scene":1})");
    EXPECT_EQ(body["label"], "null");
    EXPECT_EQ(body["client"], "V0.1");
    EXPECT_EQ(body["userid"], 42);
    EXPECT_EQ(bodyOf(requestFor({1, 2, 3}))["rates"], "1|2|3");
}

TEST(ContentInspectRequest, ListsTheRelaysOfTheFirstSourceRoom) {
    Request request = requestFor();
    request.relays = {{"b-src", {{"z", 1}}}, {"a-src", {{"d2", 8}, {"d1", 7}}}};
    EXPECT_EQ(json::parse(bodyOf(request)["params"].get<std::string>()),
              (json{{"scene", 1},
                    {"rtc",
                     {{"transInfo",
                       {{{"transRoom", "d1"}, {"transUid", 7}}, {{"transRoom", "d2"}, {"transUid", 8}}}}}}}));

    // Extra information left out still uploads; one that cannot carry the relays does not.
    request.settings.extInfo = "";
    EXPECT_TRUE(bodyOf(request)["params"].get<std::string>().starts_with(R"({"rtc")"));
    request.settings.extInfo = "[1]";
    EXPECT_TRUE(bodyOf(request).is_null());
    request.settings.extInfo = "{not json";
    EXPECT_TRUE(bodyOf(request).is_null());
}

TEST(ContentInspectRequest, DropsBytesThatAreNotUtf8) {
    Request request = requestFor();
    request.roomId = "ro\xffom";
    request.relays = {{"src",
                       {{"d\xfe"
                         "1",
                         7}}}};
    const json body = bodyOf(request);
    EXPECT_EQ(body["roomid"], "room");
    EXPECT_EQ(json::parse(body["params"].get<std::string>())["rtc"]["transInfo"][0]["transRoom"], "d1");
}

struct GrantCase {
    const char* name;
    const char* reply;
    std::size_t keys;
};

TEST(ContentInspectReply, GrantsOneSlotPerFileWithACallback) {
    const GrantCase cases[] = {
        {"no code", R"({"content":{"method":"POST","body":{"fileinfo":[{"key":"k","callback":"c"}]}}})", 1},
        {"code beyond an int", R"({"code":1e300,"content":{"body":{"fileinfo":[{"callback":"c"}]}}})", 1},
        {"one file without callback",
         R"({"code":0,"content":{"body":{"fileinfo":[{"key":"a","callback":"1"},{"key":"b"},{"callback":"3"}]}}})",
         2},
        {"refusing code", R"({"code":5,"content":{"body":{"fileinfo":[{"callback":"c"}]}}})", 0},
        {"no content", R"({"code":0})", 0},
        {"no body", R"({"code":0,"content":{"method":"POST"}})", 0},
        {"no fileinfo", R"({"code":0,"content":{"body":{}}})", 0},
        {"fileinfo not a list", R"({"code":0,"content":{"body":{"fileinfo":{}}}})", 0},
        {"not JSON", "busy", 0},
    };
    for (const GrantCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rtc::inspect::readGrant(c.reply, {}, LOG_SITE()).keys.size(), c.keys);
    }
}

TEST(ContentInspectReply, KeepsPolicyFieldsThatTheReplyLacks) {
    rtc::ReportParam earlier{.method = "POST", .host = "old", .policy = "P0", .signature = "S0"};
    const rtc::inspect::Grant grant = rtc::inspect::readGrant(
        R"({"code":0,"content":{"host":"new","body":{"signature":"S1","fileinfo":[]}}})", earlier,
        LOG_SITE());
    EXPECT_EQ(grant.param.method, "POST");
    EXPECT_EQ(grant.param.host, "new");
    EXPECT_EQ(grant.param.policy, "P0");
    EXPECT_EQ(grant.param.signature, "S1");
}

TEST(ContentInspectReply, KeepsWhatAReplyNamedBeforeItStopped) {
    const rtc::inspect::Grant grant = rtc::inspect::readGrant(
        R"({"code":0,"content":{"method":"POST","host":"h","body":{"policy":"P"}}})", {}, LOG_SITE());
    EXPECT_TRUE(grant.keys.empty());
    EXPECT_EQ(grant.param.method, "POST");
    EXPECT_EQ(grant.param.host, "h");
    EXPECT_EQ(grant.param.policy, "P");
}

TEST(ContentInspectSettings, IntervalIsAtLeastASecondAndSaturates) {
    const std::pair<int, int> cases[] = {{-5, 1000}, {0, 1000},          {1, 1000},
                                         {5, 5000},  {INT_MAX, INT_MAX}, {INT_MAX / 1000 + 1, INT_MAX}};
    for (const auto& [seconds, ms] : cases) {
        EXPECT_EQ(rtc::inspect::captureIntervalMs(seconds), ms) << seconds;
    }
}

TEST(ContentInspectSettings, SplitsHostAndPath) {
    using Split = std::optional<std::pair<std::string, std::string>>;
    EXPECT_EQ(rtc::inspect::splitHostPath("https://h.example:8443/a/b?c=1"),
              Split({"h.example", "/a/b?c=1"}));
    EXPECT_EQ(rtc::inspect::splitHostPath("https://h.example"), std::nullopt);
    EXPECT_EQ(rtc::inspect::splitHostPath("h.example/a"), std::nullopt);
    EXPECT_EQ(rtc::inspect::splitHostPath("https:///a"), Split({"", "/a"}));
}

constexpr const char* kGrant = R"({"code":0,"msg":"ok","content":{"method":"POST","host":"127.0.0.1",
    "body":{"ossAccessKeyId":"AK","policy":"P","success_action_status":"200","signature":"SIG",
    "fileinfo":[{"key":"k1","callback":"cb1","url":"u1"}]}}})";

// Every engine asks the time service for its clock as it is made. Pointed at a loopback service of
// its own, that request ends at once and never waits on the network while a test stops the engine.
struct LoopbackTimeService {
    LoopbackTimeService() {
        settings::setForTesting(settings::Setting::TimeServiceHost,
                                "127.0.0.1:" + std::to_string(service.port()));
    }
    ~LoopbackTimeService() { settings::setForTesting(settings::Setting::TimeServiceHost, ""); }
    LoopbackTimeService(const LoopbackTimeService&) = delete;
    LoopbackTimeService& operator=(const LoopbackTimeService&) = delete;

    LoopbackServer service;
};

class ContentInspection : public LogTest {
  protected:
    void readToken() {
        const json payload = {{"type", 8},
                              {"roomStr", "room-1"},
                              {"user", 42},
                              {"appid", "app-1"},
                              {"reportImage", true},
                              {"engineConfig", {{"pcEnableHttps", R"({"enable":2})"}}},
                              {"urls", {{"inspect", server.url("/live-auth/api/authV2")}}}};
        ASSERT_TRUE(engine.handleToken(makeToken(payload).c_str()));
    }
    std::function<void()> snapshotTask() {
        return [this] {
            const std::string jpeg = "JPEGDATA";
            engine.pushReportImage(
                std::make_shared<rtc::ByteArrayParam>(jpeg.data(), static_cast<int>(jpeg.size())));
        };
    }

    LoopbackServer server;
    LoopbackTimeService timeService;  // before the engine, which asks it at once
    TestAdapter engine{8};
};

TEST_F(ContentInspection, UploadsASnapshotIntoTheGrantedSlot) {
    readToken();
    server.script(Reply::with(200, kGrant));
    const std::vector<int> modules(100, 4);

    ASSERT_EQ(engine.switchContentInspect(true, 1, nullptr, modules.data(), 100, snapshotTask()), 0);
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_EQ(engine.switchContentInspect(false, 0, nullptr, nullptr, 0, {}), 0);
    EXPECT_FALSE(engine.reportThreadRunning());

    const std::vector<RecordedRequest> requests = server.requests();
    EXPECT_EQ(requests[0].target, "/live-auth/api/authV2");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8");
    const json auth = json::parse(requests[0].body);
    EXPECT_EQ(auth["params"], "null");
    EXPECT_EQ(auth["appid"], "app-1");
    EXPECT_EQ(auth["roomid"], "room-1");
    // The module list is cut to its 64 slots.
    const std::string rates = auth["rates"];
    EXPECT_EQ(std::count(rates.begin(), rates.end(), '|'), 63);

    EXPECT_EQ(requests[1].target, "/");
    for (const char* field : {"name=\"OSSAccessKeyId\"", "AK", "name=\"Signature\"", "SIG", "name=\"key\"",
                              "k1", "cb1", "filename=\"rtc.jpg\"", "image/jpeg", "JPEGDATA"}) {
        EXPECT_NE(requests[1].body.find(field), std::string::npos) << field;
    }
}

TEST_F(ContentInspection, EnablingWithoutRatesKeepsTheEarlierOnes) {
    readToken();
    const int modules[] = {7, 8};
    ASSERT_EQ(engine.switchContentInspect(true, 1, "{}", modules, 2, snapshotTask()), 0);
    ASSERT_TRUE(server.waitForRequests(1));
    engine.stopReportThread();
    ASSERT_EQ(engine.switchContentInspect(true, 1, "{}", nullptr, 3, snapshotTask()), 0);
    ASSERT_TRUE(server.waitForRequests(2));
    engine.stopReportThread();

    const std::vector<RecordedRequest> requests = server.requests();
    EXPECT_EQ(json::parse(requests[0].body)["rates"], "7|8");
    EXPECT_EQ(json::parse(requests[1].body)["rates"], "7|8|0") << "a rate never given counts as 0";
}

TEST_F(ContentInspection, AGrantAskedForBeforeARelayChangeIsDropped) {
    readToken();
    server.script(Reply::held(200, kGrant));
    server.script(Reply::with(200, kGrant));
    const int modules[] = {1};
    ASSERT_EQ(engine.switchContentInspect(true, 1, "{}", modules, 1, snapshotTask()), 0);
    ASSERT_TRUE(server.waitForRequests(1));
    engine.addRelayInfo("room-1", "other", 5);
    server.releaseHeld();
    ASSERT_TRUE(server.waitForRequests(3));
    engine.stopReportThread();

    const std::vector<RecordedRequest> requests = server.requests();
    EXPECT_EQ(requests[1].target, "/live-auth/api/authV2");
    EXPECT_NE(json::parse(requests[1].body)["params"].get<std::string>().find("other"), std::string::npos);
    EXPECT_EQ(requests[2].target, "/");
}

TEST_F(ContentInspection, RefusesEnablingWithoutModules) {
    const int modules[] = {1};
    EXPECT_EQ(engine.switchContentInspect(true, 5, "{}", modules, 0, snapshotTask()), -1);
    EXPECT_EQ(engine.switchContentInspect(true, 5, "{}", modules, -1, snapshotTask()), -1);
    EXPECT_FALSE(engine.reportThreadRunning());
}

TEST_F(ContentInspection, AsksNothingWithoutAnIdentity) {
    const LogCapture capture;
    const int modules[] = {1};
    ASSERT_EQ(engine.switchContentInspect(true, 5, "{}", modules, 1, snapshotTask()), 0);
    EXPECT_TRUE(LogCapture::waitFor([](const std::vector<LogLine>& lines) {
        return std::any_of(lines.begin(), lines.end(), [](const LogLine& line) {
            return line.message == "m_appId or m_myUserId is error";
        });
    }));
    engine.stopReportThread();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ContentInspection, NeverLogsTheBuiltInServiceHost) {
    LoopbackServer authService{Tls::On};  // the built-in address is HTTPS
    const std::string host = "127.0.0.1:" + std::to_string(authService.port());
    settings::setForTesting(settings::Setting::AuthServiceHost, host);
    struct Reset {
        ~Reset() { settings::setForTesting(settings::Setting::AuthServiceHost, ""); }
    } reset;
    authService.respondWith(Reply::with(500, "busy"));
    const json payload = {{"type", 8}, {"roomStr", "room-1"}, {"user", 42}, {"appid", "app-1"}};
    ASSERT_TRUE(engine.handleToken(makeToken(payload).c_str()));
    const LogCapture capture;
    const int modules[] = {1};
    ASSERT_EQ(engine.switchContentInspect(true, 5, "{}", modules, 1, snapshotTask()), 0);
    EXPECT_TRUE(LogCapture::waitFor([](const std::vector<LogLine>& lines) {
        return std::any_of(lines.begin(), lines.end(), [](const LogLine& line) {
            return line.message.starts_with(
                "RequestReportURL Post error, url:built-in authorisation service res:");
        });
    }));
    engine.stopReportThread();
    for (const LogLine& line : capture.lines()) {
        EXPECT_EQ(line.message.find(host), std::string::npos) << line.message;
    }
}

TEST_F(ContentInspection, ARequestInFlightHoldsUpNobodyAndStoppingEndsIt) {
    readToken();
    server.respondWith(Reply::hang());
    const int modules[] = {1};
    ASSERT_EQ(engine.switchContentInspect(true, 5, "{}", modules, 1, snapshotTask()), 0);
    ASSERT_TRUE(server.waitForRequests(1));

    const auto start = std::chrono::steady_clock::now();
    engine.pushReportImage(std::make_shared<rtc::ByteArrayParam>(4));
    engine.addRelayInfo("room-1", "other", 5);
    engine.stopReportThread();
    // Well under the authorisation's time-out of 30 s. (Where a shut-down socket does not wake the
    // read, the client abandons the request after its grace of two seconds.)
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_FALSE(engine.reportThreadRunning());
}

}  // namespace
}  // namespace corvane::test
