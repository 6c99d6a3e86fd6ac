/*
 * Checks the audio mixing manager against a recording vendor and the log. A request goes through
 * the manager to VendorMixing, which keeps what it was handed, while messagesOf reads back the log
 * lines of one method. One test compares the record with the caller's own arguments; the other
 * passes no vendor, so the log is the only trace left to check.
 */
#include "adapters/volc/audio/volc_audio_mixing_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"

namespace {

using corvane::test::LogCapture;
using corvane::test::LogLine;

struct Request {
    int id = 0;
    const char* path = nullptr;
    // Address of the caller's object, kept only to compare identity; it is valid only while that
    // config lives.
    const bytertc::AudioMixingConfig* config = nullptr;
};

class VendorMixing : public bytertc::IAudioMixingManager {
  public:
    void startAudioMixing(int mixId, const char* path, const bytertc::AudioMixingConfig& config) override {
        started.push_back({.id = mixId, .path = path, .config = &config});
    }
    void stopAudioMixing(int) override {}

    std::vector<Request> started;
};

// Joins level and text, so that one comparison covers both, as in "INFO mix_id = 7".
std::vector<std::string> messagesOf(const std::string& method) {
    std::vector<std::string> messages;
    for (const LogLine& line : LogCapture::linesOf(method)) {
        messages.push_back(line.level + " " + line.message);
    }
    return messages;
}

TEST(VolcAudioMixingManager, HandsEachRequestToTheVendorAsItCame) {
    const LogCapture capture;
    VendorMixing vendor;
    VolcAudioMixingManager manager(&vendor);
    const char* path = "/sounds/ding.wav";
    const bytertc::AudioMixingConfig config{.type = 1, .play_count = 3, .position = 250};
    manager.startAudioMixing(7, path, config);

    ASSERT_EQ(vendor.started.size(), 1U);
    EXPECT_EQ(vendor.started[0].id, 7);
    // Both sides are const char*, so this compares addresses and not text: a copied path would
    // fail here.
    EXPECT_EQ(vendor.started[0].path, path);
    EXPECT_EQ(vendor.started[0].config, &config);
    EXPECT_EQ(messagesOf("VolcAudioMixingManager::startAudioMixing"),
              std::vector<std::string>{"INFO mix_id = 7"});
    EXPECT_TRUE(messagesOf("VolcAudioMixingManager::VolcAudioMixingManager").empty());
}

TEST(VolcAudioMixingManager, WithoutAVendorManagerSaysSoOnceAndThenOnlyLogsRequests) {
    const LogCapture capture;
    VolcAudioMixingManager manager(nullptr);
    manager.startAudioMixing(3, "/sounds/ding.wav", {});
    // A null path is accepted too, and the request is still logged with its id.
    manager.startAudioMixing(4, nullptr, {});
    EXPECT_EQ(messagesOf("VolcAudioMixingManager::VolcAudioMixingManager"),
              std::vector<std::string>{"ERROR audio mixing manager is null"});
    EXPECT_EQ(messagesOf("VolcAudioMixingManager::startAudioMixing"),
              (std::vector<std::string>{"INFO mix_id = 3", "INFO mix_id = 4"}));
}

}  // namespace
