#include "adapters/volc/audio/ring_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <random>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

RingBufferPtr ringOf(std::size_t count) {
    return RingBufferPtr(createRingBuffer(count, sizeof(std::int16_t)));
}

std::size_t write(RingBuffer* ring, const Samples& samples) {
    return writeRingBuffer(ring, samples.data(), samples.size());
}

// Reads into a copy and answers what came out.
Samples read(RingBuffer* ring, std::size_t count) {
    Samples out(count, -1);
    out.resize(readRingBuffer(ring, nullptr, out.data(), count));
    return out;
}

std::int16_t sampleAt(const RingBuffer* ring, std::size_t index) {
    std::int16_t sample = 0;
    std::memcpy(&sample, ring->data + index * sizeof sample, sizeof sample);
    return sample;
}

struct Positions {
    std::size_t read;
    std::size_t write;
    RingWrap wrap;
    bool operator==(const Positions&) const = default;
};

Positions positionsOf(const RingBuffer* ring) {
    return {.read = ring->readPosition, .write = ring->writePosition, .wrap = ring->wrap};
}

TEST(RingBuffer, RefusesAnEmptyGeometryOrOneTooLargeToAddress) {
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    const struct {
        std::size_t count;
        std::size_t size;
    } cases[] = {{0, 2}, {4, 0}, {0, 0}, {kMax / 2 + 1, 2}, {kMax, kMax}};
    for (const auto& c : cases) {
        EXPECT_EQ(createRingBuffer(c.count, c.size), nullptr) << c.count << " x " << c.size;
    }
}

TEST(RingBuffer, StartsAndResetsEmptyWithZeroedData) {
    auto ring = ringOf(4);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ringBufferAvailableToRead(ring.get()), 0U);
    EXPECT_EQ(ringBufferAvailableToWrite(ring.get()), 4U);
    write(ring.get(), {1, 2, 3, 4});
    read(ring.get(), 3);
    write(ring.get(), {5});
    initRingBuffer(ring.get());
    EXPECT_EQ((positionsOf(ring.get())), (Positions{.read = 0, .write = 0, .wrap = RingWrap::SamePass}));
    EXPECT_EQ(ringBufferAvailableToWrite(ring.get()), 4U);
    for (std::size_t i = 0; i < 4 * sizeof(std::int16_t); ++i) EXPECT_EQ(ring->data[i], 0) << i;
}

// Positions rest at one past the end until an operation goes beyond it.
TEST(RingBuffer, WrapsOnlyWhenAnOperationGoesPastTheEnd) {
    auto ring = ringOf(4);
    EXPECT_EQ(write(ring.get(), {1, 2, 3, 4}), 4U);
    EXPECT_EQ((positionsOf(ring.get())), (Positions{.read = 0, .write = 4, .wrap = RingWrap::SamePass}));
    EXPECT_EQ(read(ring.get(), 4), (Samples{1, 2, 3, 4}));
    EXPECT_EQ((positionsOf(ring.get())), (Positions{.read = 4, .write = 4, .wrap = RingWrap::SamePass}));

    EXPECT_EQ(write(ring.get(), {5}), 1U);
    EXPECT_EQ((positionsOf(ring.get())), (Positions{.read = 4, .write = 1, .wrap = RingWrap::WriteAhead}));
    EXPECT_EQ(sampleAt(ring.get(), 0), 5);

    void* first = nullptr;
    void* second = nullptr;
    std::size_t firstBytes = 9;
    std::size_t secondBytes = 9;
    EXPECT_EQ(getRingBufferReadRegions(ring.get(), 1, &first, &firstBytes, &second, &secondBytes), 1U);
    EXPECT_EQ(firstBytes, 0U);
    EXPECT_EQ(second, ring->data);
    EXPECT_EQ(secondBytes, sizeof(std::int16_t));
    EXPECT_EQ(read(ring.get(), 1), (Samples{5}));
    EXPECT_EQ((positionsOf(ring.get())), (Positions{.read = 1, .write = 1, .wrap = RingWrap::SamePass}));
}

TEST(RingBuffer, DropsWhatDoesNotFitAndReadsOnlyWhatIsStored) {
    auto ring = ringOf(4);
    write(ring.get(), {1, 2, 3});
    EXPECT_EQ(write(ring.get(), {4, 5, 6}), 1U) << "unread elements are never overwritten";
    EXPECT_EQ(ringBufferAvailableToWrite(ring.get()), 0U);
    EXPECT_EQ(read(ring.get(), 2), (Samples{1, 2}));
    EXPECT_EQ(read(ring.get(), 5), (Samples{3, 4}));

    Samples untouched{7, 7};
    void* pointer = untouched.data();
    EXPECT_EQ(readRingBuffer(ring.get(), &pointer, untouched.data(), 2), 0U);
    EXPECT_EQ(pointer, nullptr);
    EXPECT_EQ(untouched, (Samples{7, 7}));
}

