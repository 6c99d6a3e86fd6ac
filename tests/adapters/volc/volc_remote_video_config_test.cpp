// The remote video configuration that a stream type asks for: the user's announced profiles, largest
// first, or fixed sizes when the stream announced none.
#include "adapters/volc/volc_remote_video_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"

namespace corvane::test {
namespace {

using Profiles = std::vector<bytertc::VideoSolutionDescription>;

// The member order, fps before width and height, is what the braced values in the tests rely on.
struct Size {
    int fps;
    int width;
    int height;
    bool operator==(const Size&) const = default;
};

// GoogleTest finds this by argument lookup and prints 30@1280x720 on a failed comparison instead
// of raw bytes, so it has to stay in the namespace of Size.
void PrintTo(const Size& size, std::ostream* out) {
    *out << size.fps << "@" << size.width << "x" << size.height;
}

class RemoteVideoConfig : public ::testing::Test {
  protected:
    // The callers pass temporary vectors that are gone when configOf reads, so the answers must
    // rest on what setStreamProfiles took over during the call, not on the pointer it was lent.
    void announce(unsigned uid, const Profiles& profiles) {
        m_config.setStreamProfiles(uid, {.user_id = "7",
                                         .has_video = true,
                                         .video_descriptions = profiles.data(),
                                         .video_description_count = static_cast<int>(profiles.size())});
    }
    // The expectation does not stop the test: when nothing is filled, the untouched config is
    // returned and the comparison at the caller fails as well.
    Size configOf(unsigned uid, int type) {
        bytertc::RemoteVideoConfig config;
        EXPECT_TRUE(m_config.getRemoteVideoConfig(uid, type, config));
        return {config.framerate, config.resolution_width, config.resolution_height};
    }

    // Declared before m_config, so capturing begins before the object under test exists and ends
    // after it is gone.
    LogCapture m_log;
    rtc::VolcRemoteVideoConfig m_config;
};

TEST_F(RemoteVideoConfig, TheBigStreamIsTheLargestProfileAndTheSmallOneTheNext) {
    announce(7, {{.width = 640, .height = 360, .fps = 15},
                 {.width = 1280, .height = 720, .fps = 30},
                 {.width = 320, .height = 180, .fps = 7}});
    // By area the order is 1280x720 (921600), 640x360 (230400), 320x180 (57600): type 0 takes the
    // first and type 1 the second, though the largest was announced in the middle.
    EXPECT_EQ(configOf(7, 0), (Size{30, 1280, 720}));
    EXPECT_EQ(configOf(7, 1), (Size{15, 640, 360}));
}

TEST_F(RemoteVideoConfig, OneProfileServesBothTypesAndNoneGivesTheFixedSizes) {
    announce(7, {{.width = 320, .height = 180, .fps = 7}});
    EXPECT_EQ(configOf(7, 0), (Size{7, 320, 180}));
    EXPECT_EQ(configOf(7, 1), (Size{7, 320, 180}));
    // An empty announcement still counts as one: the call succeeds and gives fixed sizes that
    // differ by type.
    announce(8, {});
    EXPECT_EQ(configOf(8, 0), (Size{12, 1920, 1080}));
    EXPECT_EQ(configOf(8, 1), (Size{12, 1280, 720}));
}

TEST_F(RemoteVideoConfig, ProfilesOfEqualAreaKeepTheirAnnouncedOrder) {
    // Both areas are 921600, so the sort must be stable; the frame rates 1 and 2 tell which
    // profile was picked.
    announce(7, {{.width = 1280, .height = 720, .fps = 1}, {.width = 720, .height = 1280, .fps = 2}});
    EXPECT_EQ(configOf(7, 0), (Size{1, 1280, 720}));
    EXPECT_EQ(configOf(7, 1), (Size{2, 720, 1280}));
    // A new announcement replaces the user's profiles.
    announce(7, {{.width = 160, .height = 90, .fps = 3}});
    // With one profile left, type 1 falls back to it; a result of 720x1280 would mean the old list
    // had survived.
    EXPECT_EQ(configOf(7, 1), (Size{3, 160, 90}));
}

TEST_F(RemoteVideoConfig, NothingIsFilledBeforeTheStreamOrForAnotherType) {
    bytertc::RemoteVideoConfig config;
    EXPECT_FALSE(m_config.getRemoteVideoConfig(7, 0, config));
    // The stream now counts as arrived, so the next call gets past the first check and fails on
    // type 2 alone.
    announce(7, {});
    EXPECT_FALSE(m_config.getRemoteVideoConfig(7, 2, config));
    std::vector<std::string> warnings;
    for (const LogLine& line : LogCapture::linesOf("rtc::VolcRemoteVideoConfig::getRemoteVideoConfig")) {
        if (line.level == "WARN") {
            warnings.push_back(line.message);
        }
    }
    // Texts and order are compared exactly: one warning for the missing announcement, then one for
    // the type.
    EXPECT_EQ(warnings, (std::vector<std::string>{"getRemoteVideoConfig onStreamAdd not arrived cache!",
                                                  "invaild type. uid: 7 streamType:2"}));
}

TEST_F(RemoteVideoConfig, APreferredTypeIsRememberedUntilReplaced) {
    // Starts at a value that neither setter call uses, so the final 0 must come from the stored
    // preference.
    int type = -1;
    EXPECT_FALSE(m_config.getPreferredStreamType(7, type));
    m_config.setPreferredStreamType(7, 1);
    m_config.setPreferredStreamType(7, 0);
    ASSERT_TRUE(m_config.getPreferredStreamType(7, type));
    EXPECT_EQ(type, 0);
}

}  // namespace
}  // namespace corvane::test
