#pragma once
// Packing the writer's log files into a zip archive: one deflated entry per file, under the file's
// bare name, dated with its last-write time. The archive is written to disk as it grows.

#include <cstdint>
#include <string>

namespace rtc::logReport {

// The `mode` of zipAddFile.
enum ZipMode : int {
    kCreateArchive = 1,  // a new archive; one that exists is overwritten
    kAddToArchive = 2,   // another entry in an existing archive
};

constexpr int kZipFailed = -1;         // a file or the archive could not be opened, read or written
constexpr int kNothingToArchive = -2;  // the folder cannot be listed or holds no log file
constexpr int kZipNoMemory = -104;     // no copy buffer

// Adds every log file of the writer's name pattern for `prefix` found directly in `folder` to the
// archive `zipPath`, which it creates. Other files, subfolders and archives are left out, and no file
// is changed. Returns 0, kNothingToArchive when no file was added, or the first error of zipAddFile.
int getAllFiles(const std::string& folder, const std::string& prefix, const std::string& zipPath);

// Adds the file `sourcePath` to the archive `zipPath` (".zip" appended when its file name has no
// "."), as mode says. The archive is closed again on every path, and a source that cannot be opened
// leaves it untouched. Returns 0, or a negative error (kZipFailed, kZipNoMemory or the zip library's).
int zipAddFile(int mode, const char* sourcePath, const char* zipPath);

// The last-write time of the file `path` in local time as a DOS date (upper 16 bits) and time (lower
// 16 bits). Returns 1 and writes `dosDateTime` when the file exists, else 0 without writing it.
int getFileDosTime(const char* path, std::uint32_t& dosDateTime);

}  // namespace rtc::logReport
