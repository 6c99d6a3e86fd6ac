#include "diagnostics/telemetry/log_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "common/http_client.h"
#include "common/settings.h"
#include "diagnostics/log/log_file_names.h"
#include "diagnostics/log/log_file_writer.h"
#include "diagnostics/telemetry/log_archive_inspect.h"
#include "platform/platform.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using corvane::test::FormPart;
using corvane::test::formParts;
using corvane::test::LogCapture;
using corvane::test::LogLine;
using corvane::test::LoopbackServer;
using corvane::test::readFile;
using corvane::test::Reply;
using corvane::test::writeFile;
using nlohmann::json;
using rtc::logReport::ArchiveUploadContext;
using rtc::logReport::runArchiveUpload;
using rtc::logReport::UpLogInfo;
using ReplyHandler = std::function<void(int, const std::string&)>;

constexpr const char* kOlderLog = "corertclog-2024-03-05-14-07-09.log";
constexpr const char* kNewerLog = "corertclog-2024-03-06-10-00-00.log";
constexpr const char* kForeignFile = "notes.txt";
constexpr const char* kEarlierArchive = "1_win_2024-01-01-00-00-00.zip";

struct Slot {
    std::string key;
    std::string callback;
};

std::string grantReply(const std::string& host, const std::vector<Slot>& slots) {
    json fileinfo = json::array();
    for (const Slot& slot : slots) {
        fileinfo.push_back({{"key", slot.key}, {"callback", slot.callback}});
    }
    return json{{"content",
                 {{"body",
                   {{"host", host},
                    {"ossAccessKeyId", "SECRET-ID"},
                    {"policy", "SECRET-POLICY"},
                    {"signature", "SECRET-SIGNATURE"},
                    {"fileinfo", fileinfo}}}}}}
        .dump();
}

// The reporter's post, done through the library's HTTP client.
void httpPost(const std::string& url, const json& body, const ReplyHandler& onReply) {
    corvane::http::Request request;
    request.method = "POST";
    request.url = url;
    request.body = body.dump();
    request.contentType = "application/json";
    const corvane::http::Response response = corvane::http::send(request);
    onReply(response.status, response.body);
}

bool logged(const std::vector<LogLine>& lines, const std::string& level, const std::string& message) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.level == level && line.message == message; });
}

bool anyLineContains(const std::vector<LogLine>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

class LogArchiveUpload : public corvane::test::LogTest {
  protected:
    void SetUp() override {
        LogTest::SetUp();
        std::string prefix;
        LogFileWriter::getInstance()->getFolderAndPrefix(prefix, m_logFolder);
        writeFile(log(kOlderLog), "older log\n");
        writeFile(log(kNewerLog), "newer log\n");
        writeFile(log(kForeignFile), "not ours");
        writeFile(log(kEarlierArchive), "an earlier archive");
    }

    // A path as the library forms it, with the system's own separator.
    std::string log(const std::string& name) const {
        return m_logFolder + corvane::platform::pathSeparator() + name;
    }

    // A context whose post goes over HTTP, to m_authUrl.
    ArchiveUploadContext context() {
        return {.enabled = true,
                .startTimeMs = 1000,
                .authUrl = &m_authUrl,
                .post = httpPost,
                .nowMs = {},
                .pause = {}};
    }

    // A context whose post answers `status` and `body` without a request, counting its calls.
    ArchiveUploadContext scriptedContext(int status, std::string body) {
        ArchiveUploadContext scripted = context();
        scripted.post = [this, status, body](const std::string& url, const json&,
                                             const ReplyHandler& onReply) {
            m_postedUrls.push_back(url);
            onReply(status, body);
        };
        return scripted;
    }

    // The archives in the log folder besides the earlier one.
    std::vector<std::string> newArchives() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_logFolder)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".zip") && name != kEarlierArchive) {
                names.push_back(name);
            }
        }
        return names;
    }

    void expectLogFolderUntouched() const {
        EXPECT_EQ(readFile(log(kOlderLog)), "older log\n");
        EXPECT_EQ(readFile(log(kNewerLog)), "newer log\n");
        EXPECT_EQ(readFile(log(kForeignFile)), "not ours");
        EXPECT_EQ(readFile(log(kEarlierArchive)), "an earlier archive");
        EXPECT_EQ(newArchives(), std::vector<std::string>{});
    }

    std::string m_logFolder;
    std::string m_authUrl;
    std::vector<std::string> m_postedUrls;
    corvane::test::ScratchFolder m_received;
};

