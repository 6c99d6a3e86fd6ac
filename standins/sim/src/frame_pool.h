#pragma once
// Process-wide stores of idle frames. A frame taken is reshaped in place, so that once a stream's
// shapes have been seen no buffer is allocated again. The pools are never destroyed: a face may hold
// a frame until the process ends.

#include <cstddef>
#include <mutex>
#include <vector>

#include "live_counters.h"
#include "sim/frames.h"

namespace sim {

template <typename Frame, typename Shape>
class FramePool {
  public:
    FramePool() { idle_.reserve(kIdleReserve); }

    Frame* take(const Shape& shape) {
        if (Frame* frame = reuse(shape)) return frame;
        ++liveCounters().frameAllocations;
        return new Frame(shape);
    }

    void give(Frame* frame) {
        std::lock_guard lock(mutex_);
        idle_.push_back(frame);
    }

  private:
    static constexpr std::size_t kIdleReserve = 256;

    // The smallest idle frame that fits, so that large buffers stay for large shapes; else the
    // newest idle frame, grown.
    Frame* reuse(const Shape& shape) {
        const auto need = shape.bytes();
        Frame* frame = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (idle_.empty()) return nullptr;
            auto pick = idle_.end() - 1;
            for (auto it = idle_.begin(); it != idle_.end(); ++it) {
                bool fits = (*it)->capacity() >= need;
                if (fits && ((*pick)->capacity() < need || (*it)->capacity() < (*pick)->capacity()))
                    pick = it;
            }
            frame = *pick;
            *pick = idle_.back();
            idle_.pop_back();
        }
        if (frame->capacity() < need) ++liveCounters().frameAllocations;
        frame->reshape(shape);
        return frame;
    }

    std::mutex mutex_;
    std::vector<Frame*> idle_;  // guarded by mutex_
};

FramePool<VideoFrame, VideoShape>& videoPool();
FramePool<AudioFrame, AudioShape>& audioPool();

}  // namespace sim
