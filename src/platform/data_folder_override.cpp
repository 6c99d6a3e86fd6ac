#include "platform/data_folder_override.h"

#include <mutex>

namespace corvane::platform {
namespace {

struct Override {
    std::mutex mutex;
    std::optional<std::string> folder;  // guarded by mutex
};

Override& state() {
    static Override* const instance = new Override;
    return *instance;
}

}  // namespace

void overrideApplicationDataFolder(std::optional<std::string> folder) {
    const std::lock_guard lock(state().mutex);
    state().folder = std::move(folder);
}

std::optional<std::string> applicationDataFolderOverride() {
    const std::lock_guard lock(state().mutex);
    return state().folder;
}

}  // namespace corvane::platform
