#pragma once
// Facts about the machine and the clock for the telemetry records. Each probe reads the system afresh
// (the version name and the processor load keep one small process-wide state) and falls back to a
// fixed value instead of failing. Any thread.
//
// The choosing and parsing behind the probes take the platform layer's raw facts as arguments, so
// that tests can give them any machine.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

// Milliseconds since 1970 UTC from the system clock.
std::uint64_t getCurrentTimeMs();
// A new random (version 4) UUID: 36 lowercase characters, groups of 8-4-4-4-12 joined by "-".
std::string createUuidString();

// The dotted IPv4 address of the first usable network adapter, or empty text. Sets `wired` when
// that adapter is wired Ethernet; never clears it.
std::string getLocalIpAddress(bool& wired);

// The system version as "<major>.<minor>"; "0.0" when unknown.
std::string getWindowsVersionNumber();
// The Windows name of that version, such as "Windows 10", or "Windows-Unknown". Computed once.
std::string getWindowsVersionName();

// Writes the manufacturer, product and chassis words of the SMBIOS tables, each followed by a blank,
// to `buffer` while they fit. Returns the size left (negative once a word did not fit), -1 when the
// system gives no tables or for a null buffer or a size below 1.
int readSmbiosText(char* buffer, int size);
// The SMBIOS text, or "Desktop" when there is none or it did not fit 128 bytes.
std::string getDeviceText();

// The processor's brand text, leading blanks included; empty when the processor gives none.
std::string getCpuBrand();
// Processor load in percent (0 to 100) since the previous call; the previous value when no time
// has passed.
double getCpuUsage();
// Percent of physical memory in use; 0 when unknown.
double getMemoryLoad();
// Total physical memory in MiB; 0 when unknown.
int getTotalMemoryMB();
// Total physical memory in KiB, truncated to 32 bits; 0 when unknown.
int getTotalMemoryKB();
// Always 1: access granted.
int getAudioPermission();
int getVideoPermission();

namespace corvane::system {

// The address of the first adapter whose address, mask and gateway are set and which is not a
// VMware adapter; `wired` is set when that adapter is Ethernet and not Bluetooth.
std::string chooseLocalAddress(const std::vector<platform::NetworkAdapter>& adapters, bool& wired);

// The Windows name of a version number such as "10.0".
std::string windowsVersionName(const std::string& versionNumber);

// readSmbiosText over raw SMBIOS data in the registry layout (see platform::smbiosData).
int readSmbiosText(const std::vector<std::uint8_t>& data, char* buffer, int size);

// One reading of the processor times and the load computed from it.
struct CpuLoadState {
    platform::SystemTimes previous;
    float lastLoad = 0;
};
// The load since `state.previous`, updating `state`; `now` empty means the reading failed.
double cpuLoadSince(CpuLoadState& state, const std::optional<platform::SystemTimes>& now);

}  // namespace corvane::system
