/*
 * Gives each test a fresh simulation and an initialised adapter, and takes them down in a fixed
 * order. Tests that need an adapter without initialisation call makeEngine again. The look-up
 * helpers read the simulation's process-wide call list, so they see all that was called since its
 * last reset.
 */
#include "adapters/agora/agora_fixture.h"

#include <utility>

namespace corvane::test {

void AgoraTest::SetUp() {
    makeEngine();
    // A fatal failure here keeps the test body from running on a half-made adapter.
    ASSERT_EQ(m_engine->initWithEngineInfo("", kAppId, kRoomId, kUserId, kEngineType), 0);
}

void AgoraTest::TearDown() {
    // The adapter goes first, because the kept channels must outlive it.
    m_engine.reset();
    m_channels.clear();
}

void AgoraTest::makeEngine() {
    // The vendor engine is one per process: the old adapter releases it before the new one is made.
    m_engine.reset();
    sim::control::reset();
    m_engine = std::make_unique<rtc::AgoraRtcEngine>();
    m_engine->registerEventHandler(&m_events);
}

rtc::IRTCChannel* AgoraTest::keep(rtc::IRTCChannel* channel) {
    if (channel != nullptr) {
        m_channels.emplace_back(channel);
    }
    return channel;
}

std::vector<sim::control::Call> AgoraTest::vendorCalls(std::string_view name) {
    std::vector<sim::control::Call> found;
    for (sim::control::Call& call : sim::control::calls()) {
        if (call.name == name) {
            found.push_back(std::move(call));
        }
    }
    return found;
}

std::vector<std::string> AgoraTest::vendorCallNames() {
    std::vector<std::string> names;
    for (const sim::control::Call& call : sim::control::calls()) {
        names.push_back(call.name);
    }
    return names;
}

std::uint64_t AgoraTest::simEngine() {
    const std::vector<sim::control::EngineInfo> engines = sim::control::engines();
    // The last engine listed is taken; 0 stands for none.
    return engines.empty() ? 0 : engines.back().id;
}

}  // namespace corvane::test
