#pragma once
// The rates, processor use and losses of a call, which every vendor's call statistics carry under
// the same names; what a vendor reports besides differs and stays with its adapter.

#include "corvane/statistics.h"

namespace corvane::adapters {

// The application's statistics with these figures filled and the rest 0.
template <class VendorCallStats>
rtc::RTCStats callRates(const VendorCallStats& stats) {
    return rtc::RTCStats{.rxAudioKBitRate = stats.rxAudioKBitRate,
                         .txAudioKBitRate = stats.txAudioKBitRate,
                         .rxVideoKBitRate = stats.rxVideoKBitRate,
                         .txVideoKBitRate = stats.txVideoKBitRate,
                         .cpuAppUsage = stats.cpuAppUsage,
                         .cpuTotalUsage = stats.cpuTotalUsage,
                         .txPacketLossRate = stats.txPacketLossRate,
                         .rxPacketLossRate = stats.rxPacketLossRate};
}

}  // namespace corvane::adapters
