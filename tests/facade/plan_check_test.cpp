#include "facade/plan_check.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/md5.h"
#include "support/loopback_server.h"
#include "support/stdout_lines.h"

namespace {

using corvane::facade::PlanCheck;
using corvane::facade::PlanCheckConfig;
using corvane::test::LogLine;
using corvane::test::LoopbackServer;
using corvane::test::Reply;
using corvane::test::stdoutLinesOf;

constexpr const char* kSignKey = "key-XYZ-secret";

PlanCheckConfig configFor(const std::string& url, int engineType = 1, int intervalSeconds = 0) {
    return {.appId = R"(app"1)",
            .planId = 7,
            .signKey = kSignKey,
            .url = url,
            .engineTypeInUse = [engineType] { return engineType; },
            .intervalSeconds = intervalSeconds};
}

std::string md5Of(const std::string& text) {
    Md5Digest digest;
    digest.compute(text.data(), static_cast<int>(text.size()));
    return digest.toHex();
}

// The types reported to the callback, which answers that the application was told.
struct Reported {
    std::vector<int> types;
    PlanCheck::PlannedTypeCallback callback() {
        return [this](int type) {
            types.push_back(type);
            return true;
        };
    }
};

TEST(PlanCheck, PostsASignedRequestToThePathWithAJsonBodyAndLogsNoSecret) {
    LoopbackServer server;
    server.respond(200, R"({"s":10001})");
    Reported reported;
    PlanCheck check(configFor(server.url("/plan/check?x=1")), reported.callback());
    const auto lines = stdoutLinesOf([&] {
        check.getPlanEngine();
        check.getPlanEngine();
    });
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2U);
    const auto& first = requests[0];
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.target, "/plan/check");
    EXPECT_EQ(first.header("Method"), "POST");
    EXPECT_EQ(first.header("Content-Type"), "application/json");
    EXPECT_EQ(first.headerCount("Content-Type"), 1U);
    EXPECT_EQ(first.header("X-Auth-Appid"), R"(app"1)");
    EXPECT_EQ(first.body, R"({"appId":"app\"1","planId":7})");
    const std::string timestamp = first.header("X-Auth-TimeStamp");
    ASSERT_FALSE(timestamp.empty());
    EXPECT_EQ(first.header("X-Auth-Sign"),
              md5Of(std::string(R"(app"1)") + "&" + timestamp + "terces-ZYX-yek"));
    const std::string trace = first.header("traceid");
    const std::string seconds = timestamp.substr(0, timestamp.size() - 3);
    ASSERT_EQ(trace.rfind("trace_" + seconds + "_", 0), 0U) << trace;
    const std::uint64_t counter = std::stoull(trace.substr(trace.rfind('_') + 1));
    const std::string second = requests[1].header("traceid");
    EXPECT_EQ(second.substr(second.rfind('_') + 1), std::to_string(counter + 1));
    for (const auto& request : requests) {
        EXPECT_EQ(request.head.find(kSignKey), std::string::npos);
        EXPECT_EQ(request.body.find(kSignKey), std::string::npos);
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].message, std::string("getPlanEngine request info - appId:app\"1, timestamp:") +
                                    timestamp + ", signature:32, traceId:" + trace +
                                    R"(, body:{"appId":"app\"1","planId":7})");
    for (const LogLine& line : lines) {
        EXPECT_EQ(line.method, "rtc::RTCEngine::getPlanEngine") << line.text;
        EXPECT_EQ(line.text.find(kSignKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(first.header("X-Auth-Sign")), std::string::npos) << line.text;
    }
    EXPECT_TRUE(reported.types.empty());
}

TEST(PlanCheck, SendsANegativePlanIdAsItIs) {
    LoopbackServer server;
    server.respond(200, R"({"s":10001})");
    Reported reported;
    PlanCheckConfig config = configFor(server.url("/plan/check"));
    config.planId = -1;
    PlanCheck check(std::move(config), reported.callback());
    stdoutLinesOf([&] { check.getPlanEngine(); });
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].body, R"({"appId":"app\"1","planId":-1})");
}