TEST_F(LogArchiveUpload, UploadsTheWritersLogsAsANamedArchiveAndLeavesTheFolderAsItWas) {
    LogCapture capture;
    LoopbackServer auth;
    LoopbackServer storage;
    const std::string grant = grantReply(storage.url("/bucket"), {{"logs/12345.zip", "callback-1"}});
    auth.respond(200, grant);
    m_authUrl = auth.url("/live-auth/api/logauth");
    ArchiveUploadContext upload = context();

    runArchiveUpload({.uid = 12345, .appId = "app-1", .roomStr = "room-1", .extra1 = {}, .extra2 = {}},
                     upload);

    ASSERT_EQ(auth.requests().size(), 1u);
    const json request = json::parse(auth.requests()[0].body);
    EXPECT_EQ(auth.requests()[0].target, "/live-auth/api/logauth");
    ASSERT_TRUE(request["filenames"].is_array() && request["filenames"].size() == 1);
    const std::string name = request["filenames"][0].get<std::string>();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(12345_win_\d{4}(-\d\d){5}\.zip)"))) << name;
    EXPECT_EQ(request, (json{{"userid", 12345},
                             {"appid", "app-1"},
                             {"roomStr", "room-1"},
                             {"label", "test"},
                             {"params", ""},
                             {"filenames", {name}}}));
    EXPECT_TRUE(request["userid"].is_number_unsigned());

    ASSERT_EQ(storage.requests().size(), 1u);
    const std::vector<FormPart> parts = formParts(storage.requests()[0]);
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts.back().filename, name);
    writeFile(m_received / name, parts.back().content);
    std::map<std::string, std::string> entries;
    for (const corvane::test::ZipEntry& entry : corvane::test::zipEntries(m_received / name)) {
        EXPECT_TRUE(corvane::log::isLogFileName(entry.name, "corertclog")) << entry.name;
        entries[entry.name] = entry.content;
    }
    EXPECT_EQ(entries[kOlderLog], "older log\n");
    EXPECT_EQ(entries[kNewerLog], "newer log\n");

    expectLogFolderUntouched();
    const std::vector<LogLine> lines = capture.lines();
    EXPECT_TRUE(logged(lines, "INFO", "upLog auth result: state:200, body=" + std::to_string(grant.size())));
    EXPECT_FALSE(anyLineContains(lines, "SECRET"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.method == "getAllFiles" &&
               line.message == "getAllFiles path:" + m_logFolder + " zipfile:" + log(name);
    }));
}

TEST_F(LogArchiveUpload, SendsTheArchiveOncePerFileSlotWithThatSlotsKeyAndCallback) {
    LoopbackServer storage;
    ArchiveUploadContext upload = scriptedContext(
        200, grantReply(storage.url("/bucket"), {{"key-1", "callback-1"}, {"key-2", "callback-2"}}));
    m_authUrl = "https://auth.example/live-auth/api/logauth";

    runArchiveUpload({.uid = 7, .appId = {}, .roomStr = {}, .extra1 = {}, .extra2 = {}}, upload);

    ASSERT_EQ(storage.requests().size(), 2u);
    const std::vector<std::pair<std::string, std::string>> expected{{"key-1", "callback-1"},
                                                                    {"key-2", "callback-2"}};
    std::string firstArchive;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::map<std::string, std::string> byName;
        for (const FormPart& part : formParts(storage.requests()[i])) {
            byName[part.name] = part.content;
        }
        EXPECT_EQ(byName["key"], expected[i].first);
        EXPECT_EQ(byName["callback"], expected[i].second);
        EXPECT_FALSE(byName["file"].empty());
        if (i == 0) {
            firstArchive = byName["file"];
        } else {
            EXPECT_EQ(byName["file"], firstArchive);
        }
    }
    expectLogFolderUntouched();
}

