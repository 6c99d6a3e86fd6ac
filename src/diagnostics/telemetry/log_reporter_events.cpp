// rtc::logReport::LogReporter: the push-stream, error, state and duration records (pri 370 to 373).
#include <cctype>
#include <charconv>
#include <optional>

#include "diagnostics/telemetry/log_reporter.h"

namespace rtc::logReport {
namespace {

// Each public report method copies or moves its argument into a posted task, and the task builds
// the detail and passes it to sendRecord. State and duration events share storeEventRecord, which
// picks one of two interpreters for the free-form reason text by the record's pri. Those
// interpreters add a key only when the event's type, subtype or text calls for it, so the nested
// detail may be an empty object.
constexpr int kStreamingState = 370;
constexpr int kError = 371;
constexpr int kStateEvent = 372;
constexpr int kDurationEvent = 373;

// Event families whose detail the records interpret.
enum EventType : std::int32_t {
    kConnectionState = 1,
    kFirstRemoteFrame = 2,
    kMuteOperation = 3,
    kDeviceState = 4,
    kInitTime = 5,
};
constexpr std::int32_t kReasonSubtypeA = 3;  // with families 1 and 2
constexpr std::int32_t kReasonSubtypeB = 5;

// The decimal number that `text` begins with (blanks and a sign allowed before it); none when it
// begins with none or the number does not fit.
template <typename T>
std::optional<T> leadingNumber(const std::string& text) {
    std::size_t start = 0;
    // The cast matters because std::isspace is undefined for negative char values, which bytes
    // above 127 can be.
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])) != 0) {
        ++start;
    }
    if (start < text.size() && text[start] == '+') {
        ++start;
    }
    T value{};
    const char* first = text.data() + start;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc{} || end == first) {
        return std::nullopt;
    }
    return value;
}

nlohmann::json stateEventDetail(const EventReportInfo& info) {
    nlohmann::json detail = nlohmann::json::object();
    const bool reasonFamily = info.type == kConnectionState || info.type == kFirstRemoteFrame;
    // Subtype 5 brings the reason for every type, subtype 3 only for types 1 and 2. Type 3 with
    // subtype 3 therefore yields an empty object.
    if (info.subtype == kReasonSubtypeB || (info.subtype == kReasonSubtypeA && reasonFamily)) {
        detail["reason"] = info.reason;
    }
    // Tested separately from the reason, so type 4 with subtype 5 carries the same text under both
    // keys.
    if (info.type == kDeviceState) {
        detail["state"] = info.reason;
    }
    return detail;
}

nlohmann::json durationEventDetail(const EventReportInfo& info) {
    nlohmann::json detail = nlohmann::json::object();
    if (info.reason.empty()) {
        return detail;
    }
    if (info.type == kInitTime) {
        // Text without a usable leading number leaves the key out instead of reporting 0.
        if (const auto ms = leadingNumber<std::int32_t>(info.reason)) {
            detail["duration"] = *ms;
        }
    } else if (info.type == kConnectionState) {
        detail["reason"] = info.reason;
    } else if (info.type == kFirstRemoteFrame || info.type == kMuteOperation) {
        if (const auto id = leadingNumber<std::int64_t>(info.reason)) {
            detail["senderId"] = *id;
        }
    }
    return detail;
}

}  // namespace

void LogReporter::reportStreamingState(const StreamUrlReportInfo& info) {
    // The task holds its own copy of info, since the caller's object may be gone when it runs.
    // With no uid given, sendRecord leaves that key out.
    post([this, info] {
        sendRecord(kStreamingState, info.roomStr,
                   {{"url", info.url}, {"state", info.state}, {"errorCode", info.errorCode}}, std::nullopt);
    });
}

void LogReporter::reportError(ErrorInfo info) {
    post([this, info = std::move(info)] {
        sendRecord(kError, info.roomStr,
                   {{"error", info.error}, {"errorMsg", info.errorMsg}, {"module", info.module}}, info.uid);
    });
}

void LogReporter::reportStateEvent(EventReportInfo info) {
    post([this, info = std::move(info)] { storeEventRecord(kStateEvent, info); });
}

void LogReporter::reportDurationEvent(EventReportInfo info) {
    post([this, info = std::move(info)] { storeEventRecord(kDurationEvent, info); });
}

void LogReporter::storeEventRecord(int pri, const EventReportInfo& info) {
    nlohmann::json pridata = {{"sessionId", info.sessionId},
                              {"streamId", info.streamId},
                              {"type", std::to_string(info.type)},
                              {"subtype", std::to_string(info.subtype)}};
    // Only pri 372 carries deviceName. Any other pri takes the duration path, so a new event pri
    // needs its own branch here.
    if (pri == kStateEvent) {
        pridata["deviceName"] = info.deviceName;
        pridata["privdata"] = stateEventDetail(info);
    } else {
        pridata["privdata"] = durationEventDetail(info);
    }
    sendRecord(pri, info.roomStr, std::move(pridata), info.uid);
}

}  // namespace rtc::logReport
