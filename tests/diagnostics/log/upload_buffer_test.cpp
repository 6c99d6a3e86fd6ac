/*
 * Checks the bounded upload buffer against plain strings that are trimmed by the same rule.
 * Appending past the capacity drops whole trim steps from the front, and removeUntil drops text up
 * to a position counted from the first byte ever appended. Since front() is the position of the
 * oldest byte held, a range that was copied earlier can still be named after a trim has moved the
 * front.
 */
#include "diagnostics/log/upload_buffer.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Copies the whole content and leaves the buffer as it was, so it can be called between steps.
std::string held(const UploadBuffer& buffer) {
    std::string text;
    buffer.copyFront(buffer.size(), text);
    return text;
}

TEST(UploadBuffer, KeepsTheNewestTextWithinTheCap) {
    UploadBuffer buffer;
    std::string all;
    std::mt19937 random(7);
    while (all.size() < 6 * 1024 * 1024) {
        const std::string line(100 + random() % 300, static_cast<char>('a' + random() % 26));
        all += line + "\n";
        buffer.append(line + "\n");
    }
    EXPECT_LE(buffer.size(), UploadBuffer::kDefaultCapacity);
    EXPECT_GE(buffer.size(), UploadBuffer::kDefaultCapacity - 4095);
    EXPECT_EQ(held(buffer), all.substr(all.size() - buffer.size()));
    // Nothing was removed by hand, so the front position equals the number of bytes trimmed.
    EXPECT_EQ(buffer.front(), all.size() - buffer.size());
    EXPECT_EQ((all.size() - buffer.size()) % UploadBuffer::kTrimStep, 0U);  // trimmed a step at a time
}

// A small ring, wrapped many times, against a plain string that trims as the cap says.
TEST(UploadBuffer, MatchesAPlainStringThroughWrapsAndRemovals) {
    constexpr std::size_t kCapacity = 10000;
    UploadBuffer buffer(kCapacity);
    std::string model;
    std::uint64_t modelFront = 0;
    std::mt19937 random(11);
    for (int step = 0; step < 3000; ++step) {
        if (random() % 4 == 0) {
            const std::uint64_t end = modelFront + random() % 5000;
            // An end beyond the held text removes just what is there: with 900 bytes held and an
            // end 4000 past the front, the front moves by 900.
            const std::size_t drop =
                static_cast<std::size_t>(std::min<std::uint64_t>(end - modelFront, model.size()));
            model.erase(0, drop);
            modelFront += drop;
            buffer.removeUntil(end);
        } else {
            // Every hundredth step may append up to 19999 bytes, almost twice the capacity; the
            // others stay below 900 and can be empty.
            const std::string text(random() % (step % 100 == 0 ? 20000 : 900),
                                   static_cast<char>('A' + step % 50));
            model += text;
            while (model.size() > kCapacity) {
                model.erase(0, UploadBuffer::kTrimStep);
                modelFront += UploadBuffer::kTrimStep;
            }
            buffer.append(text);
        }
        ASSERT_EQ(buffer.size(), model.size()) << step;
        ASSERT_EQ(buffer.front(), modelFront) << step;
        ASSERT_EQ(held(buffer), model) << step;
    }
}

TEST(UploadBuffer, RemovesOnlyWhatIsLeftOfACopiedRange) {
    UploadBuffer buffer(3 * UploadBuffer::kTrimStep);
    buffer.append(std::string(2 * UploadBuffer::kTrimStep, 'a'));
    std::string chunk;
    buffer.copyFront(UploadBuffer::kTrimStep + 100, chunk);
    // Taken before the next append, because the trim there moves front().
    const std::uint64_t chunkEnd = buffer.front() + chunk.size();

    buffer.append(std::string(2 * UploadBuffer::kTrimStep, 'b'));  // trims the first step of the chunk
    ASSERT_EQ(buffer.front(), UploadBuffer::kTrimStep);
    buffer.removeUntil(chunkEnd);

    EXPECT_EQ(held(buffer), std::string(UploadBuffer::kTrimStep - 100, 'a') +
                                std::string(2 * UploadBuffer::kTrimStep, 'b'));
    buffer.removeUntil(chunkEnd);  // nothing left of that range
    // The four steps appended lost one to the trim and 100 bytes to the first removal; the second
    // removes nothing.
    EXPECT_EQ(buffer.size(), 3 * UploadBuffer::kTrimStep - 100);
}

TEST(UploadBuffer, ALineLongerThanTheCapKeepsItsEnd) {
    UploadBuffer buffer(3 * UploadBuffer::kTrimStep);
    buffer.append("old");
    std::string line;
    for (int i = 0; i < 5000; ++i) {
        // The numbers make 23890 bytes without a repeating pattern, so a tail taken from the wrong
        // offset would differ.
        line += std::to_string(i) + ",";
    }
    buffer.append(line);
    const std::string all = "old" + line;
    EXPECT_EQ(held(buffer), all.substr(all.size() - buffer.size()));
    EXPECT_LE(buffer.size(), 3 * UploadBuffer::kTrimStep);
}

}  // namespace