TEST(PlanCheck, ReportsOnlyAPlannedTypeAboveZeroThatDiffersFromTheOneInUse) {
    const struct {
        int status;
        std::string body;
        std::vector<int> reported;
        std::vector<std::string> lastLines;
    } cases[] = {
        {200,
         R"({"s":10000,"e":"ok","d":{"type":8}})",
         {8},
         {"m_eventHandler->onEngineChangeNotify()", "getPlanEngine success - engineType:8, message:ok"}},
        {200, R"({"s":10000,"d":{"type":1}})", {}, {"getPlanEngine success - engineType:1, message:"}},
        {200, R"({"s":10000,"d":{"type":0}})", {}, {"getPlanEngine success - engineType:0, message:"}},
        // No type, or one of 0 or below, names no engine to move to.
        {200, R"({"s":10000})", {}, {"getPlanEngine success - engineType:-1, message:"}},
        {200, R"({"s":10000,"d":{}})", {}, {"getPlanEngine success - engineType:-1, message:"}},
        {200, R"({"s":10000,"d":{"type":-1}})", {}, {"getPlanEngine success - engineType:-1, message:"}},
        {200, R"({"s":10000,"d":{"type":-3}})", {}, {"getPlanEngine success - engineType:-3, message:"}},
        {200, R"({"s":10001})", {}, {"getPlanEngine success sCode:10001"}},
        {200, "not json", {}, {"getPlanEngine success sCode:-1"}},
        {200, R"({"s":1e300})", {}, {"getPlanEngine success sCode:-1"}},
        {200,
         R"({"s":10000,"d":{"type":7.5}})",
         {7},
         {"m_eventHandler->onEngineChangeNotify()", "getPlanEngine success - engineType:7, message:"}},
        {500, "busy", {}, {"getPlanEngine error url:%URL% res:500 res body:busy"}},
    };
    LoopbackServer server;
    const std::string url = server.url("/plan");
    for (const auto& c : cases) {
        server.respond(c.status, c.body);
        Reported reported;
        PlanCheck check(configFor(url), reported.callback());
        const auto lines = stdoutLinesOf([&] { check.getPlanEngine(); });
        EXPECT_EQ(reported.types, c.reported) << c.body;
        ASSERT_GE(lines.size(), c.lastLines.size()) << c.body;
        for (std::size_t i = 0; i < c.lastLines.size(); ++i) {
            std::string expected = c.lastLines[i];
            if (const auto at = expected.find("%URL%"); at != std::string::npos) {
                expected.replace(at, 5, url);
            }
            EXPECT_EQ(lines[lines.size() - c.lastLines.size() + i].message, expected) << c.body;
        }
    }
}

TEST(PlanCheck, AnAddressWithoutAReplyGivesTheErrorLineWithMinusOne) {
    std::string unreachable;
    {
        LoopbackServer stopped;
        unreachable = stopped.url("/plan");
    }
    for (const std::string& url : {std::string{}, std::string{"ftp://127.0.0.1/plan"}, unreachable}) {
        Reported reported;
        PlanCheck check(configFor(url), reported.callback());
        const auto lines = stdoutLinesOf([&] { check.getPlanEngine(); });
        ASSERT_FALSE(lines.empty()) << url;
        EXPECT_EQ(lines.back().level, "ERROR") << url;
        EXPECT_EQ(lines.back().message, "getPlanEngine error url:" + url + " res:-1 res body:") << url;
    }
}

TEST(PlanCheck, IntervalsOfZeroOrLessArmNothingAndLargeOnesDoNotOverflow) {
    const struct {
        int seconds;
        int ms;
    } cases[] = {{30, 30000}, {1, 1000}, {0, 0}, {-5, 0}, {INT_MAX, INT_MAX}, {INT_MAX / 1000 + 1, INT_MAX}};
    for (const auto& c : cases) {
        EXPECT_EQ(corvane::facade::planCheckIntervalMs(c.seconds), c.ms) << c.seconds;
    }
    for (const int seconds : {0, -1}) {
        PlanCheck check(configFor("http://127.0.0.1:1/plan", 1, seconds), nullptr);
        EXPECT_FALSE(check.start()) << seconds;
    }
}

TEST(PlanCheck, ChecksRunOnTheTimersThreadOneIntervalApart) {
    LoopbackServer server;
    server.respond(200, R"({"s":10000,"d":{"type":8}})");
    std::promise<std::thread::id> reportedOn;
    std::atomic<int> calls{0};
    PlanCheck check(configFor(server.url("/plan"), 1, 1), [&](int) {
        if (calls++ == 0) {
            reportedOn.set_value(std::this_thread::get_id());
        }
        return true;
    });
    stdoutLinesOf([&] {
        ASSERT_TRUE(check.start());
        EXPECT_EQ(server.requests().size(), 0U);  // no check at once
        auto future = reportedOn.get_future();
        ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_NE(future.get(), std::this_thread::get_id());
        check.cancel();
    });
}

TEST(PlanCheck, DestroyingEndsARequestInFlightAndNoReportFollows) {
    LoopbackServer server;
    server.respondWith(Reply::hang());
    std::atomic<int> calls{0};
    const auto lines = stdoutLinesOf([&] {
        auto check = std::make_unique<PlanCheck>(configFor(server.url("/plan"), 1, 1), [&](int) {
            ++calls;
            return true;
        });
        ASSERT_TRUE(check->start());
        ASSERT_TRUE(server.waitForRequests(1));
        const auto started = std::chrono::steady_clock::now();
        check.reset();
        // Far under the read time-out; under Wine the request is abandoned after a grace of 2 s.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST(PlanCheck, TheCallbackMayDestroyTheCheck) {
    LoopbackServer server;
    server.respond(200, R"({"s":10000,"d":{"type":7}})");
    std::unique_ptr<PlanCheck> check;
    std::promise<void> destroyed;
    check = std::make_unique<PlanCheck>(configFor(server.url("/plan"), 1, 1), [&](int) {
        check.reset();  // as an application releasing the engine from inside the notice
        destroyed.set_value();
        return true;
    });
    stdoutLinesOf([&] {
        ASSERT_TRUE(check->start());
        ASSERT_EQ(destroyed.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    });
    EXPECT_EQ(check, nullptr);
}

}  // namespace
