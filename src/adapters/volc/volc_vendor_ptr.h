#pragma once
// Owning pointers for the vendor's objects of engine type 8, which are given back through their own
// release or destroy operation rather than deleted.

#include <memory>

#include "bytertc/rtc_video.h"

namespace rtc {

// Frames, collections, source lists and push parameters go back through release().
struct VolcRelease {
    template <typename T>
    void operator()(T* object) const {
        if (object != nullptr) {
            object->release();
        }
    }
};

// A room goes back through destroy(), which also leaves it.
struct VolcRoomDestroy {
    void operator()(bytertc::IRTCRoom* room) const {
        if (room != nullptr) {
            room->destroy();
        }
    }
};

template <typename T>
using VolcPtr = std::unique_ptr<T, VolcRelease>;
using VolcRoomPtr = std::unique_ptr<bytertc::IRTCRoom, VolcRoomDestroy>;

}  // namespace rtc