TEST_F(LogArchiveUpload, DisabledTelemetryMakesNoArchiveAndNoRequest) {
    LogCapture capture;
    ArchiveUploadContext upload = scriptedContext(200, "{}");
    upload.enabled = false;

    runArchiveUpload({}, upload);

    EXPECT_TRUE(logged(capture.lines(), "ERROR", "log service is stoped!"));
    EXPECT_TRUE(m_postedUrls.empty());
    expectLogFolderUntouched();
}

TEST_F(LogArchiveUpload, NothingToArchiveIsAnErrorAndAsksForNothing) {
    const auto expectRetcompressError = [this](const char* situation) {
        SCOPED_TRACE(situation);
        ArchiveUploadContext upload = scriptedContext(200, "{}");
        // No log function is registered, so the lines go to standard output and no log file appears.
        testing::internal::CaptureStdout();
        runArchiveUpload({}, upload);
        const std::string output = testing::internal::GetCapturedStdout();

        EXPECT_NE(output.find("upLog retcompress error"), std::string::npos);
        EXPECT_TRUE(m_postedUrls.empty());
        EXPECT_EQ(newArchives(), std::vector<std::string>{});
        EXPECT_EQ(readFile(log(kForeignFile)), "not ours");
    };

    fs::remove(log(kOlderLog));
    fs::remove(log(kNewerLog));
    expectRetcompressError("no log file");

    const std::string gone = m_received / "gone";
    ASSERT_EQ(LogFileWriter::getInstance()->setLogFile(gone + "/corertclog.log"), 0);
    fs::remove_all(gone);
    expectRetcompressError("no folder");
}

TEST_F(LogArchiveUpload, AnEmptyAddressIsReplacedByTheBuiltInOneWhichStays) {
    using corvane::settings::Setting;
    const std::string savedHost = corvane::settings::get(Setting::AuthServiceHost);
    corvane::settings::setForTesting(Setting::AuthServiceHost, "auth.invalid:8443");
    const std::string builtIn = "https://auth.invalid:8443/live-auth/api/logauth";
    ArchiveUploadContext upload = scriptedContext(-1, "");

    for (const bool first : {true, false}) {
        LogCapture capture;
        runArchiveUpload({}, upload);
        EXPECT_EQ(logged(capture.lines(), "ERROR", "upLog m_logupload  is empty"), first);
    }

    EXPECT_EQ(m_postedUrls, (std::vector<std::string>{builtIn, builtIn}));
    EXPECT_EQ(m_authUrl, builtIn);
    corvane::settings::setForTesting(Setting::AuthServiceHost, savedHost);
}

TEST_F(LogArchiveUpload, AFailedOrEmptyAuthorisationUploadsNothing) {
    LoopbackServer storage;
    const std::string grant = grantReply(storage.url("/bucket"), {{"key", "callback"}});
    const std::pair<int, std::string> replies[] = {{200, ""}, {500, grant}, {-1, ""}};
    m_authUrl = "https://auth.example/live-auth/api/logauth";
    for (const auto& [status, body] : replies) {
        LogCapture capture;
        ArchiveUploadContext upload = scriptedContext(status, body);
        runArchiveUpload({}, upload);
        EXPECT_TRUE(logged(capture.lines(), "ERROR", "upLog logauth error")) << status;
    }
    EXPECT_EQ(storage.connections(), 0u);
    expectLogFolderUntouched();
}

TEST_F(LogArchiveUpload, AnUnusableGrantIsReportedWithoutItsContentAndUploadsNothing) {
    LoopbackServer storage;
    const std::string host = storage.url("/bucket");
    json lacksSignature = json::parse(grantReply(host, {{"key", "callback"}}));
    lacksSignature["content"]["body"].erase("signature");
    json slotLacksKey = json::parse(grantReply(host, {{"key", "callback"}}));
    slotLacksKey["content"]["body"]["fileinfo"][0].erase("key");
    json numericHost = json::parse(grantReply(host, {{"key", "callback"}}));
    numericHost["content"]["body"]["host"] = 80;
    const std::pair<std::string, std::string> cases[] = {
        {"{\"content\": {\"body\": {\"policy\": \"SECRET-POLICY\" ", "upLog auth reply unreadable"},
        {"[\"SECRET-SIGNATURE\"]", "upLog auth reply unreadable"},
        {lacksSignature.dump(), "upLog auth reply unreadable"},
        {slotLacksKey.dump(), "upLog auth reply unreadable"},
        {numericHost.dump(), "upLog auth reply unreadable"},
        {grantReply("file://" + log(kOlderLog), {{"key", "callback"}}), "upLog upload address refused"},
        {grantReply("ftp://127.0.0.1:" + std::to_string(storage.port()), {{"key", "callback"}}),
         "upLog upload address refused"},
    };
    m_authUrl = "https://auth.example/live-auth/api/logauth";
    for (const auto& [body, message] : cases) {
        LogCapture capture;
        ArchiveUploadContext upload = scriptedContext(200, body);
        runArchiveUpload({}, upload);
        const std::vector<LogLine> lines = capture.lines();
        EXPECT_TRUE(logged(lines, "ERROR", message)) << body;
        EXPECT_FALSE(anyLineContains(lines, "SECRET")) << body;
    }
    EXPECT_EQ(storage.connections(), 0u);
    expectLogFolderUntouched();
}

