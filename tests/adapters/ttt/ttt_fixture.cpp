#include "adapters/ttt/ttt_fixture.h"

#include <utility>

namespace corvane::test {

void TTTTest::SetUp() { makeEngine(); }

void TTTTest::TearDown() {
    m_engine.reset();
    m_channels.clear();
}

void TTTTest::makeEngine() {
    m_engine.reset();
    sim::control::reset();
    m_engine = std::make_unique<rtc::TTTEngine>();
}

void TTTTest::initEngine() {
    ASSERT_EQ(m_engine->initWithEngineInfo("join", kAppId, kRoomId, kUserId, kEngineType), 0);
}

rtc::IRTCChannel* TTTTest::keep(rtc::IRTCChannel* channel) {
    if (channel != nullptr) {
        m_channels.emplace_back(channel);
    }
    return channel;
}

std::vector<sim::control::Call> TTTTest::vendorCalls(std::string_view name) {
    std::vector<sim::control::Call> found;
    for (sim::control::Call& call : sim::control::calls()) {
        if (call.name == name) {
            found.push_back(std::move(call));
        }
    }
    return found;
}

std::vector<std::string> TTTTest::vendorCallNames() {
    std::vector<std::string> names;
    for (const sim::control::Call& call : sim::control::calls()) {
        names.push_back(call.name);
    }
    return names;
}

std::vector<std::string> TTTTest::messagesOf(const std::string& method) {
    std::vector<std::string> messages;
    for (const LogLine& line : LogCapture::linesOf("rtc::TTTEngine::" + method)) {
        messages.push_back(line.level + " " + line.message);
    }
    return messages;
}

}  // namespace corvane::test
