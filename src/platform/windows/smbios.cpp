#include <windows.h>

#include "platform/platform.h"

namespace corvane::platform {

namespace {

// Closes a registry key.
class RegistryKey {
  public:
    RegistryKey() noexcept = default;
    ~RegistryKey() {
        if (m_key != nullptr) {
            RegCloseKey(m_key);
        }
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    HKEY* out() noexcept { return &m_key; }
    HKEY get() const noexcept { return m_key; }

  private:
    HKEY m_key = nullptr;
};

}  // namespace

std::vector<std::uint8_t> smbiosData() {
    RegistryKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\mssmbios\\Data", 0,
                      KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS) {
        return {};
    }
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), "SMBiosData", nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY || size == 0) {
        return {};
    }
    std::vector<std::uint8_t> data(size);
    if (RegQueryValueExA(key.get(), "SMBiosData", nullptr, &type, data.data(), &size) != ERROR_SUCCESS ||
        type != REG_BINARY) {
        return {};
    }
    data.resize(size);
    return data;
}

}  // namespace corvane::platform
