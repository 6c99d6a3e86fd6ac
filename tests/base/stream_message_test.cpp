#include "base/stream_message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace rtc::message;

std::vector<char> messageOf(const Tag& tag, std::uint64_t wireTime, std::size_t payloadSize,
                            char fill = 'p') {
    std::vector<char> bytes(kHeaderSize + payloadSize, fill);
    std::array<char, sizeof wireTime> time{};
    std::memcpy(time.data(), &wireTime, sizeof wireTime);
    std::copy(tag.begin(), tag.end(), bytes.begin());
    std::copy(time.begin(), time.end(), bytes.begin() + kTagSize);
    return bytes;
}

std::vector<unsigned char> memoryBytes(std::uint64_t value) {
    std::vector<unsigned char> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

TEST(StreamMessage, ByteOrderPutsTheMostSignificantByteFirstAndIsItsOwnInverse) {
    const std::uint64_t value = 0x0102030405060708ULL;
    EXPECT_EQ(memoryBytes(rtc::hostToNetwork64(value)), (std::vector<unsigned char>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(rtc::networkToHost64(rtc::hostToNetwork64(value)), value);
    EXPECT_EQ(rtc::hostToNetwork64(rtc::hostToNetwork64(value)), value);
}

TEST(StreamMessage, SeiTimestampTravelsAsTagAndBigEndianTime) {
    const std::uint64_t time = 0x0000018C2E5F1A2BULL;
    const auto message = seiTimestampMessage(time);
    EXPECT_EQ(std::memcmp(message.data(), kSeiTimestampTag.data(), kTagSize), 0);
    EXPECT_EQ(static_cast<unsigned char>(message[16]), 0x00);
    EXPECT_EQ(static_cast<unsigned char>(message[22]), 0x1A);
    EXPECT_EQ(static_cast<unsigned char>(message[23]), 0x2B);
    EXPECT_EQ(readSeiTimestamp(message.data(), static_cast<int>(message.size())), time);

    const auto longer = messageOf(kSeiTimestampTag, 0, 1);
    const auto foreign = messageOf(kStreamMessageTag, 0, 0);
    EXPECT_FALSE(readSeiTimestamp(longer.data(), static_cast<int>(longer.size())));
    EXPECT_FALSE(readSeiTimestamp(foreign.data(), static_cast<int>(foreign.size())));
    EXPECT_FALSE(readSeiTimestamp(nullptr, 24));
}

TEST(StreamMessage, KindIsTheFirstEightTagBytesOfAWholeHeader) {
    Tag rtcVariant = kRtcMessageTag;
    rtcVariant[kComparedTagBytes] ^= 0xFF;  // later tag bytes do not count
    Tag foreign = kStreamMessageTag;
    foreign[0] ^= 0xFF;
    const struct {
        std::vector<char> bytes;
        int length;
        MessageKind kind;
    } cases[] = {
        {messageOf(kSeiTimestampTag, 0, 0), 24, MessageKind::SeiTimestamp},
        {messageOf(kStreamMessageTag, 0, 5), 29, MessageKind::StreamMessage},
        {messageOf(kRtcMessageTag, 0, 5), 29, MessageKind::RtcMessage},
        {messageOf(rtcVariant, 0, 0), 24, MessageKind::RtcMessage},
        {messageOf(foreign, 0, 0), 24, MessageKind::Unknown},
        {messageOf(kStreamMessageTag, 0, 0), 23, MessageKind::Unknown},
        {messageOf(kStreamMessageTag, 0, 0), -1, MessageKind::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kindOf(c.bytes.data(), c.length), c.kind) << c.length;
    }
    EXPECT_EQ(kindOf(nullptr, 100), MessageKind::Unknown);
}

TEST(StreamMessage, BufferKeepsItsTagAndRefusesOverlongPayloads) {
    StreamMessageBuffer buffer;
    EXPECT_EQ(std::memcmp(buffer.data(), kStreamMessageTag.data(), kTagSize), 0);
    for (std::size_t i = kTagSize; i < kStreamBufferSize; ++i) {
        ASSERT_EQ(buffer.data()[i], 0) << i;
    }
    EXPECT_EQ(buffer.fill("0123456789", 10, 0x0102030405060708ULL), 34);
    EXPECT_EQ(static_cast<unsigned char>(buffer.data()[16]), 0x01);
    EXPECT_EQ(static_cast<unsigned char>(buffer.data()[23]), 0x08);
    EXPECT_EQ(std::string(buffer.data() + 24, 10), "0123456789");

    const std::string full(kMaxStreamPayload, 'f');
    EXPECT_EQ(buffer.fill(full.data(), kMaxStreamPayload, 1), 1024);
    const std::string over(kMaxStreamPayload + 1, 'o');
    EXPECT_EQ(buffer.fill(over.data(), kMaxStreamPayload + 1, 2), kStreamMessageTooLong);
    EXPECT_EQ(buffer.fill(nullptr, 3, 2), kNoPayload);
    EXPECT_EQ(buffer.data()[24], 'f');  // neither refusal wrote anything
    EXPECT_EQ(std::memcmp(buffer.data(), kStreamMessageTag.data(), kTagSize), 0);
}

TEST(StreamMessage, ReceivedPayloadsAreCutAndAlwaysEndInAZeroByte) {
    const struct {
        const char* name;
        Tag tag;
        std::size_t payloadSize;
        bool rtc;
        int expectedLength;
    } cases[] = {
        {"short stream message", kStreamMessageTag, 10, false, 10},
        {"bare stream header", kStreamMessageTag, 0, false, 0},
        {"full stream buffer", kStreamMessageTag, 1024, false, 1024},
        {"long stream message", kStreamMessageTag, 1500, false, 1024},
        {"long rtc message", kRtcMessageTag, 3000, true, 2048},
    };
    const std::uint64_t time = 0x0000018C2E5F1A2BULL;
    for (const auto& c : cases) {
        const auto bytes = messageOf(c.tag, rtc::hostToNetwork64(time), c.payloadSize);
        const int length = static_cast<int>(bytes.size());
        const char* delivered = nullptr;
        int deliveredLength = -1;
        std::uint64_t deliveredTime = 0;
        std::optional<StreamPayload> stream;
        std::optional<RtcPayload> rtcPayload;
        if (c.rtc) {
            rtcPayload = readRtcMessage(bytes.data(), length);
            ASSERT_TRUE(rtcPayload) << c.name;
            delivered = rtcPayload->bytes.data();
            deliveredLength = rtcPayload->length;
            deliveredTime = rtcPayload->timeMs;
        } else {
            stream = readStreamMessage(bytes.data(), length);
            ASSERT_TRUE(stream) << c.name;
            delivered = stream->bytes.data();
            deliveredLength = stream->length;
            deliveredTime = stream->timeMs;
        }
        EXPECT_EQ(deliveredLength, c.expectedLength) << c.name;
        EXPECT_EQ(std::string(delivered, static_cast<std::size_t>(deliveredLength)),
                  std::string(static_cast<std::size_t>(c.expectedLength), 'p'))
            << c.name;
        EXPECT_EQ(delivered[deliveredLength], '\0') << c.name;
        EXPECT_EQ(deliveredTime, time) << c.name;
    }
}

TEST(StreamMessage, ShortNullOrForeignMessagesAreDropped) {
    const auto shortStream = messageOf(kStreamMessageTag, 0, 0);
    const auto rtcMessage = messageOf(kRtcMessageTag, 0, 4);
    EXPECT_FALSE(readStreamMessage(shortStream.data(), 23));
    EXPECT_FALSE(readStreamMessage(nullptr, 40));
    EXPECT_FALSE(readRtcMessage(shortStream.data(), 12));
    EXPECT_FALSE(readRtcMessage(shortStream.data(), static_cast<int>(shortStream.size())));
    EXPECT_FALSE(readStreamMessage(rtcMessage.data(), static_cast<int>(rtcMessage.size())));
}

}  // namespace
