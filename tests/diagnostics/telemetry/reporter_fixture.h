#pragma once
// A telemetry reporter of its own for each test, without timers (the test ticks it), posting to a
// loopback collector whose batches the test inflates and reads.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/telemetry/inflate.h"
#include "diagnostics/telemetry/log_reporter.h"
#include "diagnostics/telemetry/report_ids.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"
#include "support/loopback_server.h"

namespace corvane::test {

class ReporterTest : public LogTest {
  protected:
    using LogReporter = rtc::logReport::LogReporter;
    using Json = nlohmann::ordered_json;  // keeps the keys in the order they came on the wire

    void SetUp() override;
    void TearDown() override;

    // `init`, then the base information that names the collector, waited for.
    void start(bool enabled = true);
    // Waits until the worker has run everything posted so far.
    void sync();
    void ticks(int count);
    // Forces a flush and returns the records of every batch that reached the collector since the
    // last call.
    std::vector<Json> collect();
    static std::vector<Json> ofPri(const std::vector<Json>& records, int pri);
    // The messages that `method` of the reporter logged, as "LEVEL message".
    std::vector<std::string> messagesOf(const std::string& method) const;

    // Declared before the collector, so that the collector goes first and ends a hanging request.
    std::unique_ptr<LogReporter> m_reporter;
    LoopbackServer m_collector;
    std::optional<LogCapture> m_log;
    std::size_t m_requestsRead = 0;
};

// The keys of a JSON object in the order they came.
inline std::vector<std::string> keysOf(const nlohmann::ordered_json& object);

inline void ReporterTest::SetUp() {
    LogTest::SetUp();
    m_log.emplace();
    m_reporter =
        std::make_unique<LogReporter>(LogReporter::Options{.heartbeatIntervalMs = 0, .backlogIntervalMs = 0});
}

inline void ReporterTest::TearDown() {
    m_log.reset();
    rtc::logReport::setReportIds("", 0);
    LogTest::TearDown();
}

inline void ReporterTest::start(bool enabled) {
    m_reporter->init({.enabled = enabled});
    m_reporter->setBaseInfo(1, "ps-1", 7, 99, "engine-x", "3.26.0.515", "", m_collector.url("/stream.gif"),
                            "app-1", 8, false);
    sync();
}

inline void ReporterTest::sync() {
    m_reporter->runOnWorkerForTesting([] {});
}

inline void ReporterTest::ticks(int count) {
    for (int i = 0; i < count; ++i) {
        m_reporter->heartbeatTickForTesting();
    }
}

inline std::vector<ReporterTest::Json> ReporterTest::collect() {
    m_reporter->flush();
    sync();
    std::vector<Json> records;
    const auto requests = m_collector.requests();
    for (; m_requestsRead < requests.size(); ++m_requestsRead) {
        const Json batch = Json::parse(inflateZlib(requests[m_requestsRead].body));
        records.insert(records.end(), batch.begin(), batch.end());
    }
    return records;
}

inline std::vector<ReporterTest::Json> ReporterTest::ofPri(const std::vector<Json>& records, int pri) {
    std::vector<Json> found;
    for (const Json& record : records) {
        if (record.at("pri") == pri) {
            found.push_back(record);
        }
    }
    return found;
}

inline std::vector<std::string> ReporterTest::messagesOf(const std::string& method) const {
    std::vector<std::string> messages;
    for (const LogLine& line : m_log->linesOf("rtc::logReport::LogReporter::" + method)) {
        messages.push_back(line.level + " " + line.message);
    }
    return messages;
}

inline std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

}  // namespace corvane::test
