// Replies of the services the library asks: the time service, the plan service, the content
// inspection's authorisation and the log archive's authorisation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/content_inspect.h"
#include "base/server_time_request.h"
#include "diagnostics/telemetry/log_archive_grant.h"
#include "facade/plan_check.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(corvane::fuzz::textOf(data, size));
    rtc::serverTimeOf(body);
    corvane::facade::readPlanReply(body);
    rtc::inspect::readGrant(body, rtc::ReportParam{}, LOG_SITE());
    rtc::logReport::parseGrant(body);
    return 0;
}
