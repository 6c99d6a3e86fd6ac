/*
 * Points the services' settings at loopback servers, then takes the engine and registers the
 * fixture's event log with it; the teardown releases the engine before it undoes the rest. Engine
 * and channel tokens come from one payload, whose URLs lead telemetry back to the collector that
 * the record helpers read. The room name ties it together: it goes into the tokens, the vendor
 * token is derived from it, and waitForRecord filters by it. The join and leave helpers return
 * once the matching event is logged or an assertion fails.
 */
#include "contract/contract_fixture.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "common/settings.h"
#include "diagnostics/telemetry/inflate.h"
#include "sim/control.h"
#include "support/tokens.h"

namespace corvane::contract {
namespace {

using settings::Setting;

// Keeps our own services on plain HTTP, as the loopback servers speak it.
constexpr const char* kPlainHttp = R"({"enable":2})";

std::string hostOf(const test::LoopbackServer& server) {
    return "127.0.0.1:" + std::to_string(server.port());
}

// The counter is shared by all tests of the process: the first gets contract-room-1, the next
// contract-room-2, so one test's records do not pass for another's.
std::string nextRoom() {
    static std::atomic<int> counter{0};
    return "contract-room-" + std::to_string(++counter);
}

}  // namespace

// The time follows the tag as eight bytes, highest first: 258 becomes six zero bytes, then 1 and
// 2. The payload comes last, with no length before it.
std::vector<std::uint8_t> tagged(const rtc::message::Tag& tag, std::uint64_t timeMs,
                                 const std::string& payload) {
    constexpr int kLastByteShift = 56;
    constexpr int kBitsPerByte = 8;
    std::vector<std::uint8_t> bytes(tag.begin(), tag.end());
    // The shift must stay signed: after the round with 0 it becomes -8, which ends the loop.
    for (int shift = kLastByteShift; shift >= 0; shift -= kBitsPerByte) {
        bytes.push_back(static_cast<std::uint8_t>(timeMs >> shift));
    }
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

std::vector<std::uint8_t> streamMessage(const std::string& payload) {
    return tagged(rtc::message::kStreamMessageTag, 0, payload);
}

// `done` runs on the calling thread, over and over, so it should be cheap and repeatable. It is
// asked before the clock is read, so a condition that already holds succeeds even with no time
// left.
bool waitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kEventTimeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

std::string roomOf(const nlohmann::json& record) {
    const auto pridata = record.find("pridata");
    if (pridata == record.end() || !pridata->is_object()) {
        return {};
    }
    // The type is checked before get, which would throw on a value that is not a string.
    const auto roomStr = pridata->find("roomStr");
    return roomStr != pridata->end() && roomStr->is_string() ? roomStr->get<std::string>() : std::string();
}

void ContractTest::SetUp() {
    LogTest::SetUp();
    sim::control::reset();
    room = nextRoom();
    settings::setForTesting(Setting::TimeServiceHost, hostOf(timeService));
    settings::setForTesting(Setting::AuthServiceHost, hostOf(inspection));
    // No time service answer: the engines know no server time unless a test sets one.
    timeService.respond(404);
    // The capture starts before the engine is fetched and ends after its release, so it spans the
    // engine's whole life in the test.
    logs.emplace();
    engine = getRtcEngineInstance();
    // On failure gtest skips the test body but still runs TearDown, where releaseEngine finds null
    // and does nothing.
    ASSERT_NE(engine, nullptr);
    engine->registerEventHandler(&events);
}

void ContractTest::TearDown() {
    // The engine goes first, while the event log registered with it and the loopback servers, all
    // members of this fixture, still exist.
    releaseEngine();
    logs.reset();
    settings::setForTesting(Setting::TimeServiceHost, "");
    settings::setForTesting(Setting::AuthServiceHost, "");
    LogTest::TearDown();
}

nlohmann::json ContractTest::enginePayload(const std::string& roomId, unsigned user) const {
    const EngineCase& c = engineCase();
    // The JSON library makes an object of a braced list only if every element is a pair that
    // starts with a string; one entry of another shape would turn that level into an array.
    return {
        {"type", c.type},
        {"roomStr", roomId},
        {"user", user},
        {"planid", 7},
        {c.appIdKey, "contract-app"},
        {c.joinTokenKey, vendorTokenOf(roomId)},
        {"reportImage", true},
        {"urls",
         {{"kibana", collector.url("/stream.gif")}, {"inspect", inspection.url("/live-auth/api/authV2")}}},
        {"engineConfig",
         {{"pcEnableHttps", kPlainHttp},
          {"adaptAppId", "contract-app"},
          {"checkEngineEnable", true},
          {"checkEngineInterval", 1},
          {"checkEngineSignKey", "contract-sign-key"},
          {"checkEngineUrl", planService.url("/plan/check")}}}};
}

std::string ContractTest::engineToken(const std::string& roomId, unsigned user) const {
    return test::makeToken(enginePayload(roomId, user));
}

std::string ContractTest::channelToken(const std::string& roomId, unsigned user) const {
    return test::makeToken(enginePayload(roomId, user));
}

// Carries only the type, room, user and vendor token, the last under the engine type's own relay
// key; there are no service URLs or engine settings in it.
std::string ContractTest::relayToken(const std::string& roomId, unsigned user) const {
    const EngineCase& c = engineCase();
    return test::makeToken(
        {{"type", c.type}, {"roomStr", roomId}, {"user", user}, {c.relayTokenKey, vendorTokenOf(roomId)}});
}

std::string ContractTest::vendorTokenOf(const std::string& roomId) { return "vendor-token-of-" + roomId; }

void ContractTest::deliverPeerMessage(const std::string& target, unsigned from,
                                      const std::vector<std::uint8_t>& bytes) const {
    if (engineCase().peerMessagesRideVideo) {
        sim::control::deliverSei(target, from, bytes);
    } else {
        sim::control::deliverMessage(target, from, bytes);
    }
}

bool ContractTest::joinedWith(const std::string& args, const std::string& token) const {
    // Where the engine type does not log the token itself, the search is for "token=true", which
    // cannot tell one token from another.
    const std::string shown = engineCase().logsJoinToken ? token : std::string("true");
    return args.find("token=" + shown) != std::string::npos;
}

// A failed ASSERT leaves only this helper; the calling test goes on with its next line.
void ContractTest::joinMainRoom() {
    ASSERT_EQ(engine->initWithToken(engineToken(room, kLocalUser).c_str(), nullptr), 0);
    ASSERT_TRUE(engine->joinRoom());
    ASSERT_TRUE(events.log.waitFor("onJoinedRoom"));
}

void ContractTest::leaveMainRoom() {
    ASSERT_TRUE(engine->leaveRoom());
    ASSERT_TRUE(events.log.waitFor("onLeaveRoom"));
}

void ContractTest::releaseEngine() {
    if (engine != nullptr) {
        releaseRtcEngineInstance();
        // Null marks the engine as released, so a test may release early and TearDown's second
        // call does nothing.
        engine = nullptr;
    }
}

std::vector<nlohmann::json> ContractTest::collectedRecords() const {
    std::vector<nlohmann::json> records;
    for (const test::RecordedRequest& request : collector.requests()) {
        // With exceptions off, a body that is not JSON parses to a discarded value, which is no
        // array and so is skipped.
        const nlohmann::json batch = nlohmann::json::parse(test::inflateZlib(request.body), nullptr, false);
        if (batch.is_array()) {
            records.insert(records.end(), batch.begin(), batch.end());
        }
    }
    return records;
}

bool ContractTest::waitForRecord(int pri) const {
    const auto deadline = std::chrono::steady_clock::now() + kEventTimeout;
    for (;;) {
        // The count is taken before the records are read. If 3 requests are seen and a fourth
        // arrives during the scan, the wait for 4 returns at once and the next round reads it.
        const std::size_t seen = collector.requests().size();
        for (const nlohmann::json& record : collectedRecords()) {
            if (record.value("pri", 0) == pri && roomOf(record) == room) {
                return true;
            }
        }
        // The time left is worked out anew each round, so requests that bring other records do not
        // extend the total wait. Less than a millisecond rounds down to zero and ends it.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds::zero() || !collector.waitForRequests(seen + 1, left)) {
            return false;
        }
    }
}

}  // namespace corvane::contract
