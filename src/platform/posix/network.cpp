#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if_arp.h>
#include <netinet/in.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/platform.h"

namespace corvane::platform {
namespace {

constexpr int kTypeOther = 1;
constexpr int kTypeEthernet = 6;
constexpr int kTypeLoopback = 24;
constexpr int kTypeWifi = 71;
constexpr const char* kNoAddress = "0.0.0.0";

std::string dotted(const sockaddr* address) {
    if (address == nullptr || address->sa_family != AF_INET) {
        return kNoAddress;
    }
    char text[INET_ADDRSTRLEN] = {};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    return ::inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text) != nullptr ? text : kNoAddress;
}

// The gateway of each interface's first default route, from the kernel's IPv4 routing table.
std::map<std::string, std::string> defaultGateways() {
    std::map<std::string, std::string> gateways;
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // column titles
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string name;
        std::string destination;
        std::string gateway;
        if (!(fields >> name >> destination >> gateway) || destination != "00000000") {
            continue;
        }
        in_addr address{};
        address.s_addr = static_cast<in_addr_t>(std::stoul(gateway, nullptr, 16));  // network order
        char text[INET_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET, &address, text, sizeof text) != nullptr) {
            gateways.emplace(name, text);
        }
    }
    return gateways;
}

int adapterType(const std::string& name) {
    std::ifstream typeFile("/sys/class/net/" + name + "/type");
    int hardware = -1;
    if (!(typeFile >> hardware)) {
        return kTypeOther;
    }
    if (hardware == ARPHRD_LOOPBACK) {
        return kTypeLoopback;
    }
    if (hardware == ARPHRD_ETHER) {
        return pathExists("/sys/class/net/" + name + "/wireless") ? kTypeWifi : kTypeEthernet;
    }
    return kTypeOther;
}

}  // namespace

std::optional<std::vector<NetworkAdapter>> networkAdapters() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return std::nullopt;
    }
    std::vector<NetworkAdapter> adapters;
    try {
        const std::map<std::string, std::string> gateways = defaultGateways();
        for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
            const std::string name = entry->ifa_name != nullptr ? entry->ifa_name : "";
            auto known = std::find_if(adapters.begin(), adapters.end(),
                                      [&](const NetworkAdapter& a) { return a.description == name; });
            if (known == adapters.end()) {
                const auto gateway = gateways.find(name);
                adapters.push_back({.description = name,
                                    .ipAddress = kNoAddress,
                                    .ipMask = kNoAddress,
                                    .gateway = gateway != gateways.end() ? gateway->second : kNoAddress,
                                    .type = adapterType(name)});
                known = adapters.end() - 1;
            }
            if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET &&
                known->ipAddress == kNoAddress) {
                known->ipAddress = dotted(entry->ifa_addr);
                known->ipMask = dotted(entry->ifa_netmask);
            }
        }
    } catch (...) {
        ::freeifaddrs(list);
        return std::nullopt;
    }
    ::freeifaddrs(list);
    return adapters;
}

}  // namespace corvane::platform
