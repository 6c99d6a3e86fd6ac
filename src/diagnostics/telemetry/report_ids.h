#pragma once
// The application and plan ids of every telemetry record and batch, process-wide because the sender
// reads them beside the reporter. Written by the reporter when it receives its base information.
// Any thread.

#include <cstdint>
#include <string>

namespace rtc::logReport {

std::string reportAppId();
std::uint32_t reportPlanId();
void setReportIds(std::string appId, std::uint32_t planId);

}  // namespace rtc::logReport
