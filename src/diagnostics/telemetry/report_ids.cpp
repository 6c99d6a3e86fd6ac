#include "diagnostics/telemetry/report_ids.h"

#include <mutex>
#include <utility>

namespace rtc::logReport {
namespace {

struct ReportIds {
    std::mutex mutex;  // guards the two values
    std::string appId;
    std::uint32_t planId = 0;
};

// Never destroyed: the reporter's worker may read the ids while the process exits.
ReportIds& ids() {
    static auto* const instance = new ReportIds;
    return *instance;
}

}  // namespace

std::string reportAppId() {
    const std::lock_guard lock(ids().mutex);
    return ids().appId;
}

std::uint32_t reportPlanId() {
    const std::lock_guard lock(ids().mutex);
    return ids().planId;
}

void setReportIds(std::string appId, std::uint32_t planId) {
    const std::lock_guard lock(ids().mutex);
    ids().appId = std::move(appId);
    ids().planId = planId;
}

}  // namespace rtc::logReport
