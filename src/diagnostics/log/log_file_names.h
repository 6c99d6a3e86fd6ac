#pragma once
// The names that the log-file writer gives its files, and recognises as its own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace corvane::log {

// Whether `name` is "<prefix>-<time stamp>.log".
bool isLogFileName(std::string_view name, std::string_view prefix) noexcept;
// Whether `name` is a log archive: "<stem><time stamp>.zip", the stem ending in "-" or "_".
bool isLogArchiveName(std::string_view name) noexcept;

// The files of a folder that the writer owns, oldest first by creation time, then by name: its log
// files and, `withArchives`, the log archives.
std::vector<std::string> ownedFilesOldestFirst(const std::vector<platform::DirectoryEntry>& entries,
                                               std::string_view prefix, bool withArchives);
// The newest log file (not archive) of the prefix, or empty text.
std::string newestLogFile(const std::vector<platform::DirectoryEntry>& entries, std::string_view prefix);

}  // namespace corvane::log
