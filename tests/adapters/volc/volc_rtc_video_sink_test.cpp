// Pictures the render sink cannot show are dropped before they reach the application: another
// pixel format, a turn that is not a quarter, a missing plane or no size.
#include "adapters/volc/volc_rtc_video_sink.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "adapters/volc/volc_frame_recorder.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "support/log_capture.h"

namespace corvane::test {
namespace {

// A vendor picture whose every property a test chooses.
class MadeUpFrame : public bytertc::IVideoFrame {
  public:
    // The defaults describe a picture the sink accepts, so a test that changes one property knows
    // that this property caused the drop.
    bytertc::VideoPixelFormat format = bytertc::kVideoPixelFormatI420;
    int frameWidth = 4;
    int frameHeight = 2;
    int degrees = 90;
    int planes = 3;
    bool missingPlane = false;

    bytertc::VideoPixelFormat pixelFormat() const override { return format; }
    bytertc::VideoBufferType bufferType() const override { return bytertc::kVideoBufferTypeRawMemory; }
    int width() const override { return frameWidth; }
    int height() const override { return frameHeight; }
    // The cast lets a test pass a turn such as 45 that the vendor's enumeration does not name.
    bytertc::VideoRotation rotation() const override { return static_cast<bytertc::VideoRotation>(degrees); }
    std::int64_t timestampUs() const override { return 0; }
    int numberOfPlanes() const override { return planes; }
    std::uint8_t* planeData(int plane) override {
        // The planes begin at offsets 0, 16 and 32 of the 64 bytes. A 4x2 picture needs 8 luma
        // bytes and 2 for each chroma plane, so they do not overlap; a larger size would need more
        // room.
        return missingPlane && plane == 2 ? nullptr : m_pixels.data() + plane * 16;
    }
    int planeStride(int plane) const override { return plane == 0 ? 4 : 2; }
    // Empty because the frames are local variables of the tests and nothing is left to free.
    void release() override {}

  private:
    std::array<std::uint8_t, 64> m_pixels{};
};

TEST(VolcRtcVideoSink, PicturesThatCannotBeShownAreDropped) {
    // Declared first, as the sink is built on it and so has to be destroyed before it.
    rtc::VolcRtcEngine owner;
    FrameRecorder frames;
    owner.registerVideoFrameObserver(&frames);
    rtc::VolcRtcVideoSink sink(owner, false, "room", "77", 0);

    MadeUpFrame usable;
    EXPECT_TRUE(sink.onFrame(&usable));
    // Read without any waiting: onFrame hands the picture to the observer before it returns.
    EXPECT_EQ(frames.frames(FrameKind::Render).size(), 1u) << "the made-up picture itself is usable";

    MadeUpFrame bgra;
    bgra.format = bytertc::kVideoPixelFormatBGRA;
    MadeUpFrame slanted;
    slanted.degrees = 45;
    MadeUpFrame twoPlanes;
    twoPlanes.planes = 2;
    MadeUpFrame missing;
    missing.missingPlane = true;
    MadeUpFrame empty;
    empty.frameWidth = 0;
    for (MadeUpFrame* frame : {&bgra, &slanted, &twoPlanes, &missing, &empty}) {
        EXPECT_TRUE(sink.onFrame(frame)) << "the vendor keeps its frame either way";
    }
    EXPECT_TRUE(sink.onFrame(nullptr));
    // Still the one usable picture, so none of the five altered frames nor the null pointer got
    // through.
    EXPECT_EQ(frames.frames(FrameKind::Render).size(), 1u);
    // The recorder is destroyed before the owner, so the owner must drop its pointer first.
    owner.registerVideoFrameObserver(nullptr);
}

// One line for every hundred remote pictures of the process, named after the frame callback.
TEST(VolcRtcVideoSink, TheRenderLineIsTheFrameCallbacks) {
    LogCapture log;
    rtc::VolcRtcEngine owner;
    FrameRecorder frames;
    owner.registerVideoFrameObserver(&frames);
    rtc::VolcRtcVideoSink sink(owner, false, "room", "77", 0);
    MadeUpFrame frame;
    constexpr int kLinePeriod = 100;
    // The counter belongs to the process, so earlier tests may have moved it. Any hundred pictures
    // in a row still cross exactly one multiple of a hundred, hence one line.
    for (int sent = 0; sent < kLinePeriod; ++sent) {
        sink.onFrame(&frame);
    }
    owner.registerVideoFrameObserver(nullptr);
    const std::vector<LogLine> lines = LogCapture::linesOf("rtc::VolcRtcVideoSink::onFrame");
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this tests a prefix and
    // leaves the count open. The 4x2 picture is logged with its turned size, w:2 and h:4, next to
    // its original 90 degrees.
    EXPECT_EQ(lines[0].message.rfind("render uid:77,w:2,h:4,or:90,nr:0, count:", 0), 0u) << lines[0].message;
}

}  // namespace
}  // namespace corvane::test
