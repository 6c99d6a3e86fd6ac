/*
 * Compresses through the shared helper, then checks the return value and the bytes it left in the
 * output string.
 */
#include "common/compress.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

std::string inflate(const std::string& stream, std::size_t size) {
    // The spare byte exposes a stream that decodes to more than expected: the result comes back
    // longer, or uncompress fails for want of room.
    std::vector<Bytef> out(size + 1);
    uLongf length = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &length, reinterpret_cast<const Bytef*>(stream.data()),
                   static_cast<uLong>(stream.size())) != Z_OK) {
        return "<corrupt>";
    }
    return {reinterpret_cast<const char*>(out.data()), length};
}

TEST(CompressHelper, CompressesEmptyInputToTheEightByteStream) {
    std::string output;
    int code = -100;
    EXPECT_EQ(CompressHelper::getInstance()->compress(output, "", &code), 8);
    EXPECT_EQ(code, Z_OK);
    // The explicit length is needed because the stream holds zero bytes, which would end a plain
    // literal early.
    EXPECT_EQ(output, std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
}

TEST(CompressHelper, AppendsOneZlibStreamAfterWhatTheOutputHeld) {
    std::string input;
    for (int i = 0; i < 2000; ++i) {
        input += "line " + std::to_string(i) + "\n";
    }
    std::string output = "front";
    const int length = CompressHelper::getInstance()->compress(output, input);
    ASSERT_GT(length, 0);
    // The return value counts just the appended stream, so the five bytes of "front" come on top.
    ASSERT_EQ(output.size(), 5 + static_cast<std::size_t>(length));
    EXPECT_EQ(output.substr(0, 5), "front");
    EXPECT_EQ(inflate(output.substr(5), input.size()), input);
}

}  // namespace
