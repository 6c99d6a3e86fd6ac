// Snapshots: the simulated engine's picture, written as a JPEG image to the file asked for.

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "core.h"
#include "event_tables.h"

namespace agora::face {

namespace {

constexpr int kQuality = 85;
constexpr int kComponents = 3;

// Closes the file whatever happens.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// One scanline of interleaved Y, Cb, Cr from the I420 planes, the chroma repeated for each pixel pair.
void fillRow(const sim::VideoFrame& frame, int row, std::vector<JSAMPLE>& line) {
    const auto width = frame.shape().width;
    const auto* luma = frame.plane(0) + static_cast<std::ptrdiff_t>(row) * frame.stride(0);
    const auto chromaRow = static_cast<std::ptrdiff_t>(row / 2);
    const auto* blue = frame.plane(1) + chromaRow * frame.stride(1);
    const auto* red = frame.plane(2) + chromaRow * frame.stride(2);
    for (int x = 0; x < width; ++x) {
        auto at = static_cast<std::size_t>(x) * kComponents;
        line[at] = luma[x];
        line[at + 1] = blue[x / 2];
        line[at + 2] = red[x / 2];
    }
}

// The library reports a failure by calling error_exit, which must not return; it jumps back here.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void onJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Encodes into memory; only plain values live in this frame, as the error path jumps over it.
bool encode(const sim::VideoFrame& frame, std::vector<JSAMPLE>& line, unsigned char** bytes, unsigned long* size) {
    jpeg_compress_struct info{};
    ErrorJump errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onJpegError;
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
    jpeg_set_quality(&info, kQuality, TRUE);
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

bool writeJpeg(const sim::VideoFrame& frame, const std::string& path) {
    std::vector<JSAMPLE> line(static_cast<std::size_t>(frame.shape().width) * kComponents);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    const bool encoded = encode(frame, line, &bytes, &size);
    std::unique_ptr<unsigned char, decltype(&std::free)> owned(bytes, &std::free);
    if (!encoded || path.empty()) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    return file && std::fwrite(owned.get(), 1, size, file.get()) == size && std::fflush(file.get()) == 0;
}

}  // namespace

void deliverSnapshot(Core& core, rtc::IRtcEngineEventHandler& handler, const sim::Event& event) {
    PendingSnapshot pending;
    {
        std::lock_guard lock(core.mutex);
        if (core.snapshots.empty()) return;
        pending = std::move(core.snapshots.front());
        core.snapshots.pop_front();
    }
    const bool written = event.frame && writeJpeg(*event.frame, pending.path);
    const auto width = event.frame ? event.frame->shape().width : 0;
    const auto height = event.frame ? event.frame->shape().height : 0;
    handler.onSnapshotTaken(pending.channel.c_str(), pending.uid, pending.path.c_str(), width, height,
                            written ? 0 : -static_cast<int>(rtc::ERR_FAILED));
}

}  // namespace agora::face
