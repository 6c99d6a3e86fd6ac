// Snapshots: the simulated engine's picture, written as a JPEG image to the file asked for.

#include <cstdio>
#include <memory>
#include <string>

#include "core.h"
#include "event_tables.h"
#include "sim/jpeg.h"

namespace agora::face {

namespace {

// Answers a snapshot event by taking the oldest pending request, writing the event's picture to
// that request's path and reporting the outcome to the handler. Matching goes by order alone, so
// requests must be queued in the order their events arrive.
constexpr int kQuality = 85;

// Closes the file whatever happens.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool writeJpeg(const sim::VideoFrame& frame, const std::string& path) {
    const auto bytes = sim::encodeJpeg(frame, kQuality);
    if (bytes.empty() || path.empty()) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    // Flushing here turns a late write error into false, since the closer ignores what fclose
    // returns.
    return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
           std::fflush(file.get()) == 0;
}

}  // namespace

void deliverSnapshot(Core& core, rtc::IRtcEngineEventHandler& handler, const sim::Event& event) {
    PendingSnapshot pending;
    {
        // Only the queue needs the lock; the file write and the callback run without it.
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
