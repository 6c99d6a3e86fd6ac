#pragma once
// What the library asks of the operating system. Each function returns raw facts; choosing and
// parsing them is common code above this layer, so that it is the same, and tested the same, on
// every system. posix/ and windows/ answer; CMake compiles one of them.
//
// Texts are the system's narrow encoding (UTF-8 on POSIX, the active code page on Windows).

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace corvane::platform {

// ---- threads and clocks ----

// The operating system's id of the calling thread.
std::uint64_t currentThreadId() noexcept;

// Milliseconds since the system started, wrapping at 2^32 (GetTickCount on Windows).
std::uint32_t tickCount() noexcept;

// Broken-down local time of `seconds` since 1970 UTC; thread-safe. The seconds are 64-bit since
// std::time_t has 32 bits on 32-bit Windows.
std::tm localTime(std::int64_t seconds) noexcept;

// ---- files and folders ----

// The separator of path components: '\\' on Windows, '/' elsewhere.
char pathSeparator() noexcept;

// The user's application-data folder without a trailing separator, or nothing when the system
// has none (CSIDL_APPDATA on Windows; $XDG_DATA_HOME, else $HOME/.local/share on POSIX).
std::optional<std::string> applicationDataFolder();

// The temporary folder, ending with a separator.
std::string temporaryFolder();

// Whether something exists at `path`.
bool pathExists(const std::string& path) noexcept;

// Creates one folder level. Returns 0 on success, else the errno-style code (EEXIST when it exists).
int makeDirectory(const std::string& path) noexcept;

// Removes a file; true on success.
bool removeFile(const std::string& path) noexcept;

struct FileStatus {
    std::uint64_t size = 0;          // bytes
    std::int64_t lastWriteTime = 0;  // seconds since 1970
};

// Size and last-write time of the file at `path`, or nothing when there is none.
std::optional<FileStatus> fileStatus(const std::string& path) noexcept;

struct DirectoryEntry {
    std::string name;  // without the folder
    bool isDirectory = false;
    std::int64_t creationTime = 0;  // seconds since 1970; the modification time where the system
                                    // records no creation time
};

// The entries of `folder`, in the system's order, without "." and "..". Empty when it cannot be read.
std::vector<DirectoryEntry> listDirectory(const std::string& folder);

// The folder of the running executable, without a trailing separator; empty when unknown.
std::string executableFolder();

// ---- machine facts for telemetry ----

struct NetworkAdapter {
    std::string description;  // the adapter's description (the interface name on POSIX)
    std::string ipAddress;    // first IPv4 address, dotted; "0.0.0.0" when none
    std::string ipMask;       // its mask, dotted; "0.0.0.0" when none
    std::string gateway;      // first gateway, dotted; "0.0.0.0" when none
    int type = 0;             // 6 for Ethernet, 71 for Wi-Fi, 24 for loopback, other values as given
};

// The network adapters in the system's order; nothing when the list cannot be read.
std::optional<std::vector<NetworkAdapter>> networkAdapters();

struct OsVersion {
    int major = 0;
    int minor = 0;
};

// The running system's version, or nothing when the query fails.
std::optional<OsVersion> osVersion();

// The raw SMBIOS data as Windows stores it in the registry value "SMBiosData": 4 bytes of version
// information, a 32-bit little-endian table length, then the structure table. Empty when unknown.
std::vector<std::uint8_t> smbiosData();

// The four registers EAX, EBX, ECX, EDX of the processor identification leaf `leaf`; zeros where the
// processor has no such instruction.
struct CpuidRegisters {
    std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};
CpuidRegisters cpuid(std::uint32_t leaf) noexcept;

// Idle, kernel (idle included) and user time of the whole system, in 100-nanosecond units.
struct SystemTimes {
    std::uint64_t idle = 0;
    std::uint64_t kernel = 0;
    std::uint64_t user = 0;
};
std::optional<SystemTimes> systemTimes() noexcept;

struct MemoryStatus {
    std::uint32_t loadPercent = 0;    // physical memory in use, percent
    std::uint64_t totalPhysical = 0;  // bytes
};
std::optional<MemoryStatus> memoryStatus() noexcept;

// ---- the module ----

// Keeps the library loaded until the process ends. Called before the first thread of the library
// starts: such a thread may outlive any release that the host makes.
void pinModule() noexcept;

}  // namespace corvane::platform
