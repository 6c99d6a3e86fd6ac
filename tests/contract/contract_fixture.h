#pragma once
// The contract's fixture: the process-wide engine as an application meets it, with the services it
// talks to on loopback. Each test starts from a fresh simulated world and ends by releasing the
// engine; tokens name loopback collectors and an engine type of the current row of kEngineCases.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/stream_message.h"
#include "contract/engine_cases.h"
#include "contract/recording_handlers.h"
#include "corvane/corvane.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"
#include "support/loopback_server.h"

namespace corvane::contract {

inline constexpr unsigned kLocalUser = 4242;
inline constexpr unsigned kEchoUser = 9000;

// An in-band message as a peer sends it: the kind's tag, the time and the payload.
std::vector<std::uint8_t> tagged(const rtc::message::Tag& tag, std::uint64_t timeMs,
                                 const std::string& payload);
// An application message from a peer.
std::vector<std::uint8_t> streamMessage(const std::string& payload);

// The room a telemetry record speaks of; empty when it names none.
std::string roomOf(const nlohmann::json& record);

// Waits until `done` holds, for at most kEventTimeout; false on time-out.
bool waitUntil(const std::function<bool()>& done);

class ContractTest : public test::LogTest, public testing::WithParamInterface<EngineCase> {
  protected:
    void SetUp() override;
    void TearDown() override;

    const EngineCase& engineCase() const { return GetParam(); }

    // The payload of an engine token for `room` and `user`, with the loopback services in it.
    nlohmann::json enginePayload(const std::string& room, unsigned user) const;
    std::string engineToken(const std::string& room, unsigned user) const;
    std::string channelToken(const std::string& room, unsigned user) const;
    std::string relayToken(const std::string& room, unsigned user) const;
    // The vendor join token that the engine token of `room` carries.
    static std::string vendorTokenOf(const std::string& room);
    // Whether a logged join call's arguments show the vendor join token `token`, as far as this
    // engine type's stand-in logs it.
    bool joinedWith(const std::string& args, const std::string& token) const;

    // Whether `result` of a stream message send means it was sent.
    bool messageSent(int result) const {
        return engineCase().messageSendAnswersVendorResult ? result >= 0 : result == 0;
    }
    // A peer's bytes, on the road that this engine type receives stream messages on.
    void deliverPeerMessage(const std::string& target, unsigned from,
                            const std::vector<std::uint8_t>& bytes) const;

    // Initialises the main room from a token of this test's room and joins it; waits for the join.
    void joinMainRoom();
    // Leaves and waits for the leave.
    void leaveMainRoom();
    // Releases the engine now (TearDown then has nothing left to release).
    void releaseEngine();

    // Every record that reached the telemetry collector so far, in order.
    std::vector<nlohmann::json> collectedRecords() const;
    // Waits until a record of kind `pri` about this test's room reached the collector.
    bool waitForRecord(int pri) const;

    std::string room;  // unique to the test
    test::LoopbackServer timeService;
    test::LoopbackServer collector;
    test::LoopbackServer inspection;
    test::LoopbackServer planService;
    std::optional<test::LogCapture> logs;
    EngineEvents events;
    rtc::IRTCEngine* engine = nullptr;
};

}  // namespace corvane::contract
