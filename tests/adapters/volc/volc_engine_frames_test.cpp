// Captured pictures before encoding and the recorded audio of engine type 8: padded pictures are
// packed for the application and its changes go back, tight ones are lent in place; both kinds of
// frame also reach the relay engine, whose copies are all given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "adapters/volc/volc_fixture.h"
#include "adapters/volc/volc_frame_recorder.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

constexpr std::uint8_t kPadding = 0xEE;

// An I420 picture in buffers of its own, each plane `stride` (or its half) wide.
struct OwnPicture {
    int width;
    int height;
    int strides[3];
    std::vector<std::uint8_t> planes[3];

    static OwnPicture make(int width, int height, int stride) {
        const int chromaWidth = (width + 1) / 2;
        const int chromaHeight = (height + 1) / 2;
        const int chromaStride = (stride + 1) / 2;
        OwnPicture picture{
            .width = width, .height = height, .strides = {stride, chromaStride, chromaStride}, .planes = {}};
        for (int plane = 0; plane < 3; ++plane) {
            const int rows = plane == 0 ? height : chromaHeight;
            const int columns = plane == 0 ? width : chromaWidth;
            auto& bytes = picture.planes[plane];
            bytes.assign(static_cast<std::size_t>(picture.strides[plane] * rows), kPadding);
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    bytes[static_cast<std::size_t>(row * picture.strides[plane] + column)] =
                        static_cast<std::uint8_t>((plane * 50 + row * 3 + column) % 200);
                }
            }
        }
        return picture;
    }
    // A vendor frame over a copy of these planes; its maker releases it.
    rtc::VolcPtr<bytertc::IVideoFrame> frame() {
        bytertc::VideoFrameData data{.width = width, .height = height, .timestamp_us = 5'000'000};
        for (int plane = 0; plane < 3; ++plane) {
            data.plane_data[plane] = planes[plane].data();
            data.plane_stride[plane] = strides[plane];
        }
        return rtc::VolcPtr<bytertc::IVideoFrame>(bytertc::buildVideoFrame(data));
    }
};

// The visible rows of a frame's plane.
std::vector<std::uint8_t> visible(bytertc::IVideoFrame& frame, int plane) {
    const int columns = plane == 0 ? frame.width() : (frame.width() + 1) / 2;
    const int rows = plane == 0 ? frame.height() : (frame.height() + 1) / 2;
    std::vector<std::uint8_t> out;
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t* start = frame.planeData(plane) + row * frame.planeStride(plane);
        out.insert(out.end(), start, start + columns);
    }
    return out;
}

// Polls `condition` until it holds or `timeout` passes; true when it held.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class VolcFrames : public VolcTest {
  protected:
    void SetUp() override {
        VolcTest::SetUp();
        ASSERT_TRUE(m_engine->registerVideoFrameObserver(&m_frames));
    }
    // Stops the camera and forgets what it delivered, so that only the test's pictures arrive.
    void stopCamera() {
        sim::control::setManualClock(true);
        sim::control::settle(simEngine());
        m_frames.clear();
    }
    void TearDown() override {
        m_engine->registerVideoFrameObserver(nullptr);
        m_engine->registerAudioFrameObserver(nullptr);
        VolcTest::TearDown();
    }

    FrameRecorder m_frames;
};

