#pragma once
// Lets tests move the application-data folder into a scratch folder, so that test processes running
// side by side never share, or leave files in, the user's real one.

#include <optional>
#include <string>

namespace corvane::platform {

// From now on applicationDataFolder() answers `folder` instead of asking the system; std::nullopt
// gives the system's answer again.
void overrideApplicationDataFolder(std::optional<std::string> folder);

// The folder set by overrideApplicationDataFolder, if any.
std::optional<std::string> applicationDataFolderOverride();

}  // namespace corvane::platform
