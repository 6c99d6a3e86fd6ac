// After a full call, no secret is in what the library writes or sends of its own accord: the log
// function's lines, the log files, the uploaded log text and the telemetry records. The secrets:
// the tokens, the vendor's join tokens, the plan check's sign key and signature, the log upload's
// signature and constant, and the upload credentials that the authorisation service grants.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/settings.h"
#include "diagnostics/telemetry/inflate.h"
#include "robustness/robustness_fixture.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"

namespace corvane::robustness {
namespace {

// One authorisation reply in the shape that both inspection and the log archive read.
std::string grantReply(const std::string& uploadUrl) {
    // Braces follow the JSON library's rule: a list of pairs that each begin with a string becomes
    // an object, any other list an array. So `slot` is an object with three keys, while `{slot}`
    // under "fileinfo" is an array holding that one object.
    const nlohmann::json slot = {{"key", "slot-key"}, {"callback", "slot-callback"}, {"url", "slot-url"}};
    return nlohmann::json{{"code", 0},
                          {"msg", "ok"},
                          {"content",
                           {{"method", "POST"},
                            {"host", uploadUrl},
                            {"body",
                             {{"host", uploadUrl},
                              {"ossAccessKeyId", "granted-access-key-id-4711"},
                              {"policy", "granted-policy-0815"},
                              {"success_action_status", "200"},
                              {"signature", "granted-signature-2342"},
                              {"fileinfo", {slot}}}}}}}
        .dump();
}

// A text to search, with the name of its source, which serves the failure message.
struct Haystack {
    std::string where;
    std::string text;
};

class SecretsTest : public RobustnessTest {
  protected:
    // Call it after the run: the signatures are read back from requests that the loopback servers
    // recorded, so earlier they would be missing from the list. The granted literals repeat those
    // in grantReply() and must change together with them, or the search looks for values that were
    // never handed out.
    std::vector<std::string> secrets() const {
        const CallTokens call = tokens();
        std::vector<std::string> found = {call.engine,
                                          call.channel,
                                          call.relaySource,
                                          call.relayTarget,
                                          vendorTokenOf(room),
                                          vendorTokenOf(room + "-channel"),
                                          vendorTokenOf(room + "-target"),
                                          "contract-sign-key",
                                          "granted-access-key-id-4711",
                                          "granted-policy-0815",
                                          "granted-signature-2342"};
        const std::string constant = settings::get(settings::Setting::LogUploadConstant);
        if (!constant.empty()) {
            found.push_back(constant);
        }
        for (const test::RecordedRequest& request : planService.requests()) {
            found.push_back(request.header("X-Auth-Sign"));
        }
        for (const test::RecordedRequest& request : logText.requests()) {
            found.push_back(request.header("tk"));
        }
        // find("") answers 0, not npos, so a single empty entry would be reported as found in
        // every text.
        std::erase(found, std::string());
        return found;
    }

    // Takes in what has been written or received by now. Output that comes later is not searched,
    // so the test first waits for the requests and for the leave's record.
    std::vector<Haystack> haystacks() const {
        std::vector<Haystack> all;
        for (const std::string& line : test::LogCapture::texts()) {
            all.push_back({"the log function", line});
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_data.path())) {
            if (entry.is_regular_file() && entry.path().extension() == ".log") {
                all.push_back({entry.path().filename().string(), test::readFile(entry.path().string())});
            }
        }
        for (const test::RecordedRequest& request : logText.requests()) {
            // The body is compressed; searched as it stands, it would hide a secret that its text
            // contains.
            all.push_back({"the uploaded log text", test::inflateZlib(request.body)});
        }
        for (const nlohmann::json& record : collectedRecords()) {
            // The whole record is turned into text, so a secret is found in whichever field it
            // sits, nested ones included.
            all.push_back({"a telemetry record", record.dump()});
        }
        return all;
    }

    // The host that the grant names, so that granted uploads stay on this machine. haystacks()
    // does not search what arrives here.
    test::LoopbackServer uploads;
};

TEST_P(SecretsTest, NoSecretIsLoggedOrUploaded) {
    inspection.respond(200, grantReply(uploads.url("/")));
    logText.respond(200, "{\"stat\":1}\n");
    // Handed to the call to run before it leaves the room. The plan check and the log upload must
    // have arrived by the end of it, because secrets() takes their signatures from the recorded
    // requests.
    const auto everythingWentOut = [&] {
        EXPECT_TRUE(planService.waitForRequests(1));
        EXPECT_TRUE(inspection.waitForRequests(1));
        EXPECT_TRUE(logText.waitForRequests(1));
    };
    ASSERT_TRUE(runCall("secrets", everythingWentOut).joined);
    ASSERT_TRUE(waitForRecord(321));  // the leave's record: telemetry has gone out

    const std::vector<Haystack> texts = haystacks();
    // With no text at all the loops below would compare nothing and the test would pass.
    ASSERT_FALSE(texts.empty());
    for (const std::string& secret : secrets()) {
        for (const Haystack& haystack : texts) {
            // On a hit at position 40, the message quotes the secret and up to 200 characters of
            // the text from position 40 on.
            const std::size_t at = haystack.text.find(secret);
            EXPECT_EQ(at, std::string::npos) << "\"" << secret << "\" is in " << haystack.where << ": "
                                             << haystack.text.substr(at == std::string::npos ? 0 : at, 200);
        }
    }
}

CORVANE_CONTRACT_SUITE(SecretsTest);

}  // namespace
}  // namespace corvane::robustness
