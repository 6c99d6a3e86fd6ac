#include "diagnostics/telemetry/log_archive_zip.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "common/log.h"
#include "diagnostics/log/log_file_names.h"
#include "platform/platform.h"

namespace platform = corvane::platform;

namespace rtc::logReport {
namespace {

constexpr std::size_t kCopyBufferSize = 16384;
constexpr int kRawDeflateWindowBits = -MAX_WBITS;
constexpr int kDeflateMemoryLevel = 8;
constexpr std::uintmax_t kLargestPlainEntry = 0xffffffffu;  // beyond it the entry needs zip64 sizes
constexpr int kDosEpochYear = 1980;
constexpr int kDosLastYear = kDosEpochYear + 127;
constexpr int kTmYearBase = 1900;
// Where the fields of a DOS date and time lie: the date in the upper half, then year since 1980,
// month and day; the time in the lower half, hour, minute and half the seconds.
constexpr int kDosDateShift = 16;
constexpr int kDosYearShift = 9;
constexpr int kDosMonthShift = 5;
constexpr int kDosHourShift = 11;
constexpr int kDosMinuteShift = 5;

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// An archive opened for writing, with at most one entry open. Whatever is still open is closed on
// destruction, so that no error path leaves the archive without its directory.
class ArchiveWriter {
  public:
    ArchiveWriter(const std::string& path, int appendMode) : m_zip(zipOpen64(path.c_str(), appendMode)) {}
    ~ArchiveWriter() {
        if (m_zip != nullptr) {
            finish();
        }
    }
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    bool opened() const noexcept { return m_zip != nullptr; }

    int openEntry(const std::string& name, const zip_fileinfo& info, bool large) {
        const int result = zipOpenNewFileInZip3_64(
            m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0,
            kRawDeflateWindowBits, kDeflateMemoryLevel, Z_DEFAULT_STRATEGY, nullptr, 0, large ? 1 : 0);
        m_entryOpen = result == ZIP_OK;
        return result;
    }

    int write(const char* data, std::size_t size) {
        return zipWriteInFileInZip(m_zip, data, static_cast<unsigned>(size));
    }

    // Closes the entry and the archive; the first error of the two, else ZIP_OK.
    int finish() {
        const int entry = m_entryOpen ? zipCloseFileInZip(m_zip) : ZIP_OK;
        m_entryOpen = false;
        const int archive = zipClose(m_zip, nullptr);
        m_zip = nullptr;
        return entry != ZIP_OK ? entry : archive;
    }

  private:
    zipFile m_zip;
    bool m_entryOpen = false;
};

std::string archiveFileName(std::string path) {
    const std::size_t nameStart = path.find_last_of("\\/");
    const std::string_view name = nameStart == std::string::npos
                                      ? std::string_view(path)
                                      : std::string_view(path).substr(nameStart + 1);
    if (name.find('.') == std::string_view::npos) {
        path += ".zip";
    }
    return path;
}

// The entry is named after the file alone: whatever folder it came from, on either kind of separator.
std::string entryName(std::string_view sourcePath) {
    const std::size_t nameStart = sourcePath.find_last_of("\\/");
    return std::string(nameStart == std::string_view::npos ? sourcePath : sourcePath.substr(nameStart + 1));
}

// A DOS date holds the years 1980 to 2107; a time outside them keeps the nearest year.
std::uint32_t toDosDateTime(const std::tm& local) {
    const int year = std::clamp(local.tm_year + kTmYearBase, kDosEpochYear, kDosLastYear) - kDosEpochYear;
    const auto date = static_cast<std::uint32_t>((year << kDosYearShift) |
                                                 ((local.tm_mon + 1) << kDosMonthShift) | local.tm_mday);
    const auto time = static_cast<std::uint32_t>((local.tm_hour << kDosHourShift) |
                                                 (local.tm_min << kDosMinuteShift) | (local.tm_sec / 2));
    return (date << kDosDateShift) | time;
}

// Copies the whole of `source` into the open entry.
int copyInto(ArchiveWriter& archive, std::FILE* source, const char* sourcePath) {
    const std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyBufferSize]);
    if (!buffer) {
        return kZipNoMemory;
    }
    for (;;) {
        const std::size_t read = std::fread(buffer.get(), 1, kCopyBufferSize, source);
        if (read < kCopyBufferSize && std::ferror(source) != 0) {
            return kZipFailed;
        }
        if (read > 0 && archive.write(buffer.get(), read) < 0) {
            std::printf("error in writing %s in the zipfile\n", sourcePath);
            return kZipFailed;
        }
        if (read < kCopyBufferSize) {
            return ZIP_OK;
        }
    }
}

}  // namespace

int getAllFiles(const std::string& folder, const std::string& prefix, const std::string& zipPath) {
    // The line names the function alone, without its namespace.
    LOG_AS("getAllFiles", corvane::log::Level::Info)
        << "getAllFiles path:" << folder << " zipfile:" << zipPath;
    int mode = kCreateArchive;
    for (const platform::DirectoryEntry& entry : platform::listDirectory(folder)) {
        if (entry.isDirectory || !corvane::log::isLogFileName(entry.name, prefix)) {
            continue;
        }
        const std::string path = folder + platform::pathSeparator() + entry.name;
        const int result = zipAddFile(mode, path.c_str(), zipPath.c_str());
        if (result != ZIP_OK) {
            return result;
        }
        mode = kAddToArchive;
    }
    return mode == kCreateArchive ? kNothingToArchive : ZIP_OK;
}

int zipAddFile(int mode, const char* sourcePath, const char* zipPath) {
    if (sourcePath == nullptr || zipPath == nullptr) {
        return kZipFailed;
    }
    const File source(std::fopen(sourcePath, "rb"));
    if (!source) {
        return kZipFailed;
    }
    zip_fileinfo info{};
    std::uint32_t dosDateTime = 0;
    getFileDosTime(sourcePath, dosDateTime);
    info.dosDate = dosDateTime;
    const std::optional<platform::FileStatus> status = platform::fileStatus(sourcePath);
    const bool large = status && status->size >= kLargestPlainEntry;

    ArchiveWriter archive(archiveFileName(zipPath),
                          mode == kAddToArchive ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
    if (!archive.opened()) {
        return kZipFailed;
    }
    const int opened = archive.openEntry(entryName(sourcePath), info, large);
    if (opened != ZIP_OK) {
        return opened;
    }
    const int copied = copyInto(archive, source.get(), sourcePath);
    if (copied != ZIP_OK) {
        return copied;
    }
    return archive.finish();
}

int getFileDosTime(const char* path, std::uint32_t& dosDateTime) {
    if (path == nullptr) {
        return 0;
    }
    // Through the platform: its paths are in the system's narrow encoding, as the listing gives them.
    const std::optional<platform::FileStatus> status = platform::fileStatus(path);
    if (!status) {
        return 0;
    }
    dosDateTime = toDosDateTime(platform::localTime(status->lastWriteTime));
    return 1;
}

}  // namespace rtc::logReport
