#include "common/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5Digest, StartsAsTheZeroDigest) { EXPECT_EQ(Md5Digest().toHex(), std::string(32, '0')); }

TEST(Md5Digest, MatchesTheReferenceVectors) {
    struct Case {
        std::string input;
        const char* hex;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    Md5Digest digest;
    for (const Case& c : cases) {
        digest.compute(c.input.data(), static_cast<int>(c.input.size()));
        EXPECT_EQ(digest.toHex(), c.hex) << c.input;
    }
}

TEST(Md5Digest, ComputesOnlyTheGivenBytes) {
    Md5Digest digest;
    digest.compute("abcdef", 3);
    EXPECT_EQ(digest.toHex(), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
