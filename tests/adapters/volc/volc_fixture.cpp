/*
 * Gives each test a freshly initialised engine over the simulated vendor, and after the test
 * checks that nothing the simulation counts is still alive. Tests that need an engine without the
 * initialisation call makeEngine again. The query helpers read the simulation's shared call record
 * and the captured log, so they also see what SetUp itself caused.
 */
#include "adapters/volc/volc_fixture.h"

#include <utility>

#include "sim/live.h"

namespace corvane::test {

void VolcTest::SetUp() {
    makeEngine();
    initEngine();
}

void VolcTest::TearDown() {
    // The live counts mean something only after both the engine and the kept channels are
    // released, so the comparison comes last.
    m_engine.reset();
    m_channels.clear();
    EXPECT_EQ(sim::liveCounts(), sim::LiveCounts{}) << "the adapter kept vendor frames or collections";
}

void VolcTest::makeEngine() {
    // The vendor engine is one per process: the old adapter destroys it before the new one is made.
    m_engine.reset();
    sim::control::reset();
    m_engine = std::make_unique<rtc::VolcRtcEngine>();
    m_engine->registerEventHandler(&m_events);
}

void VolcTest::initEngine() {
    ASSERT_EQ(m_engine->initWithEngineInfo(kJoinToken, kAppId, kRoomId, kUserId, kEngineType), 0);
}

// Stores a channel until TearDown clears the list; null passes through unstored, so a failed
// creation can still be asserted on.
rtc::IRTCChannel* VolcTest::keep(rtc::IRTCChannel* channel) {
    if (channel != nullptr) {
        m_channels.emplace_back(channel);
    }
    return channel;
}

std::vector<sim::control::Call> VolcTest::vendorCalls(std::string_view name) {
    std::vector<sim::control::Call> found;
    for (sim::control::Call& call : sim::control::calls()) {
        if (call.name == name) {
            found.push_back(std::move(call));
        }
    }
    return found;
}

std::vector<std::string> VolcTest::vendorCallNames() {
    std::vector<std::string> names;
    for (const sim::control::Call& call : sim::control::calls()) {
        names.push_back(call.name);
    }
    return names;
}

std::vector<std::string> VolcTest::messagesOf(const std::string& method) {
    std::vector<std::string> messages;
    for (const LogLine& line : LogCapture::linesOf("rtc::VolcRtcEngine::" + method)) {
        messages.push_back(line.level + " " + line.message);
    }
    return messages;
}

std::uint64_t VolcTest::simEngine() {
    const std::vector<sim::control::EngineInfo> engines = sim::control::engines();
    // 0 stands for "no engine"; otherwise the first one listed is taken.
    return engines.empty() ? 0 : engines.front().id;
}

}  // namespace corvane::test
