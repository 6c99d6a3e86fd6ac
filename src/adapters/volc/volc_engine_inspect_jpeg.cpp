#include "adapters/volc/volc_engine_inspect_jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs the declarations of <cstdio> first.
#include <jpeglib.h>

namespace rtc {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kQuality = 75;

// The library's error manager would end the process on an error: this one jumps back instead.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

[[noreturn]] void onJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->escape, 1);
}

void ignoreJpegMessage(j_common_ptr /*info*/) {}

J_COLOR_SPACE colourSpaceOf(bytertc::VideoPixelFormat format) {
    return format == bytertc::kVideoPixelFormatBGRA ? JCS_EXT_BGRA : JCS_EXT_RGBA;
}

// Only plain C objects live in this frame, so that the jump out of the library skips no destructor.
// The buffer is the library's, to be freed with free().
bool compress(const SnapshotPlane& plane, unsigned char** buffer, unsigned long* size) {
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    error.manager.output_message = ignoreJpegMessage;
    if (setjmp(error.escape) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(plane.width);
    info.image_height = static_cast<JDIMENSION>(plane.height);
    info.input_components = kBytesPerPixel;
    info.in_color_space = colourSpaceOf(plane.format);
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library only reads the rows it is given.
        auto* row = const_cast<JSAMPLE*>(plane.pixels + static_cast<std::size_t>(info.next_scanline) *
                                                            static_cast<std::size_t>(plane.stride));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool snapshotPlaneUsable(const SnapshotPlane& plane) noexcept {
    const bool knownFormat =
        plane.format == bytertc::kVideoPixelFormatBGRA || plane.format == bytertc::kVideoPixelFormatRGBA;
    return knownFormat && plane.pixels != nullptr && plane.width > 0 && plane.height > 0 &&
           static_cast<long long>(plane.stride) >= static_cast<long long>(plane.width) * kBytesPerPixel;
}

std::vector<std::uint8_t> encodeSnapshotJpeg(const SnapshotPlane& plane) {
    if (!snapshotPlaneUsable(plane)) {
        return {};
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool encoded = compress(plane, &buffer, &size);
    std::vector<std::uint8_t> image;
    if (encoded && buffer != nullptr) {
        image.assign(buffer, buffer + size);
    }
    std::free(buffer);
    return image;
}

}  // namespace rtc
