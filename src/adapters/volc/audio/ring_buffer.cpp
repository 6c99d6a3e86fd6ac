#include "adapters/volc/audio/ring_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

unsigned char* elementAt(const RingBuffer* ring, std::size_t index) {
    return ring->data + index * ring->elementSize;
}

std::size_t bytesOf(const RingBuffer* ring, std::size_t count) { return count * ring->elementSize; }

// Copies `count` elements from `source` to `position` and answers the position after them.
std::size_t storeAt(RingBuffer* ring, std::size_t position, const unsigned char* source, std::size_t count) {
    if (count > 0) std::memcpy(elementAt(ring, position), source, bytesOf(ring, count));
    return position + count;
}

std::ptrdiff_t signedOf(std::size_t count) { return static_cast<std::ptrdiff_t>(count); }

}  // namespace

RingBuffer* createRingBuffer(std::size_t elementCount, std::size_t elementSize) {
    if (elementCount == 0 || elementSize == 0) return nullptr;
    // Positions are also moved in signed arithmetic, so the count must fit that too.
    if (elementCount > static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / elementSize) {
        return nullptr;
    }
    auto* ring = new (std::nothrow) RingBuffer{
        .readPosition = 0,
        .writePosition = 0,
        .elementCount = elementCount,
        .elementSize = elementSize,
        .wrap = RingWrap::SamePass,
        .data = nullptr,
    };
    if (!ring) return nullptr;
    ring->data = new (std::nothrow) unsigned char[elementCount * elementSize];
    if (!ring->data) {
        delete ring;
        return nullptr;
    }
    initRingBuffer(ring);
    return ring;
}

void initRingBuffer(RingBuffer* ring) {
    if (!ring) return;
    ring->readPosition = 0;
    ring->writePosition = 0;
    ring->wrap = RingWrap::SamePass;
    std::memset(ring->data, 0, bytesOf(ring, ring->elementCount));
}

void freeRingBuffer(RingBuffer* ring) {
    if (!ring) return;
    delete[] ring->data;
    delete ring;
}

std::size_t ringBufferAvailableToRead(const RingBuffer* ring) {
    if (!ring) return 0;
    if (ring->wrap == RingWrap::SamePass) return ring->writePosition - ring->readPosition;
    return ring->elementCount + ring->writePosition - ring->readPosition;
}

std::size_t ringBufferAvailableToWrite(const RingBuffer* ring) {
    if (!ring) return 0;
    return ring->elementCount - ringBufferAvailableToRead(ring);
}

std::size_t getRingBufferReadRegions(RingBuffer* ring, std::size_t count, void** firstRegion,
                                     std::size_t* firstBytes, void** secondRegion, std::size_t* secondBytes) {
    *firstRegion = nullptr;
    *firstBytes = 0;
    *secondRegion = nullptr;
    *secondBytes = 0;
    if (!ring) return 0;
    const std::size_t n = std::min(count, ringBufferAvailableToRead(ring));
    const std::size_t margin = ring->elementCount - ring->readPosition;
    *firstRegion = elementAt(ring, ring->readPosition);
    if (n > margin) {
        *firstBytes = bytesOf(ring, margin);
        *secondRegion = ring->data;
        *secondBytes = bytesOf(ring, n - margin);
    } else {
        *firstBytes = bytesOf(ring, n);
    }
    return n;
}

std::size_t readRingBuffer(RingBuffer* ring, void** dataPointer, void* destination, std::size_t count) {
    if (!ring || !destination) return 0;
    void* first = nullptr;
    void* second = nullptr;
    std::size_t firstBytes = 0;
    std::size_t secondBytes = 0;
    const std::size_t n = getRingBufferReadRegions(ring, count, &first, &firstBytes, &second, &secondBytes);
    void* result = destination;
    if (secondBytes > 0) {
        auto* out = static_cast<unsigned char*>(destination);
        if (firstBytes > 0) std::memcpy(out, first, firstBytes);
        std::memcpy(out + firstBytes, second, secondBytes);
    } else if (!dataPointer) {
        if (firstBytes > 0) std::memcpy(destination, first, firstBytes);
    } else {
        result = first;
    }
    if (dataPointer) *dataPointer = n > 0 ? result : nullptr;
    moveRingBufferReadPosition(ring, signedOf(n));
    return n;
}

std::size_t writeRingBuffer(RingBuffer* ring, const void* source, std::size_t count) {
    if (!ring || !source) return 0;
    const auto* in = static_cast<const unsigned char*>(source);
    const std::size_t n = std::min(count, ringBufferAvailableToWrite(ring));
    const std::size_t margin = ring->elementCount - ring->writePosition;
    std::size_t done = 0;
    if (n > margin) {
        storeAt(ring, ring->writePosition, in, margin);
        ring->writePosition = 0;
        ring->wrap = RingWrap::WriteAhead;
        done = margin;
    }
    ring->writePosition = storeAt(ring, ring->writePosition, in + bytesOf(ring, done), n - done);
    return n;
}

std::ptrdiff_t moveRingBufferReadPosition(RingBuffer* ring, std::ptrdiff_t count) {
    if (!ring) return 0;
    const std::ptrdiff_t moved = std::clamp(count, -signedOf(ringBufferAvailableToWrite(ring)),
                                            signedOf(ringBufferAvailableToRead(ring)));
    const std::ptrdiff_t size = signedOf(ring->elementCount);
    std::ptrdiff_t position = signedOf(ring->readPosition) + moved;
    // A position may rest at one past the last element; only a move beyond it wraps.
    if (position > size) {
        position -= size;
        ring->wrap = RingWrap::SamePass;
    } else if (position < 0) {
        position += size;
        ring->wrap = RingWrap::WriteAhead;
    }
    ring->readPosition = static_cast<std::size_t>(position);
    return moved;
}
