#include "diagnostics/system/system_info.h"

namespace {

constexpr const char* kNoAddress = "0.0.0.0";
constexpr int kEthernet = 6;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

namespace corvane::system {

std::string chooseLocalAddress(const std::vector<platform::NetworkAdapter>& adapters, bool& wired) {
    for (const platform::NetworkAdapter& adapter : adapters) {
        if (adapter.ipAddress == kNoAddress || adapter.ipMask == kNoAddress ||
            adapter.gateway == kNoAddress || contains(adapter.description, "VMware")) {
            continue;
        }
        if (adapter.type == kEthernet && !contains(adapter.description, "Bluetooth")) {
            wired = true;
        }
        return adapter.ipAddress;
    }
    return {};
}

}  // namespace corvane::system

std::string getLocalIpAddress(bool& wired) {
    const auto adapters = corvane::platform::networkAdapters();
    return adapters ? corvane::system::chooseLocalAddress(*adapters, wired) : std::string();
}
