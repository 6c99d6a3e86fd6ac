// Raw frame dumps of the adapter of engine type 7 into a scratch folder that stands for the
// executable's: the marker file that switches them on, the file names, the I420 and PCM content
// and the per-user limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_fixture.h"
#include "adapters/ttt/ttt_frame_observers.h"
#include "support/scratch_folder.h"

namespace corvane::test {
namespace {

constexpr TTTRtc::UserId kRemote = 1234;
constexpr TTTRtc::UserId kWideUid = (TTTRtc::UserId{1} << 32) + 5;
constexpr int kWidth = 16;
constexpr int kHeight = 8;
constexpr int kYStride = 20;  // wider than the picture: only `width` bytes of each row are written
constexpr int kChromaStride = 12;
constexpr std::size_t kI420Bytes = kWidth * kHeight + 2 * (kWidth / 2) * (kHeight / 2);
constexpr std::size_t kTenMsBytes = 480 * 2;

class TTTDumps : public TTTTest {
  protected:
    void SetUp() override {
        TTTTest::SetUp();
        m_engine->useDumpFolderForTesting(m_folder.str());
        m_engine->registerAudioFrameObserver(&m_audio);
        // Each row of each plane holds its plane's mark and row number; the stride's margin holds 0xEE.
        m_y.fill(0xEE);
        m_u.fill(0xEE);
        m_v.fill(0xEE);
        for (int row = 0; row < kHeight; ++row) {
            std::fill_n(m_y.begin() + row * kYStride, kWidth, static_cast<std::uint8_t>(0x10 + row));
        }
        for (int row = 0; row < kHeight / 2; ++row) {
            std::fill_n(m_u.begin() + row * kChromaStride, kWidth / 2, static_cast<std::uint8_t>(0x50 + row));
            std::fill_n(m_v.begin() + row * kChromaStride, kWidth / 2, static_cast<std::uint8_t>(0x90 + row));
        }
    }
    void TearDown() override {
        m_engine->registerAudioFrameObserver(nullptr);
        TTTTest::TearDown();
    }

    void render(TTTRtc::UserId uid, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            TTTRtc::VideoFrame frame{.yBuffer = m_y.data(),
                                     .uBuffer = m_u.data(),
                                     .vBuffer = m_v.data(),
                                     .yStride = kYStride,
                                     .uStride = kChromaStride,
                                     .vStride = kChromaStride,
                                     .width = kWidth,
                                     .height = kHeight};
            m_engine->onRenderVideoFrame(uid, frame);
        }
    }
    TTTRtc::AudioFrame sound() {
        return {.buffer = m_samples.data(), .channels = 1, .samples = 480, .samplesPerSec = 48000};
    }
    void placeMarker() { writeFile(m_folder / "savefile_config.xml", "<anything/>"); }
    std::uintmax_t sizeOf(const std::string& name) {
        const std::string path = m_folder / name;
        return std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0;
    }
    bool folderHoldsOnly(const std::vector<std::string>& names) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.path())) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> expected = names;
        std::sort(expected.begin(), expected.end());
        return found == expected;
    }

    ScratchFolder m_folder;
    RecordingAudioObserver m_audio;
    std::array<std::uint8_t, kYStride * kHeight> m_y{};
    std::array<std::uint8_t, kChromaStride * kHeight / 2> m_u{};
    std::array<std::uint8_t, kChromaStride * kHeight / 2> m_v{};
    std::array<std::int16_t, 480> m_samples{};
};

TEST_F(TTTDumps, NothingIsDumpedUntilTheMarkerFileIsSeen) {
    render(kRemote);
    TTTRtc::AudioFrame frame = sound();
    m_engine->onLocalCaptureMixed(frame);
    EXPECT_TRUE(folderHoldsOnly({}));

    // The marker is looked for again on the next rendered frame.
    placeMarker();
    render(kRemote);
    EXPECT_EQ(sizeOf("16-8-1234.yuv"), kI420Bytes);
}

TEST_F(TTTDumps, ARemotePictureIsWrittenAsPlanarI420WithoutTheStridesMargin) {
    placeMarker();
    render(kRemote);
    std::string expected;
    for (int row = 0; row < kHeight; ++row) {
        expected.append(kWidth, static_cast<char>(0x10 + row));
    }
    for (const int mark : {0x50, 0x90}) {
        for (int row = 0; row < kHeight / 2; ++row) {
            expected.append(kWidth / 2, static_cast<char>(mark + row));
        }
    }
    EXPECT_EQ(readFile(m_folder / "16-8-1234.yuv"), expected);
}

TEST_F(TTTDumps, EachUserGetsAHundredPicturesAndTheMarkerIsNotNeededOnceSeen) {
    placeMarker();
    render(kRemote, 99);
    std::filesystem::remove(m_folder / "savefile_config.xml");
    render(kRemote, 2);
    render(kWideUid, 1);
    EXPECT_EQ(sizeOf("16-8-1234.yuv"), 100 * kI420Bytes) << "the 101st frame writes nothing";
    EXPECT_EQ(sizeOf("16-8-4294967301.yuv"), kI420Bytes) << "the file names the whole 64-bit id";
}

TEST_F(TTTDumps, TheLocalMixAndEachRemoteUsersAudioAreAppendedUpToTheirLimits) {
    placeMarker();
    render(kRemote);
    for (int i = 0; i < 1001; ++i) {
        TTTRtc::AudioFrame frame = sound();
        m_engine->onLocalCaptureMixed(frame);
    }
    TTTRtc::AudioFrame remote = sound();
    m_engine->onPlaybackAudioFrameBeforeMixing(kWideUid, remote);
    EXPECT_EQ(sizeOf("localMixed-2-48000.pcm"), 1000 * kTenMsBytes);
    EXPECT_EQ(sizeOf("remote-2-48000-4294967301.pcm"), kTenMsBytes);
    EXPECT_TRUE(folderHoldsOnly(
        {"savefile_config.xml", "16-8-1234.yuv", "localMixed-2-48000.pcm", "remote-2-48000-4294967301.pcm"}));
}

TEST_F(TTTDumps, WithoutAnAudioObserverNoAudioIsDumped) {
    placeMarker();
    render(kRemote);
    m_engine->registerAudioFrameObserver(nullptr);
    TTTRtc::AudioFrame frame = sound();
    m_engine->onLocalCaptureMixed(frame);
    m_engine->onPlaybackAudioFrameBeforeMixing(kRemote, frame);
    EXPECT_TRUE(folderHoldsOnly({"savefile_config.xml", "16-8-1234.yuv"}));
}

TEST_F(TTTTest, AJoiningUserIsLoggedWithItsRoom) {
    m_engine->userJoinedJamReport(5, "side-room");
    EXPECT_EQ(messagesOf("userJoinedJamReport"),
              std::vector<std::string>{"INFO jaminfo: uid:5, room:side-room"});
}

}  // namespace
}  // namespace corvane::test
