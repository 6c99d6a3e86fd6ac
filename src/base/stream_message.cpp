#include "base/stream_message.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace rtc {
namespace {

constexpr std::size_t kTimeOffset = message::kTagSize;
constexpr int kBitsPerByte = 8;
constexpr std::uint64_t kByteMask = 0xFF;

std::uint64_t reverseBytes(std::uint64_t value) noexcept {
    std::uint64_t reversed = 0;
    for (std::size_t i = 0; i < sizeof value; ++i) {
        reversed = (reversed << kBitsPerByte) | ((value >> (i * kBitsPerByte)) & kByteMask);
    }
    return reversed;
}

std::uint64_t toBigEndian(std::uint64_t value) noexcept {
    return std::endian::native == std::endian::little ? reverseBytes(value) : value;
}

}  // namespace

std::uint64_t hostToNetwork64(std::uint64_t value) noexcept { return toBigEndian(value); }
std::uint64_t networkToHost64(std::uint64_t value) noexcept { return toBigEndian(value); }

namespace message {
namespace {

struct KindTag {
    MessageKind kind;
    const Tag& tag;
};
constexpr KindTag kKindTags[] = {
    {MessageKind::SeiTimestamp, kSeiTimestampTag},
    {MessageKind::StreamMessage, kStreamMessageTag},
    {MessageKind::RtcMessage, kRtcMessageTag},
};

std::uint64_t timeOf(const char* data) noexcept {
    std::uint64_t wire = 0;
    std::memcpy(&wire, data + kTimeOffset, sizeof wire);
    return networkToHost64(wire);
}

template <std::size_t Cut>
std::optional<ReceivedPayload<Cut>> readPayload(MessageKind expected, const char* data, int length) noexcept {
    if (kindOf(data, length) != expected) {
        return std::nullopt;
    }
    ReceivedPayload<Cut> payload;
    const std::size_t size = std::min(static_cast<std::size_t>(length) - kHeaderSize, Cut);
    std::memcpy(payload.bytes.data(), data + kHeaderSize, size);
    payload.length = static_cast<int>(size);
    payload.timeMs = timeOf(data);
    return payload;
}

}  // namespace

MessageKind kindOf(const char* data, int length) noexcept {
    if (data == nullptr || length < static_cast<int>(kHeaderSize)) {
        return MessageKind::Unknown;
    }
    for (const KindTag& entry : kKindTags) {
        if (std::memcmp(data, entry.tag.data(), kComparedTagBytes) == 0) {
            return entry.kind;
        }
    }
    return MessageKind::Unknown;
}

std::array<char, kHeaderSize> seiTimestampMessage(std::uint64_t timeMs) noexcept {
    std::array<char, kHeaderSize> bytes{};
    std::memcpy(bytes.data(), kSeiTimestampTag.data(), kTagSize);
    const std::uint64_t wire = hostToNetwork64(timeMs);
    std::memcpy(bytes.data() + kTimeOffset, &wire, sizeof wire);
    return bytes;
}

std::optional<std::uint64_t> readSeiTimestamp(const char* data, int length) noexcept {
    if (length != static_cast<int>(kHeaderSize) || kindOf(data, length) != MessageKind::SeiTimestamp) {
        return std::nullopt;
    }
    return timeOf(data);
}

StreamMessageBuffer::StreamMessageBuffer() noexcept {
    std::memcpy(m_bytes.data(), kStreamMessageTag.data(), kTagSize);
}

int StreamMessageBuffer::fill(const char* payload, unsigned length, std::uint64_t timeMs) noexcept {
    if (length > kMaxStreamPayload) {
        return kStreamMessageTooLong;
    }
    if (payload == nullptr && length > 0) {
        return kNoPayload;
    }
    const std::uint64_t wire = hostToNetwork64(timeMs);
    std::memcpy(m_bytes.data() + kTimeOffset, &wire, sizeof wire);
    if (length > 0) {
        std::memcpy(m_bytes.data() + kHeaderSize, payload, length);
    }
    return static_cast<int>(length + kHeaderSize);
}

std::optional<StreamPayload> readStreamMessage(const char* data, int length) noexcept {
    return readPayload<kStreamDeliveryCut>(MessageKind::StreamMessage, data, length);
}

std::optional<RtcPayload> readRtcMessage(const char* data, int length) noexcept {
    return readPayload<kRtcDeliveryCut>(MessageKind::RtcMessage, data, length);
}

}  // namespace message
}  // namespace rtc
