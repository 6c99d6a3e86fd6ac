#include <io.h>

#include "platform/platform.h"

namespace corvane::platform {

namespace {

constexpr unsigned kSubdirectoryAttribute = 0x10;  // _A_SUBDIR

// Closes a search handle of _findfirst.
class FindHandle {
  public:
    explicit FindHandle(intptr_t handle) noexcept : m_handle(handle) {}
    ~FindHandle() {
        if (valid()) {
            _findclose(m_handle);
        }
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    bool valid() const noexcept { return m_handle != -1; }
    intptr_t get() const noexcept { return m_handle; }

  private:
    intptr_t m_handle;
};

}  // namespace

std::vector<DirectoryEntry> listDirectory(const std::string& folder) {
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') {
        pattern += '\\';
    }
    pattern += '*';

    std::vector<DirectoryEntry> entries;
    // The 64-bit-time form: time_t has 32 bits on 32-bit Windows.
    _finddata64i32_t data{};
    const FindHandle handle(_findfirst64i32(pattern.c_str(), &data));
    if (!handle.valid()) {
        return entries;
    }
    do {
        const std::string name = data.name;
        if (name == "." || name == "..") {
            continue;
        }
        entries.push_back({.name = name,
                           .isDirectory = (data.attrib & kSubdirectoryAttribute) != 0,
                           .creationTime = data.time_create});
    } while (_findnext64i32(handle.get(), &data) == 0);
    return entries;
}

}  // namespace corvane::platform
