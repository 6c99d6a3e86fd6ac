#pragma once
// Build settings: service hosts and the log-upload client constant. Their values are chosen when
// the library is configured and are empty by default; the library never logs them. Tests point
// them at loopback services through setForTesting.

#include <string>

namespace corvane::settings {

enum class Setting {
    LogCollectorHost,      // host of the log-text collector
    LogUploadConstant,     // 13-character constant of the log-text upload signature
    TelemetryHost,         // host of the telemetry collector
    AuthServiceHost,       // host of the authorisation service (inspection, log archive, engine sign-in)
    TimeServiceHost,       // host of the server-time service
    SignallingHost,        // signalling server of engine type 7 when the token names none
    SignallingBackupHost,  // backup signalling server of engine type 7
    VendorLogServerHost,   // log server of engine type 7
};

// The current value; empty when the build set none.
std::string get(Setting setting);

// Replaces a value for the rest of the process, or until the next call.
void setForTesting(Setting setting, std::string value);

}  // namespace corvane::settings
