#include <winsock2.h>
#include <windows.h>

#include <iphlpapi.h>

#include "platform/platform.h"

namespace corvane::platform {

namespace {

// The first block asked for holds one adapter record and a little more.
constexpr ULONG kFirstBlockSize = 648;

// A block of the process heap, freed when it goes.
class HeapBlock {
  public:
    explicit HeapBlock(ULONG size) noexcept : m_data(HeapAlloc(GetProcessHeap(), 0, size)), m_size(size) {}
    ~HeapBlock() {
        if (m_data != nullptr) {
            HeapFree(GetProcessHeap(), 0, m_data);
        }
    }
    HeapBlock(const HeapBlock&) = delete;
    HeapBlock& operator=(const HeapBlock&) = delete;

    IP_ADAPTER_INFO* adapters() const noexcept { return static_cast<IP_ADAPTER_INFO*>(m_data); }
    ULONG size() const noexcept { return m_size; }

  private:
    void* m_data;
    ULONG m_size;
};

std::string addressOrNone(const char* text) {
    return text[0] == '\0' ? std::string("0.0.0.0") : std::string(text);
}

}  // namespace

std::optional<std::vector<NetworkAdapter>> networkAdapters() {
    ULONG size = kFirstBlockSize;
    // The list can grow between the two calls; a few attempts cover that.
    for (int attempt = 0; attempt < 3; ++attempt) {
        HeapBlock block(size);
        if (block.adapters() == nullptr) {
            return std::nullopt;
        }
        const ULONG result = GetAdaptersInfo(block.adapters(), &size);
        if (result == ERROR_BUFFER_OVERFLOW) {
            continue;  // `size` now holds what the call needs
        }
        if (result == ERROR_NO_DATA) {
            return std::vector<NetworkAdapter>{};
        }
        if (result != ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::vector<NetworkAdapter> adapters;
        for (const IP_ADAPTER_INFO* info = block.adapters(); info != nullptr; info = info->Next) {
            adapters.push_back({.description = info->Description,
                                .ipAddress = addressOrNone(info->IpAddressList.IpAddress.String),
                                .ipMask = addressOrNone(info->IpAddressList.IpMask.String),
                                .gateway = addressOrNone(info->GatewayList.IpAddress.String),
                                .type = static_cast<int>(info->Type)});
        }
        return adapters;
    }
    return std::nullopt;
}

}  // namespace corvane::platform
