// The registry of remote render sinks: lookups by room and user, replacement and clearing, each of
// which deletes the sinks it lets go.
#include "adapters/volc/volc_video_sink_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "adapters/volc/volc_rtc_engine.h"
#include "support/log_capture.h"

namespace corvane::test {
namespace {

constexpr const char* kRoom = "registry-room";

class VolcSinkRegistry : public ::testing::Test {
  protected:
    void TearDown() override { VolcVideoSinkRegistry::getInstance().clear(); }

    std::unique_ptr<rtc::VolcRtcVideoSink> sinkFor(const char* user) {
        return std::make_unique<rtc::VolcRtcVideoSink>(m_owner, false, kRoom, user, 0);
    }
    // The users whose sinks were deleted, in order.
    static std::vector<std::string> deleted() {
        std::vector<std::string> users;
        for (const LogLine& line : LogCapture::linesOf("rtc::VolcRtcVideoSink::~VolcRtcVideoSink")) {
            users.push_back(line.message);
        }
        return users;
    }

    LogCapture m_log;
    rtc::VolcRtcEngine m_owner;  // never initialised: the sinks only need an observer to look up
    VolcVideoSinkRegistry& m_registry = VolcVideoSinkRegistry::getInstance();
};

TEST_F(VolcSinkRegistry, FindsOnlyWhatWasAddedForThatRoomAndUser) {
    auto sink = sinkFor("1");
    rtc::VolcRtcVideoSink* added = sink.get();
    m_registry.addSink(kRoom, "1", std::move(sink));
    EXPECT_EQ(m_registry.findSink(kRoom, "1"), added);
    EXPECT_EQ(m_registry.findSink(kRoom, "2"), nullptr);
    EXPECT_EQ(m_registry.findSink("another-room", "1"), nullptr);
    EXPECT_EQ(m_registry.findSink(nullptr, nullptr), nullptr);
}

TEST_F(VolcSinkRegistry, AddingUnderATakenPairDeletesTheSinkThatWasThere) {
    m_registry.addSink(kRoom, "1", sinkFor("1"));
    auto replacement = sinkFor("1");
    rtc::VolcRtcVideoSink* kept = replacement.get();
    m_registry.addSink(kRoom, "1", std::move(replacement));
    EXPECT_EQ(m_registry.findSink(kRoom, "1"), kept);
    EXPECT_EQ(deleted(), std::vector<std::string>{"uid:1,room:registry-room"});
}

TEST_F(VolcSinkRegistry, ClearingDeletesEverySink) {
    m_registry.addSink(kRoom, "1", sinkFor("1"));
    m_registry.addSink(kRoom, "2", sinkFor("2"));
    m_registry.clear();
    EXPECT_EQ(m_registry.findSink(kRoom, "1"), nullptr);
    EXPECT_EQ(deleted().size(), 2u);
}

TEST_F(VolcSinkRegistry, FindOrAddMakesASinkOnlyForAMissingPair) {
    int made = 0;
    auto make = [&] {
        ++made;
        return sinkFor("1");
    };
    rtc::VolcRtcVideoSink* first = m_registry.findOrAddSink(kRoom, "1", make);
    EXPECT_EQ(m_registry.findOrAddSink(kRoom, "1", make), first);
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace corvane::test
