// JPEG encoding of an I420 picture through libjpeg, row by row from the planes.

#include "sim/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

namespace sim {

namespace {

constexpr int kComponents = 3;

// The library reports a failure through error_exit, which must not return; it jumps back instead.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// One row of interleaved Y, Cb, Cr; each chroma sample serves two pixels.
void fillRow(const VideoFrame& frame, int row, std::vector<JSAMPLE>& line) {
    const auto* luma = frame.plane(0) + static_cast<std::ptrdiff_t>(row) * frame.stride(0);
    const auto* blue = frame.plane(1) + static_cast<std::ptrdiff_t>(row / 2) * frame.stride(1);
    const auto* red = frame.plane(2) + static_cast<std::ptrdiff_t>(row / 2) * frame.stride(2);
    for (int x = 0; x < frame.shape().width; ++x) {
        auto at = static_cast<std::size_t>(x) * kComponents;
        line[at] = luma[x];
        line[at + 1] = blue[x / 2];
        line[at + 2] = red[x / 2];
    }
}

// Only plain values live in this frame, since the error path jumps over it.
bool compress(const VideoFrame& frame, int quality, std::vector<JSAMPLE>& line, unsigned char** bytes,
              unsigned long* size) {
    jpeg_compress_struct info{};
    ErrorJump errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onError;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, bytes, size);
    info.image_width = static_cast<JDIMENSION>(frame.shape().width);
    info.image_height = static_cast<JDIMENSION>(frame.shape().height);
    info.input_components = kComponents;
    info.in_color_space = JCS_YCbCr;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        fillRow(frame, static_cast<int>(info.next_scanline), line);
        JSAMPROW rows[] = {line.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodeJpeg(const VideoFrame& frame, int quality) {
    std::vector<JSAMPLE> line(static_cast<std::size_t>(frame.shape().width) * kComponents);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    const bool done = compress(frame, quality, line, &bytes, &size);
    std::unique_ptr<unsigned char, decltype(&std::free)> owned(bytes, &std::free);
    if (!done || !owned) return {};
    return {owned.get(), owned.get() + size};
}

}  // namespace sim
