#include "adapters/shared/push_records.h"

#include <utility>

namespace corvane::adapters {

void reportPush(rtc::logReport::LogReporter& reporter, std::string url, std::string roomId, int state,
                std::string errorCode) {
    reporter.reportStreamingState({.url = std::move(url),
                                   .roomStr = std::move(roomId),
                                   .state = state,
                                   .errorCode = std::move(errorCode)});
}

}  // namespace corvane::adapters
