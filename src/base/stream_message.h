#pragma once
// The in-band messages that peers exchange over a vendor's data stream. Each starts with a 24-byte
// header: a 16-byte tag that names its kind, then a time in milliseconds, most significant byte
// first. SEI timestamps are a bare header, stream messages carry up to 1000 payload bytes, and RTC
// messages (only ever received) carry a payload of their own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace rtc {

// Host order to the wire's big-endian order of a 64-bit value, and back.
std::uint64_t hostToNetwork64(std::uint64_t value) noexcept;
std::uint64_t networkToHost64(std::uint64_t value) noexcept;

namespace message {

constexpr std::size_t kTagSize = 16;
constexpr std::size_t kHeaderSize = 24;
// Peers recognise a kind by the start of its tag alone.
constexpr std::size_t kComparedTagBytes = 8;
constexpr std::size_t kMaxStreamPayload = 1000;
constexpr std::size_t kStreamBufferSize = 1024;
// The most payload that reaches the application of one stream or RTC message.
constexpr std::size_t kStreamDeliveryCut = 1024;
constexpr std::size_t kRtcDeliveryCut = 2048;
// What sending answers for a payload over kMaxStreamPayload bytes.
constexpr int kStreamMessageTooLong = -114;
constexpr int kNoPayload = -1;

using Tag = std::array<std::uint8_t, kTagSize>;

inline constexpr Tag kSeiTimestampTag = {0xa8, 0x5f, 0xe4, 0xe9, 0x1b, 0x69, 0x11, 0xe8,
                                         0x85, 0x82, 0x00, 0x50, 0xc2, 0x49, 0x00, 0x48};
inline constexpr Tag kStreamMessageTag = {0x96, 0xb5, 0x47, 0x96, 0x9f, 0x70, 0x49, 0x7f,
                                          0x95, 0xf8, 0xce, 0x0f, 0x55, 0x70, 0x21, 0x1f};
inline constexpr Tag kRtcMessageTag = {0xd3, 0x27, 0xb1, 0x20, 0x49, 0xac, 0x3b, 0xfb,
                                       0x09, 0x92, 0x5a, 0xf9, 0xea, 0x3b, 0x21, 0xf9};

// The wire layout of the header; `timeMs` is in network order.
struct StreamMessageHeader {
    std::uint8_t tag[kTagSize];
    std::uint64_t timeMs;
};
static_assert(sizeof(StreamMessageHeader) == kHeaderSize, "the header has no padding");

enum class MessageKind { Unknown, SeiTimestamp, StreamMessage, RtcMessage };

// The kind of a received message; Unknown for null data, anything shorter than a header, or a
// foreign tag.
MessageKind kindOf(const char* data, int length) noexcept;

// A 24-byte SEI timestamp message carrying `timeMs`.
std::array<char, kHeaderSize> seiTimestampMessage(std::uint64_t timeMs) noexcept;

// The time of an SEI timestamp message, which is exactly one header long.
std::optional<std::uint64_t> readSeiTimestamp(const char* data, int length) noexcept;

// The outgoing stream-message buffer: the stream-message tag from construction on, then the time
// and the payload of the latest send.
class StreamMessageBuffer {
  public:
    StreamMessageBuffer() noexcept;

    // Writes `timeMs` and the payload behind the tag and returns the number of bytes to send;
    // kStreamMessageTooLong for a payload over kMaxStreamPayload bytes and kNoPayload for null data,
    // writing nothing.
    int fill(const char* payload, unsigned length, std::uint64_t timeMs) noexcept;
    const char* data() const noexcept { return m_bytes.data(); }

  private:
    std::array<char, kStreamBufferSize> m_bytes{};
};

// A received payload as the application gets it: cut at `Cut` bytes and always followed by a zero
// byte.
template <std::size_t Cut>
struct ReceivedPayload {
    std::array<char, Cut + 1> bytes{};
    int length = 0;
    std::uint64_t timeMs = 0;
};
using StreamPayload = ReceivedPayload<kStreamDeliveryCut>;
using RtcPayload = ReceivedPayload<kRtcDeliveryCut>;

// The payload of a stream or RTC message; nothing for any other message.
std::optional<StreamPayload> readStreamMessage(const char* data, int length) noexcept;
std::optional<RtcPayload> readRtcMessage(const char* data, int length) noexcept;

}  // namespace message
}  // namespace rtc
