// In-band messages from peers: the kind of a message and the readers of each kind.
#include <cstddef>
#include <cstdint>

#include "base/stream_message.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = corvane::fuzz::textOf(data, size);
    const int length = static_cast<int>(size);
    rtc::message::kindOf(text.data(), length);
    rtc::message::readSeiTimestamp(text.data(), length);
    rtc::message::readStreamMessage(text.data(), length);
    rtc::message::readRtcMessage(text.data(), length);
    return 0;
}
