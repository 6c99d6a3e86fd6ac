#include "diagnostics/log/log_directory.h"

#include "platform/platform.h"

namespace {
constexpr const char* kDataFolderName = "Kestova";
}  // namespace

std::string getLogDirectory() {
    namespace platform = corvane::platform;
    const std::optional<std::string> appData = platform::applicationDataFolder();
    const std::string folder = appData ? *appData + platform::pathSeparator() + kDataFolderName
                                       : platform::temporaryFolder() + kDataFolderName;
    if (!platform::pathExists(folder)) {
        platform::makeDirectory(folder);
    }
    return platform::pathExists(folder) ? folder : std::string();
}
