#pragma once
// One SEI timestamp sent on an adapter's data stream, as two adapters do it alike: refused without
// a vendor engine or a stream, and logged when the caller's counter lets the line through.

#include <cstdint>

#include "adapters/shared/log_thinning.h"
#include "adapters/shared/message_text.h"
#include "base/stream_message.h"
#include "common/log.h"

namespace corvane::adapters {

inline constexpr int kNoDataStream = -1;
// An engine logs one in this many of its SEI sends.
inline constexpr std::uint64_t kSeiSendLogEvery = 50;

// `Vendor` is the vendor engine, whose sendStreamMessage takes the stream, the bytes and their
// count and answers 0 on success. The lines name the caller.
template <typename Vendor>
bool sendSeiTimestampOn(Vendor* vendor, int streamId, std::uint64_t timestamp, EveryNth& lines,
                        log::Site site = LOG_SITE()) {
    if (vendor == nullptr) {
        LOG_AT(site, log::Level::Warn) << "engine is nullptr, return";
        return false;
    }
    if (streamId == kNoDataStream) {
        LOG_AT(site, log::Level::Warn) << "create data stream failed, m_seiStreamId = -1";
        return false;
    }
    const auto bytes = rtc::message::seiTimestampMessage(timestamp);
    const int result = vendor->sendStreamMessage(streamId, bytes.data(), bytes.size());
    if (lines.next()) {
        logSeiSend(timestamp, result, streamId, site);
    }
    return result == 0;
}

}  // namespace corvane::adapters