TEST(RingBuffer, DirectReadPointsIntoTheRingOnlyWhereTheElementsAreContiguous) {
    auto ring = ringOf(4);
    write(ring.get(), {1, 2, 3});
    Samples destination{0, 0, 0};
    void* pointer = nullptr;
    EXPECT_EQ(readRingBuffer(ring.get(), &pointer, destination.data(), 2), 2U);
    EXPECT_EQ(pointer, ring->data);
    EXPECT_EQ(destination, (Samples{0, 0, 0})) << "nothing is copied";
    EXPECT_EQ(static_cast<const std::int16_t*>(pointer)[1], 2);

    write(ring.get(), {4, 5});  // 4 on the last element, 5 at the start
    EXPECT_EQ(readRingBuffer(ring.get(), &pointer, destination.data(), 3), 3U);
    EXPECT_EQ(pointer, destination.data());
    EXPECT_EQ(destination, (Samples{3, 4, 5}));
}

TEST(RingBuffer, MovesTheReadPositionBothWaysWithinWhatIsStoredAndFree) {
    auto ring = ringOf(4);
    write(ring.get(), {1, 2, 3});
    EXPECT_EQ(read(ring.get(), 2), (Samples{1, 2}));
    EXPECT_EQ(moveRingBufferReadPosition(ring.get(), -2), -2);
    EXPECT_EQ(read(ring.get(), 3), (Samples{1, 2, 3})) << "read again";

    EXPECT_EQ(moveRingBufferReadPosition(ring.get(), 5), 0) << "nothing left to skip";
    EXPECT_EQ(moveRingBufferReadPosition(ring.get(), -9), -4) << "back at most over the free space";
    EXPECT_EQ(ringBufferAvailableToRead(ring.get()), 4U);

    // Back across the start: the read position wraps to the end and the write position is ahead.
    read(ring.get(), 4);
    write(ring.get(), {4, 5});  // 4 on the last element, 5 at the start
    read(ring.get(), 2);
    EXPECT_EQ(moveRingBufferReadPosition(ring.get(), -2), -2);
    EXPECT_EQ((positionsOf(ring.get())), (Positions{.read = 3, .write = 1, .wrap = RingWrap::WriteAhead}));
    EXPECT_EQ(read(ring.get(), 4), (Samples{4, 5}));
}

TEST(RingBuffer, NullRingOrBufferMovesNothing) {
    freeRingBuffer(nullptr);
    auto ring = ringOf(4);
    Samples buffer{1, 2};
    void* pointer = buffer.data();
    EXPECT_EQ(writeRingBuffer(nullptr, buffer.data(), 2), 0U);
    EXPECT_EQ(writeRingBuffer(ring.get(), nullptr, 2), 0U);
    EXPECT_EQ(ringBufferAvailableToRead(ring.get()), 0U);
    write(ring.get(), {3});
    EXPECT_EQ(readRingBuffer(nullptr, &pointer, buffer.data(), 2), 0U);
    EXPECT_EQ(readRingBuffer(ring.get(), &pointer, nullptr, 2), 0U);
    EXPECT_EQ(ringBufferAvailableToRead(ring.get()), 1U);
    EXPECT_EQ(ringBufferAvailableToRead(nullptr), 0U);
    EXPECT_EQ(ringBufferAvailableToWrite(nullptr), 0U);
    EXPECT_EQ(moveRingBufferReadPosition(nullptr, 1), 0);
}

// The engine's use: any mix of writes and reads keeps every sample in order, whichever way it is
// read, and loses only what did not fit.
TEST(RingBuffer, KeepsSamplesInOrderOverManyWrapsLikeABoundedQueue) {
    constexpr std::size_t kCapacity = 37;
    auto ring = ringOf(kCapacity);
    std::deque<std::int16_t> expected;
    std::mt19937 random(20261229);
    std::uniform_int_distribution<std::size_t> sizes(0, 50);
    std::int16_t next = 0;
    for (int step = 0; step < 2000; ++step) {
        Samples in(sizes(random));
        for (auto& sample : in) sample = next++;
        const std::size_t stored = write(ring.get(), in);
        ASSERT_EQ(stored, std::min(in.size(), kCapacity - expected.size()));
        expected.insert(expected.end(), in.begin(), in.begin() + static_cast<std::ptrdiff_t>(stored));

        const std::size_t wanted = sizes(random);
        Samples out(wanted);
        void* pointer = nullptr;
        const bool direct = step % 2 == 0;
        const std::size_t got = readRingBuffer(ring.get(), direct ? &pointer : nullptr, out.data(), wanted);
        ASSERT_EQ(got, std::min(wanted, expected.size()));
        const auto* samples = direct && got > 0 ? static_cast<const std::int16_t*>(pointer) : out.data();
        for (std::size_t i = 0; i < got; ++i) {
            ASSERT_EQ(samples[i], expected.front()) << "step " << step << ", sample " << i;
            expected.pop_front();
        }
        ASSERT_EQ(ringBufferAvailableToRead(ring.get()), expected.size());
    }
}

}  // namespace