TEST_F(VolcFrames, APaddedPictureIsPackedForTheApplicationAndItsChangesGoBack) {
    stopCamera();
    OwnPicture picture = OwnPicture::make(641, 481, 700);
    auto frame = picture.frame();
    ASSERT_TRUE(frame);
    const std::vector<std::uint8_t> before[] = {visible(*frame, 0), visible(*frame, 1), visible(*frame, 2)};
    const std::uint8_t padding = frame->planeData(0)[641];
    m_frames.onPreEncode = [](rtc::VideoFrame& record) {
        auto* v = static_cast<std::uint8_t*>(record.vBuffer);
        for (int i = 0; i < record.vStride * ((record.height + 1) / 2); ++i) v[i] = 3;
    };

    EXPECT_EQ(m_engine->processVideoFrame(frame.get()), frame.get());
    const std::vector<SeenFrame> seen = m_frames.frames(FrameKind::PreEncode);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].width, 641);
    EXPECT_EQ(seen[0].height, 481);
    EXPECT_EQ(seen[0].strides[0], 641);
    EXPECT_EQ(seen[0].strides[1], 321);
    EXPECT_EQ(seen[0].strides[2], 321);
    EXPECT_EQ(seen[0].planes[1] - seen[0].planes[0], 641 * 481);
    EXPECT_EQ(seen[0].planes[2] - seen[0].planes[1], 321 * 241);
    EXPECT_EQ(seen[0].renderTimeMs, 5000);
    EXPECT_EQ(seen[0].pixels[0], before[0]);
    EXPECT_EQ(seen[0].pixels[1], before[1]);
    EXPECT_EQ(visible(*frame, 0), before[0]);
    EXPECT_EQ(visible(*frame, 2), std::vector<std::uint8_t>(321 * 241, 3))
        << "the change reached the encoder";
    EXPECT_EQ(frame->planeData(0)[641], padding) << "the padding is left alone";

    m_engine->processVideoFrame(frame.get());
    EXPECT_EQ(m_frames.frames(FrameKind::PreEncode).back().planes[0], seen[0].planes[0])
        << "the buffer is reused";
}

TEST_F(VolcFrames, ATightPictureIsLentInPlace) {
    stopCamera();
    OwnPicture picture = OwnPicture::make(5, 3, 5);
    auto frame = picture.frame();
    ASSERT_TRUE(frame);
    m_engine->processVideoFrame(frame.get());
    const std::vector<SeenFrame> seen = m_frames.frames(FrameKind::PreEncode);
    ASSERT_EQ(seen.size(), 1u);
    for (int plane = 0; plane < 3; ++plane) {
        EXPECT_EQ(seen[0].planes[plane], frame->planeData(plane));
        EXPECT_EQ(seen[0].strides[plane], frame->planeStride(plane));
    }
}

// An I420 picture lent by the vendor with a stride of its own for each plane. Each plane holds its
// rows at that stride, and a guard of kPadding bytes after them shows a write past the plane.
class LentPicture : public bytertc::IVideoFrame {
  public:
    static constexpr std::size_t kGuardBytes = 64;

