#include "diagnostics/telemetry/log_archive_form.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "diagnostics/telemetry/log_archive_inspect.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using corvane::test::Certificate;
using corvane::test::FormPart;
using corvane::test::formParts;
using corvane::test::LoopbackServer;
using corvane::test::Reply;
using corvane::test::ScratchFolder;
using corvane::test::Tls;
using rtc::logReport::ArchiveForm;
using rtc::logReport::sendArchiveForm;
using rtc::logReport::TransferLimits;

class LogArchiveForm : public ::testing::Test {
  protected:
    LogArchiveForm() { corvane::test::writeFile(m_archivePath, m_archiveBytes); }

    ArchiveForm formFor(std::string host) const {
        return {.host = std::move(host),
                .accessKeyId = "key-id",
                .policy = "the-policy",
                .signature = "the-signature",
                .key = "logs/7.zip",
                .callback = "callback-text",
                .archivePath = m_archivePath};
    }

    ScratchFolder m_folder;
    const std::string m_archivePath = m_folder / "7_win_2024-03-05-14-07-09.zip";
    const std::string m_archiveBytes = "PK\3\4 archive\0bytes\r\n--"s;
};

TEST_F(LogArchiveForm, SendsTheCredentialsSlotAndArchiveAsOneFormInOrder) {
    LoopbackServer storage;
    const std::string host = storage.url("/bucket");

    ASSERT_TRUE(sendArchiveForm(formFor(host)));

    ASSERT_EQ(storage.requests().size(), 1u);
    const corvane::test::RecordedRequest request = storage.requests()[0];
    EXPECT_EQ(request.requestLine, "POST /bucket HTTP/1.1");
    const std::vector<FormPart> parts = formParts(request);
    const std::vector<std::pair<std::string, std::string>> texts{
        {"OSSAccessKeyId", "key-id"},     {"policy", "the-policy"},
        {"signature", "the-signature"},   {"host", host},
        {"success_action_status", "200"}, {"key", "logs/7.zip"},
        {"callback", "callback-text"}};
    ASSERT_EQ(parts.size(), texts.size() + 1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(parts[i].name, texts[i].first);
        EXPECT_EQ(parts[i].content, texts[i].second) << texts[i].first;
        EXPECT_EQ(parts[i].contentType, "") << texts[i].first;
        EXPECT_EQ(parts[i].filename, "") << texts[i].first;
    }
    const FormPart& file = parts.back();
    EXPECT_EQ(file.name, "file");
    EXPECT_EQ(file.filename, "7_win_2024-03-05-14-07-09.zip");
    EXPECT_EQ(file.contentType, "multipart / form - data");
    EXPECT_EQ(file.content, m_archiveBytes);
}

TEST_F(LogArchiveForm, ACompletedTransferCountsWhateverTheStatusAndALostOneFails) {
    struct Case {
        const char* name;
        Reply reply;
        bool sent;
    };
    const Case cases[] = {
        {"ok", Reply::with(200), true},
        {"refused by the service", Reply::with(403, "denied"), true},
        {"connection closed", Reply::close(), false},
    };
    for (const Case& c : cases) {
        LoopbackServer storage;
        storage.respondWith(c.reply);
        EXPECT_EQ(sendArchiveForm(formFor(storage.url("/bucket"))), c.sent) << c.name;
    }
}

TEST_F(LogArchiveForm, FollowsNoRedirect) {
    LoopbackServer storage;
    storage.respond(302, "", {{"Location", storage.url("/elsewhere")}});

    EXPECT_TRUE(sendArchiveForm(formFor(storage.url("/bucket"))));
    EXPECT_EQ(storage.requests().size(), 1u);
}

TEST_F(LogArchiveForm, SpeaksOnlyHttpAndHttps) {
    LoopbackServer storage;
    const std::string port = std::to_string(storage.port());
    for (const std::string& url : {"ftp://127.0.0.1:" + port + "/bucket", "file://" + m_archivePath,
                                   "127.0.0.1:" + port + "/bucket", std::string("http://")}) {
        EXPECT_FALSE(sendArchiveForm(formFor(url))) << url;
    }
    EXPECT_EQ(storage.connections(), 0u);
}

TEST_F(LogArchiveForm, VerifiesTheServersCertificateAndName) {
    const std::pair<Certificate, bool> cases[] = {
        {Certificate::Valid, true}, {Certificate::UnknownAuthority, false}, {Certificate::WrongName, false}};
    for (const auto& [certificate, sent] : cases) {
        LoopbackServer storage{Tls::On, certificate};
        EXPECT_EQ(sendArchiveForm(formFor(storage.url("/bucket"))), sent) << static_cast<int>(certificate);
        EXPECT_EQ(storage.requests().size(), sent ? 1u : 0u) << static_cast<int>(certificate);
    }
}

TEST_F(LogArchiveForm, AbortsATransferThatStalls) {
    LoopbackServer storage;
    storage.respondWith(Reply::hang());
    const TransferLimits limits{.stallTime = 1s};

    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(sendArchiveForm(formFor(storage.url("/bucket")), limits));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
    EXPECT_EQ(storage.requests().size(), 1u);
}

}  // namespace