TEST_F(LogArchiveUpload, AFailingTransferIsRetriedAfterPausesUntilTwentyMinutesAfterTheStart) {
    struct Case {
        const char* name;
        std::int64_t firstNowMs;  // the clock at the first failure, against a start at 1000
        std::size_t transfers;    // over both slots
        std::size_t pauses;
    };
    // Each pause moves the clock on by 500 s: the first slot fails at +1 ms, +500 s, +1000 s and
    // +1500 s, the last beyond the deadline; the second slot's only failure is beyond it too.
    const Case cases[] = {
        {"retried until the deadline", 1001, 5, 3},
        {"failed within the starting millisecond", 1000, 2, 0},
        {"clock behind the start", 990, 2, 0},
    };
    for (const Case& c : cases) {
        LoopbackServer storage;
        storage.respondWith(Reply::close());
        ArchiveUploadContext upload = scriptedContext(
            200, grantReply(storage.url("/bucket"), {{"key-1", "callback-1"}, {"key-2", "callback-2"}}));
        m_authUrl = "https://auth.example/live-auth/api/logauth";
        std::int64_t now = c.firstNowMs;
        std::vector<std::chrono::milliseconds> pauses;
        upload.nowMs = [&now] { return now; };
        upload.pause = [&](std::chrono::milliseconds period) {
            pauses.push_back(period);
            now += 500'000;
        };

        runArchiveUpload({}, upload);

        EXPECT_EQ(storage.connections(), c.transfers) << c.name;
        EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(c.pauses, std::chrono::seconds(1)))
            << c.name;
    }
    expectLogFolderUntouched();
}

TEST_F(LogArchiveUpload, TheWriterMakingRoomNeverDeletesTheArchiveBeingUploaded) {
    LoopbackServer storage;
    ArchiveUploadContext upload = context();
    std::string archivePath;
    upload.post = [&](const std::string&, const json& request, const ReplyHandler& onReply) {
        archivePath = log(request["filenames"][0].get<std::string>());
        // Newer log files than the archive, then a file past its size limit: the writer rotates and
        // trims the folder while the upload is still running.
        for (int n = 1; n <= LogFileWriter::kMaxFileCount; ++n) {
            writeFile(log("corertclog-2031-01-01-00-00-0" + std::to_string(n) + ".log"), "later\n");
        }
        LogFileWriter::getInstance()->setLogFileSize(0);
        LogFileWriter::getInstance()->write("opens the current file\n");
        LogFileWriter::getInstance()->write("past the limit\n");
        EXPECT_FALSE(fs::exists(log(kOlderLog)));  // the writer did make room
        EXPECT_TRUE(fs::exists(archivePath));
        onReply(200, grantReply(storage.url("/bucket"), {{"key-1", "callback-1"}}));
    };

    runArchiveUpload({.uid = 7, .appId = {}, .roomStr = {}, .extra1 = {}, .extra2 = {}}, upload);

    ASSERT_EQ(storage.requests().size(), 1u);
    const std::vector<FormPart> parts = formParts(storage.requests()[0]);
    ASSERT_FALSE(parts.empty());
    writeFile(m_received / "received.zip", parts.back().content);
    EXPECT_FALSE(corvane::test::zipEntries(m_received / "received.zip").empty());
    EXPECT_FALSE(fs::exists(archivePath));  // removed once the upload ended
}

}  // namespace
