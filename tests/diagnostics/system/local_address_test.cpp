/*
 * Checks which network adapter supplies the local address and when the connection counts as wired.
 * Adapters are tried in list order, and one that is virtual, has no address or has no gateway is
 * passed over.
 */
#include <gtest/gtest.h>

#include "diagnostics/system/system_info.h"

namespace {

using corvane::platform::NetworkAdapter;

// The default type, 6, is the one the wired rows use; the Wi-Fi rows pass 71.
NetworkAdapter adapter(std::string description, std::string ip, std::string gateway, int type = 6) {
    return {.description = std::move(description),
            .ipAddress = std::move(ip),
            .ipMask = "255.255.255.0",
            .gateway = std::move(gateway),
            .type = type};
}

TEST(LocalAddress, TakesTheFirstUsableAdapter) {
    struct Case {
        const char* name;
        std::vector<NetworkAdapter> adapters;
        std::string address;
        bool wired;
    };
    // The Bluetooth row has the same type as the wired one, so its description must be what keeps
    // the flag false.
    const Case cases[] = {
        {"virtual and disconnected adapters give nothing",
         {adapter("VMware Virtual Ethernet Adapter", "192.168.1.5", "192.168.1.1"),
          adapter("Intel Ethernet", "10.0.0.7", "0.0.0.0")},
         "",
         false},
        {"the first connected one wins",
         {adapter("Intel Ethernet", "0.0.0.0", "0.0.0.0"),
          adapter("Realtek Wi-Fi", "10.0.0.8", "10.0.0.1", 71),
          adapter("Intel Ethernet 2", "10.0.1.9", "10.0.1.1")},
         "10.0.0.8",
         false},
        {"wired Ethernet is reported", {adapter("Intel Ethernet", "10.0.0.7", "10.0.0.1")}, "10.0.0.7", true},
        {"Bluetooth is taken but not wired",
         {adapter("Bluetooth Device (Personal Area Network)", "10.0.0.9", "10.0.0.1")},
         "10.0.0.9",
         false},
        {"the VMware test is case-sensitive",
         {adapter("vmware bridge", "10.0.0.3", "10.0.0.1", 71)},
         "10.0.0.3",
         false},
    };
    for (const Case& c : cases) {
        // Starts at false for each case, because the call only ever sets the flag and a true would
        // carry over into the next case.
        bool wired = false;
        EXPECT_EQ(corvane::system::chooseLocalAddress(c.adapters, wired), c.address) << c.name;
        EXPECT_EQ(wired, c.wired) << c.name;
    }
}

TEST(LocalAddress, NeverClearsTheWiredFlag) {
    bool wired = true;
    EXPECT_EQ(corvane::system::chooseLocalAddress({adapter("Wi-Fi", "10.0.0.2", "10.0.0.1", 71)}, wired),
              "10.0.0.2");
    EXPECT_TRUE(wired);
}

}  // namespace
