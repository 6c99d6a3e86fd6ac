// The JPEG images of content-inspection snapshots, decoded again to check what they show.
#include "adapters/volc/volc_engine_inspect_jpeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace corvane::test {
namespace {

using rtc::SnapshotPlane;

// Hand-built four-byte pictures go into the snapshot encoder, and libjpeg decodes what comes out
// so that single pixels can be compared with the colours put in. Picture owns its bytes and only
// lends them out as a SnapshotPlane, so it must outlive the planes made from it. Decoded holds the
// result as packed RGB, read by coordinates, and near compares colours with a tolerance because
// JPEG is lossy. Planes that fail the usability check, and a picture too wide for the format, must
// give an empty result instead of an image.
std::size_t u(int value) { return static_cast<std::size_t>(value); }

struct Rgb {
    int r;
    int g;
    int b;
};

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    // Rows are packed without padding, three bytes a pixel: in a 64-wide image, (32, 16) starts at
    // (16 * 64 + 32) * 3 = 3168. Both coordinates must lie inside the image.
    Rgb at(int x, int y) const {
        const std::size_t i = (u(y) * u(width) + u(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Needs a complete JPEG stream: the standard libjpeg error handler used here exits the process on
// a fatal error, which would end the whole test binary and not just one test.
Decoded decode(const std::vector<std::uint8_t>& jpeg) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    // The error manager must be attached before jpeg_create_decompress, which can already report
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header chooses a default output colour space, so RGB is set after it, and before
    // jpeg_start_decompress fixes the output format.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    Decoded out;
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.rgb.assign(u(out.width) * u(out.height) * 3, 0);
    // jpeg_read_scanlines advances output_scanline itself, so the row pointer is worked out anew
    // on each pass.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.rgb.data() + std::size_t{info.output_scanline} * u(out.width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

constexpr int kTolerance = 24;  // quality 75 moves flat colours only a little

// Each channel is judged on its own: all three may be off by 24, but a single one off by 25 fails.
bool near(Rgb actual, Rgb expected) {
    return std::abs(actual.r - expected.r) <= kTolerance && std::abs(actual.g - expected.g) <= kTolerance &&
           std::abs(actual.b - expected.b) <= kTolerance;
}

// A picture whose top half has the bytes `top` and bottom half `bottom` in every pixel, with
// `padding` bytes of `fill` after each row.
struct Picture {
    Picture(int pictureWidth, int pictureHeight, std::array<std::uint8_t, 4> top,
            std::array<std::uint8_t, 4> bottom, int padding = 0, std::uint8_t fill = 0)
        : width(pictureWidth), height(pictureHeight), stride(pictureWidth * 4 + padding) {
        // Everything starts as fill and the pixels are written over it, so fill survives only in
        // the padding.
        bytes.assign(u(stride) * u(height), fill);
        for (int y = 0; y < height; ++y) {
            // With a height of 1, height / 2 is 0 and the only row takes the bottom colour.
            const auto& pixel = y < height / 2 ? top : bottom;
            for (int x = 0; x < width; ++x) {
                std::copy(pixel.begin(), pixel.end(),
                          bytes.begin() + static_cast<std::ptrdiff_t>(y) * stride + x * 4);
            }
        }
    }
    // The plane points into bytes and is valid only while this picture lives and its vector is not
    // resized.
    SnapshotPlane plane(bytertc::VideoPixelFormat format) const {
        return {.format = format, .pixels = bytes.data(), .stride = stride, .width = width, .height = height};
    }
    int width;
    int height;
    int stride;
    std::vector<std::uint8_t> bytes;
};

TEST(VolcSnapshotJpeg, ColoursFollowThePixelFormatsByteOrder) {
    // Bytes 0xff, 0x00, 0x00: blue for BGRA, red for RGBA.
    const Picture picture(64, 32, {0xff, 0x00, 0x00, 0x80}, {0xff, 0x00, 0x00, 0x80});
    struct Row {
        bytertc::VideoPixelFormat format;
        Rgb expected;
    };
    for (const Row& row : {Row{bytertc::kVideoPixelFormatBGRA, {0, 0, 255}},
                           Row{bytertc::kVideoPixelFormatRGBA, {255, 0, 0}}}) {
        const auto jpeg = rtc::encodeSnapshotJpeg(picture.plane(row.format));
        ASSERT_FALSE(jpeg.empty()) << row.format;
        const Decoded decoded = decode(jpeg);
        EXPECT_EQ(decoded.width, 64);
        EXPECT_EQ(decoded.height, 32);
        // Both halves are the same here, so row 16 has no colour edge near it. The fourth byte is
        // 0x80, yet the colours are expected at full strength: alpha must not darken them.
        const Rgb centre = decoded.at(32, 16);
        EXPECT_TRUE(near(centre, row.expected))
            << row.format << ": " << centre.r << "," << centre.g << "," << centre.b;
    }
}

TEST(VolcSnapshotJpeg, PaddedRowsAreReadAtTheirStride) {
    // Green padding would show, and the halves would slide, if rows were read width x 4 apart.
    const Picture picture(16, 16, {0x00, 0x00, 0xff, 0xff}, {0xff, 0x00, 0x00, 0xff}, 64, 0x00);
    Picture padded = picture;
    for (int y = 0; y < padded.height; ++y) {
        for (int i = padded.width * 4; i < padded.stride; i += 4) {
            // The padding covers bytes 64 to 127 of each 128-byte row; the second byte of each
            // group of four is green in BGRA.
            padded.bytes[u(y) * u(padded.stride) + u(i) + 1] = 0xff;  // green
        }
    }
    const Decoded decoded = decode(rtc::encodeSnapshotJpeg(padded.plane(bytertc::kVideoPixelFormatBGRA)));
    ASSERT_EQ(decoded.width, 16);
    for (const int y : {1, 6}) {
        EXPECT_TRUE(near(decoded.at(8, y), {255, 0, 0})) << "top row " << y;
    }
    // Read 64 bytes apart, output row 14 would start at byte 896, which is row 7 of the picture,
    // and come out red instead of blue.
    for (const int y : {9, 14}) {
        EXPECT_TRUE(near(decoded.at(8, y), {0, 0, 255})) << "bottom row " << y;
    }
}

TEST(VolcSnapshotJpeg, PlanesThatCannotBeReadGiveNoImage) {
    const Picture picture(8, 8, {1, 2, 3, 4}, {1, 2, 3, 4});
    const SnapshotPlane good = picture.plane(bytertc::kVideoPixelFormatBGRA);
    struct Row {
        const char* what;
        SnapshotPlane plane;
    };
    // Each row starts from a copy of the good plane and spoils one thing, so a refusal can have
    // only that cause.
    auto with = [&good](auto change) {
        SnapshotPlane plane = good;
        change(plane);
        return plane;
    };
    const std::vector<Row> rows{
        {"stride shorter than a row", with([](SnapshotPlane& p) { p.stride = p.width * 4 - 1; })},
        {"zero width", with([](SnapshotPlane& p) { p.width = 0; })},
        {"negative height", with([](SnapshotPlane& p) { p.height = -8; })},
        {"no pixels", with([](SnapshotPlane& p) { p.pixels = nullptr; })},
        {"not four bytes a pixel", with([](SnapshotPlane& p) { p.format = bytertc::kVideoPixelFormatI420; })},
    };
    // Shows that the plane the rows are derived from is accepted, without which the refusals below
    // would prove nothing.
    EXPECT_TRUE(rtc::snapshotPlaneUsable(good));
    for (const Row& row : rows) {
        EXPECT_FALSE(rtc::snapshotPlaneUsable(row.plane)) << row.what;
        EXPECT_TRUE(rtc::encodeSnapshotJpeg(row.plane).empty()) << row.what;
    }
}

TEST(VolcSnapshotJpeg, AnEncoderErrorGivesNoImageAndTheProcessGoesOn) {
    // Wider than any JPEG may be: the library reports an error rather than encoding.
    const Picture picture(70000, 1, {9, 9, 9, 9}, {9, 9, 9, 9});
    EXPECT_TRUE(rtc::encodeSnapshotJpeg(picture.plane(bytertc::kVideoPixelFormatRGBA)).empty());
    // JPEG stores its width in 16 bits, so 70000 cannot fit. Encoding a small picture afterwards
    // shows that the failure neither ended the process nor spoiled later calls.
    const Picture small(4, 4, {9, 9, 9, 9}, {9, 9, 9, 9});
    EXPECT_FALSE(rtc::encodeSnapshotJpeg(small.plane(bytertc::kVideoPixelFormatRGBA)).empty())
        << "the encoder still works";
}

}  // namespace
}  // namespace corvane::test
