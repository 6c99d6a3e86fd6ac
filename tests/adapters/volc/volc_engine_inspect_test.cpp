// Content inspection of the adapter of engine type 8: when snapshots are asked for, which pictures
// become images, and that disabling always ends a running inspection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapters/volc/volc_fixture.h"

namespace corvane::test {
namespace {

// Content inspection is switched on and off through the adapter, and snapshots are handed to its
// callback; the outcome is read from log lines, recorded vendor calls and whether the report
// thread runs. Picture is a vendor frame with a freely chosen format, size and stride, so that a
// test can make it whole or broken. The fixture shortens the enable and disable calls and can
// change the token's permission for images while an inspection runs. Enabling starts work on
// another thread, so tests that depend on the first snapshot wait for its log line before going
// on.
constexpr int kRate[] = {1};
constexpr int kType[] = {1};

// A snapshot picture lent by the vendor: one plane of 4-byte pixels, rows `stride` bytes apart.
class Picture : public bytertc::IVideoFrame {
  public:
    // The buffer is stride * height bytes, for example 31 * 8 = 248. Zero or negative values count
    // as 0, since a cast to size_t would turn them into a huge size; the getters still report the
    // values as given.
    Picture(bytertc::VideoPixelFormat format, int width, int height, int stride)
        : m_format(format),
          m_width(width),
          m_height(height),
          m_stride(stride),
          m_bytes(static_cast<std::size_t>(stride > 0 ? stride : 0) *
                      static_cast<std::size_t>(height > 0 ? height : 0),
                  0x40) {}
    bytertc::VideoPixelFormat pixelFormat() const override { return m_format; }
    bytertc::VideoBufferType bufferType() const override { return bytertc::kVideoBufferTypeRawMemory; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    bytertc::VideoRotation rotation() const override { return bytertc::kVideoRotation0; }
    std::int64_t timestampUs() const override { return 0; }
    int numberOfPlanes() const override { return 1; }
    std::uint8_t* planeData(int plane) override { return plane == 0 ? m_bytes.data() : nullptr; }
    int planeStride(int plane) const override { return plane == 0 ? m_stride : 0; }
    // The vector owns the bytes, so there is nothing to give back and the frame stays usable after
    // the call.
    void release() override {}

  private:
    bytertc::VideoPixelFormat m_format;
    int m_width;
    int m_height;
    int m_stride;
    std::vector<std::uint8_t> m_bytes;
};

class VolcEngineInspect : public VolcTest {
  protected:
    void allowImages(bool allowed) {
        m_engine->updateTokenState(
            [allowed](rtc::token::TokenState& state) { state.isReportImage = allowed; });
    }
    // The rate and type arrays hold one entry each, so count may be 1 at most when it is meant to
    // succeed; 0 and -1 are passed to be refused.
    int enable(int count = 1) {
        return m_engine->enableContentInspect(true, 3, "extra", kRate, kType, count);
    }
    // Disabling passes null arrays and a count of 0, a count that enabling refuses.
    int disable() { return m_engine->enableContentInspect(false, 3, nullptr, nullptr, nullptr, 0); }
    // At least one such line must have been logged already, as back() on an empty list is
    // undefined.
    std::string lastLine() { return messagesOf("onTakeLocalSnapshotResult").back(); }
    // The snapshot that enabling asks for at once has become an image.
    static bool firstSnapshotEncoded() {
        return LogCapture::waitFor([](const std::vector<LogLine>& lines) {
            for (const LogLine& line : lines) {
                // rfind with position 0 tests for a prefix, so the size that follows in the line
                // does not matter.
                if (line.message.rfind("take local snapshot success, format = 6", 0) == 0) {
                    return true;
                }
            }
            return false;
        });
    }
};

TEST_F(VolcEngineInspect, EnablingAsksForASnapshotAtOnceAndEncodesWhatComesBack) {
    allowImages(true);
    ASSERT_EQ(enable(), 0);
    EXPECT_TRUE(m_engine->reportThreadRunning());
    ASSERT_TRUE(firstSnapshotEncoded());
    const auto snapshots = vendorCalls("takeLocalSnapshot");
    // Only the first request is examined, because a running inspection may have asked again by
    // now.
    ASSERT_FALSE(snapshots.empty());
    EXPECT_EQ(snapshots[0].args, "index=0");
    EXPECT_EQ(disable(), 0);
    // Checked right after disable returns, so the thread must have stopped by then and not some
    // time later.
    EXPECT_FALSE(m_engine->reportThreadRunning());
}

TEST_F(VolcEngineInspect, RefusalsLeaveARunningInspectionAsItWas) {
    makeEngine();
    EXPECT_EQ(enable(), -1);
    EXPECT_EQ(messagesOf("enableContentInspect").back(), "WARN rtc engine is nullptr");
    initEngine();
    // A return of 0 does not prove that an inspection started: without permission the call
    // succeeds, warns and starts no thread.
    EXPECT_EQ(enable(), 0) << "the token does not allow images";
    EXPECT_EQ(messagesOf("enableContentInspect").back(), "WARN isReportImage is false.");
    EXPECT_FALSE(m_engine->reportThreadRunning());

    allowImages(true);
    ASSERT_EQ(enable(), 0);
    // A refused count must not touch the thread that the previous call started.
    EXPECT_EQ(enable(0), -1);
    EXPECT_EQ(enable(-1), -1);
    EXPECT_TRUE(m_engine->reportThreadRunning());
}

TEST_F(VolcEngineInspect, DisablingAlwaysStopsARunningInspection) {
    allowImages(true);
    ASSERT_EQ(enable(), 0);
    allowImages(false);  // a later token that allows no images
    EXPECT_EQ(disable(), 0);
    EXPECT_FALSE(m_engine->reportThreadRunning());
    // A row of 8 pixels needs 32 bytes, so this picture is whole and can be turned down only
    // because the inspection has ended.
    Picture picture(bytertc::kVideoPixelFormatBGRA, 8, 8, 32);
    m_engine->onTakeLocalSnapshotResult(1, &picture, 0);
    EXPECT_EQ(lastLine(), "WARN take local snapshot failed, no ready.");
}

TEST_F(VolcEngineInspect, OnlyWholeFourBytePicturesBecomeImages) {
    allowImages(true);
    ASSERT_EQ(enable(), 0);
    // Without this wait the line of the first snapshot could arrive during the loop, and lastLine
    // would take it for the line of a row.
    ASSERT_TRUE(firstSnapshotEncoded());
    struct Row {
        const char* what;
        Picture picture;
        const char* line;
    };
    // Eight pixels need 32 bytes a row: 31 is refused as a bad plane, 48 is accepted as padding,
    // and a stride of 0, which leaves the buffer empty, is reported as a missing image.
    std::vector<Row> rows{
        {"no stride", Picture(bytertc::kVideoPixelFormatBGRA, 8, 8, 0),
         "WARN take local snapshot failed, image is nullptr."},
        {"I420", Picture(bytertc::kVideoPixelFormatI420, 8, 8, 8),
         "WARN take local snapshot failed, not support format: 1"},
        {"short stride", Picture(bytertc::kVideoPixelFormatRGBA, 8, 8, 31),
         "WARN take local snapshot failed, bad plane: width = 8 height = 8 planeSize = 31"},
        {"padded RGBA", Picture(bytertc::kVideoPixelFormatRGBA, 8, 8, 48),
         "INFO take local snapshot success, format = 5 width = 8 height = 8 planeSize = 48"},
    };
    for (Row& row : rows) {
        m_engine->onTakeLocalSnapshotResult(7, &row.picture, 0);
        EXPECT_EQ(lastLine(), row.line) << row.what;
    }
    // A null picture must be reported, not read, when it comes with a nonzero error code.
    m_engine->onTakeLocalSnapshotResult(8, nullptr, 3);
    EXPECT_EQ(lastLine(), "WARN take local snapshot failed, image is nullptr.");
}

}  // namespace
}  // namespace corvane::test
