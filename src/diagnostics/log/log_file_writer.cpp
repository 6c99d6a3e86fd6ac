#include "diagnostics/log/log_file_writer.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "diagnostics/log/log_directory.h"
#include "diagnostics/log/log_file_names.h"
#include "platform/platform.h"

namespace platform = corvane::platform;

namespace {

constexpr const char* kDefaultPrefix = "corertclog";
constexpr const char* kLogFolderName = "corertclog";
constexpr const char* kOpenMode = "a+";
constexpr std::size_t kMessageSize = 512;

}  // namespace

LogFileWriter* LogFileWriter::getInstance() {
    static LogFileWriter* const instance = new LogFileWriter;  // written to until the process ends
    return instance;
}

void LogFileWriter::write(const char* line) {
    if (line != nullptr) {
        write(std::string_view(line));
    }
}

void LogFileWriter::write(std::string_view line) {
    const std::lock_guard lock(m_mutex);
    writeLocked(line);
}

void LogFileWriter::writeLocked(std::string_view line) {
    if (!m_configured) {
        configureLocked();
    }
    if (m_pathChanged) {
        rotateLocked();
        m_pathChanged = false;
    }
    if (m_currentPath.empty() || (m_file == nullptr && !openLocked())) {
        return;
    }
    if (m_fileSize > m_maxSize.load(std::memory_order_relaxed)) {
        rotateLocked();
        if (m_file == nullptr) {
            return;
        }
    }
    char message[kMessageSize];
    message[0] = '\0';
    if (TsLogImpl(line.data(), line.size(), m_file, message, sizeof message)) {
        if (!m_unbuffered) {
            std::fflush(m_file);
        }
        m_fileSize += line.size();
        return;
    }
    // A short write: start over on a freshly opened file, saying what went wrong.
    closeLocked();
    if (!openLocked()) {
        return;
    }
    std::fwrite(message, 1, std::strlen(message), m_file);
    std::fwrite(line.data(), 1, line.size(), m_file);
    std::fflush(m_file);
    m_fileSize += std::strlen(message) + line.size();
}

int LogFileWriter::setLogFile(std::string path) {
    if (path.empty()) {
        return -1;
    }
    const std::size_t lastSeparator = path.rfind(platform::pathSeparator());
    const std::size_t extension = path.find(".log");
    if (lastSeparator == std::string::npos || extension == std::string::npos) {
        return -1;
    }
    const std::lock_guard lock(m_mutex);
    if (!m_configured) {
        configureLocked();
    }
    m_prefix = extension > lastSeparator ? path.substr(lastSeparator + 1, extension - lastSeparator - 1)
                                         : path.substr(lastSeparator + 1);
    std::string folder = path.substr(0, lastSeparator);
    // The same folder keeps its file, unless the writer has none: then it tries the folder again.
    if (folder == m_folder && !m_currentPath.empty()) {
        return 0;
    }
    if (!platform::pathExists(folder)) {
        platform::makeDirectory(folder);
    }
    if (!platform::pathExists(folder)) {
        return -1;
    }
    m_folder = std::move(folder);
    m_pathChanged = true;
    return 0;
}

int LogFileWriter::setLogFileSize(int sizeKb) {
    constexpr std::uint32_t kNoLimit = std::numeric_limits<std::uint32_t>::max();
    const std::uint32_t bytes = sizeKb < 0 || static_cast<std::uint32_t>(sizeKb) > (kNoLimit >> 10)
                                    ? kNoLimit
                                    : static_cast<std::uint32_t>(sizeKb) << 10;
    m_maxSize.store(bytes, std::memory_order_relaxed);
    return 0;
}

void LogFileWriter::getFolderAndPrefix(std::string& prefix, std::string& folder) {
    const std::lock_guard lock(m_mutex);
    if (!m_configured) {
        configureLocked();
    }
    prefix = m_prefix;
    folder = m_folder;
}