    LentPicture(int width, int height, std::array<int, 3> strides)
        : m_width(width), m_height(height), m_strides{strides[0], strides[1], strides[2]} {
        for (int plane = 0; plane < 3; ++plane) {
            const int rows = plane == 0 ? height : (height + 1) / 2;
            m_planes[plane].assign(static_cast<std::size_t>(m_strides[plane] * rows) + kGuardBytes, kPadding);
        }
    }
    bytertc::VideoPixelFormat pixelFormat() const override { return bytertc::kVideoPixelFormatI420; }
    bytertc::VideoBufferType bufferType() const override { return bytertc::kVideoBufferTypeRawMemory; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    bytertc::VideoRotation rotation() const override { return bytertc::kVideoRotation0; }
    std::int64_t timestampUs() const override { return 0; }
    int numberOfPlanes() const override { return 3; }
    std::uint8_t* planeData(int plane) override { return m_planes[plane].data(); }
    int planeStride(int plane) const override { return m_strides[plane]; }
    void release() override {}
    // The bytes after the plane's last row at its stride.
    bool guardIntact(int plane) const {
        const std::vector<std::uint8_t>& bytes = m_planes[plane];
        return std::all_of(bytes.end() - kGuardBytes, bytes.end(),
                           [](std::uint8_t b) { return b == kPadding; });
    }

  private:
    int m_width;
    int m_height;
    int m_strides[3];
    std::vector<std::uint8_t> m_planes[3];
};

TEST_F(VolcFrames, APictureWithRowsShorterThanItsPlaneIsNotPacked) {
    stopCamera();
    m_frames.onPreEncode = [](rtc::VideoFrame& record) {
        auto* v = static_cast<std::uint8_t*>(record.vBuffer);
        std::fill_n(v, record.vStride * ((record.height + 1) / 2), std::uint8_t{3});
    };
    // Padded luma rows, chroma rows one byte short of the plane's 8.
    LentPicture picture(16, 8, {32, 7, 7});
    EXPECT_EQ(m_engine->processVideoFrame(&picture), &picture);
    EXPECT_TRUE(m_frames.frames(FrameKind::PreEncode).empty());
    for (int plane = 0; plane < 3; ++plane) {
        EXPECT_TRUE(picture.guardIntact(plane)) << "plane " << plane;
    }

    LentPicture padded(16, 8, {32, 16, 16});
    m_engine->processVideoFrame(&padded);
    EXPECT_EQ(m_frames.frames(FrameKind::PreEncode).size(), 1u) << "padded rows are still packed";
}

TEST_F(VolcFrames, TheCamerasOddSizedPicturesReachTheObserverBeforeEncodingAndAsCaptured) {
    m_engine->setCaptureResolution(321, 241);
    m_frames.clear();
    ASSERT_TRUE(
        m_frames.waitFor(FrameKind::Capture, [](const SeenFrame& frame) { return frame.width == 321; }));
    const SeenFrame captured = m_frames.frames(FrameKind::Capture).back();
    EXPECT_EQ(captured.height, 241);
    EXPECT_EQ(captured.pixels[1].size(), 161u * 121u);
    EXPECT_TRUE(
        m_frames.waitFor(FrameKind::PreEncode, [](const SeenFrame& frame) { return frame.width == 321; }));
}

std::string relayToken(const std::string& room, unsigned user) {
    return makeToken({{"type", 8}, {"roomStr", room}, {"user", user}, {"token", "join-" + room}});
}

// The relay engine gets the camera and the microphone; every copy made for it is given back
// (the fixture checks the vendor's live counts).
TEST_F(VolcFrames, TheRelayEngineGetsCapturedPicturesAndRecordedAudio) {
    ASSERT_TRUE(m_engine->joinRoom());
    const std::string source = relayToken(kRoomId, kUserId);
    const std::string destination = relayToken("B", 99);
    const char* destinations[] = {destination.c_str()};
    ASSERT_EQ(m_engine->startChannelMediaRelay(source.c_str(), destinations, 1), 0);
    const auto arrived = [](sim::control::Reached what) {
        for (const sim::control::Arrival& arrival : sim::control::arrivals("B")) {
            if (arrival.what == what && arrival.user == 99) return true;
        }
        return false;
    };
    EXPECT_TRUE(eventually(
        [&] { return arrived(sim::control::Reached::Video) && arrived(sim::control::Reached::Audio); }));
    ASSERT_EQ(m_engine->stopChannelMediaRelay(), 0);
}

TEST_F(VolcFrames, OnlyARelayPushOtherThanNotReadyIsReported) {
    ASSERT_TRUE(m_engine->joinRoom());
    const std::string source = relayToken(kRoomId, kUserId);
    const std::string destination = relayToken("B", 99);
    const char* destinations[] = {destination.c_str()};
    ASSERT_EQ(m_engine->startChannelMediaRelay(source.c_str(), destinations, 1), 0);
    // The push is a step of processVideoFrame, whose name its line bears.
    const auto failureLines = [] {
        std::vector<std::string> messages;
        for (const LogLine& line : LogCapture::linesOf("rtc::VolcRtcEngine::processVideoFrame")) {
            if (line.message.rfind("multi push video frame failed! bRet:", 0) == 0) {
                messages.push_back(line.message);
            }
        }
        return messages;
    };
    const auto failures = [&] { return failureLines().size(); };
    sim::control::force("pushExternalVideoFrame", -1, sim::control::Times::Once);
    ASSERT_TRUE(eventually([&] { return failures() > 0; }));
    EXPECT_EQ(failureLines().front(), "multi push video frame failed! bRet:-1");
    const std::size_t reported = failures();
    sim::control::force("pushExternalVideoFrame", -202, sim::control::Times::Always);
    m_frames.clear();
    ASSERT_TRUE(m_frames.waitFor(FrameKind::PreEncode, 3));
    EXPECT_EQ(failures(), reported);
    ASSERT_EQ(m_engine->stopChannelMediaRelay(), 0);
}

}  // namespace
}  // namespace corvane::test
