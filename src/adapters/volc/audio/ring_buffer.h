#pragma once
// A ring of fixed-size elements for one writer and one reader, with plain functions. The engine of
// type 8 keeps its speaker audio in one: the loopback callback writes 16-bit samples, the recording
// callback takes the same duration out again to mix it in.
//
// The ring has no lock: its owner serialises the writer and the reader. Nothing allocates after
// creation. All counts are in elements.

#include <cstddef>
#include <memory>

// Whether the write position is on the same pass through the array as the read position, or has
// wrapped to the start and runs one pass ahead of it.
enum class RingWrap : int { SamePass = 0, WriteAhead = 1 };

struct RingBuffer {
    std::size_t readPosition;   // next element to read, 0 to elementCount inclusive
    std::size_t writePosition;  // next element to write, 0 to elementCount inclusive
    std::size_t elementCount;
    std::size_t elementSize;  // bytes
    RingWrap wrap;
    unsigned char* data;  // elementCount x elementSize bytes, owned
};

// A new, zeroed ring; null when either argument is 0, their product does not fit a size, or memory
// runs out (nothing stays allocated then).
RingBuffer* createRingBuffer(std::size_t elementCount, std::size_t elementSize);
// Empties the ring and zeroes its data.
void initRingBuffer(RingBuffer* ring);
// Frees the data and the ring; null is ignored.
void freeRingBuffer(RingBuffer* ring);

// 0 for a null ring.
std::size_t ringBufferAvailableToRead(const RingBuffer* ring);
std::size_t ringBufferAvailableToWrite(const RingBuffer* ring);

// The regions that a read of up to `count` elements would take: the first at the read position,
// the second (null, 0 bytes, unless the read crosses the end) at element 0. Answers how many
// elements they hold together, min(count, readable). The out-parameters must not be null.
std::size_t getRingBufferReadRegions(RingBuffer* ring, std::size_t count, void** firstRegion,
                                     std::size_t* firstBytes, void** secondRegion, std::size_t* secondBytes);

// Takes up to `count` elements out of the ring and answers how many. They are copied into
// `destination`, except when `dataPointer` is given and they are contiguous: then nothing is
// copied and `*dataPointer` points at them inside the ring, valid until the next write reaches
// them. Otherwise `*dataPointer` is `destination`, or null when nothing was read. A null ring or
// destination reads nothing; an empty ring leaves the destination untouched.
std::size_t readRingBuffer(RingBuffer* ring, void** dataPointer, void* destination, std::size_t count);

// Stores up to `count` elements and answers how many: what does not fit in the free space is
// dropped, unread elements are never overwritten. A null ring or source writes nothing.
std::size_t writeRingBuffer(RingBuffer* ring, const void* source, std::size_t count);

// Moves the read position forward (skipping elements) or, with a negative count, back (making the
// elements before it readable again, as long as no write has reached them). The count is clamped to
// what is readable ahead and free behind; answers the count moved. 0 for a null ring.
std::ptrdiff_t moveRingBufferReadPosition(RingBuffer* ring, std::ptrdiff_t count);

// Owns a ring for our own code; converts to a shared pointer with the same release.
struct RingBufferRelease {
    void operator()(RingBuffer* ring) const noexcept { freeRingBuffer(ring); }
};
using RingBufferPtr = std::unique_ptr<RingBuffer, RingBufferRelease>;