void LogFileWriter::reset() {
    const std::lock_guard lock(m_mutex);
    closeLocked();
    m_configured = false;
    m_folder.clear();
    m_defaultFolder.clear();
    m_prefix.clear();
    m_pathChanged = false;
    m_currentPath.clear();
    m_maxSize.store(kDefaultMaxSize, std::memory_order_relaxed);
}

void LogFileWriter::holdFile(const std::string& path) {
    const std::lock_guard lock(m_mutex);
    m_heldFiles.insert(path);
}

void LogFileWriter::releaseFile(const std::string& path) {
    const std::lock_guard lock(m_mutex);
    const auto held = m_heldFiles.find(path);
    if (held != m_heldFiles.end()) {
        m_heldFiles.erase(held);
    }
}

void LogFileWriter::configureLocked() {
    m_configured = true;
    m_prefix = kDefaultPrefix;
    const std::string dataFolder = getLogDirectory();
    if (dataFolder.empty()) {
        return;  // inactive
    }
    m_folder = dataFolder + platform::pathSeparator() + kLogFolderName;
    m_defaultFolder = m_folder;
    const int made = platform::makeDirectory(m_folder);
    if (made != 0 && made != EEXIST) {
        return;  // inactive until setLogFile names a folder
    }
    std::string name = corvane::log::newestLogFile(platform::listDirectory(m_folder), m_prefix);
    if (name.empty()) {
        name = m_prefix + "-" + makeFileTimeStamp() + ".log";
    }
    m_currentPath = m_folder + platform::pathSeparator() + name;
}

void LogFileWriter::rotateLocked() {
    const std::string previous = std::move(m_currentPath);
    closeLocked();
    const std::vector<std::string> owned = corvane::log::ownedFilesOldestFirst(
        platform::listDirectory(m_folder), m_prefix, !m_defaultFolder.empty() && m_folder == m_defaultFolder);
    const std::size_t keep = kMaxFileCount - 1;
    std::size_t excess = owned.size() > keep ? owned.size() - keep : 0;
    for (const std::string& name : owned) {
        if (excess == 0) {
            break;
        }
        const std::string path = m_folder + platform::pathSeparator() + name;
        if (m_heldFiles.count(path) != 0) {
            continue;  // still in use: the next oldest goes instead
        }
        platform::removeFile(path);  // a failure is ignored
        --excess;
    }
    m_currentPath = m_folder + platform::pathSeparator() + m_prefix + "-" + makeFileTimeStamp() + ".log";
    // A name changes only once a second, so a rotation within the second of the last one reopens the
    // file it left. Its size then counts from here: otherwise every further line would list the folder
    // and reopen the file again until the second is over.
    if (openLocked() && m_currentPath == previous) {
        m_fileSize = 0;
    }
}

bool LogFileWriter::openLocked() {
    m_file = std::fopen(m_currentPath.c_str(), kOpenMode);
    if (m_file == nullptr) {
        return false;
    }
    // Every line goes to the system before its statement ends: a buffer would only copy it once
    // more, and would hide a short write from the write that made it.
    // An unbuffered write has reached the system when it returns, so it needs no flush after it.
    m_unbuffered = std::setvbuf(m_file, nullptr, _IONBF, 0) == 0;
    m_fileSize = 0;
    if (std::fseek(m_file, 0, SEEK_END) == 0) {
        const long end = std::ftell(m_file);
        m_fileSize = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }
    return true;
}

void LogFileWriter::closeLocked() noexcept {
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void destroyLogFileWriter() { LogFileWriter::getInstance()->reset(); }

bool TsLogImpl(const char* data, std::size_t length, std::FILE* stream, char* message,
               std::size_t messageSize) {
    if (stream == nullptr || data == nullptr) {
        return false;
    }
    const std::size_t written = std::fwrite(data, 1, length, stream);
    if (written == length) {
        return true;
    }
    if (message != nullptr && messageSize > 0) {
        // Not strerror, whose text another thread may overwrite.
        const std::string reason = std::generic_category().message(errno);
        std::snprintf(message, messageSize, "-----> TsLogImpl: write %u return %d, errno = %s\n",
                      static_cast<unsigned>(length), static_cast<int>(written), reason.c_str());
    }
    return false;
}
