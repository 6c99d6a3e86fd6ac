#pragma once
// The rotating log file. Every line that the sink delivers while a log function is registered is
// appended, and flushed, to the current file of one folder (by default "corertclog" in the library's
// data folder). A file is named "<prefix>-<time stamp>.log" after the moment it was started; once it
// has grown past the size limit the next line starts a new file, and at most six files of that name
// pattern stay in the folder. Files of any other name are the user's and are left alone.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

class LogFileWriter {
  public:
    // The process-wide writer. It lives until the process ends; destroyLogFileWriter returns it to
    // its first state, so a thread that holds the pointer can always write. Any thread.
    static LogFileWriter* getInstance();

    // Appends one line and flushes it. Dropped while the writer is inactive or the file cannot be
    // opened. Any thread.
    void write(const char* line);
    void write(std::string_view line);

    // Takes the folder (up to the last path separator) and the prefix (from there to ".log") of a
    // full file path; the next line starts a new file there. Returns 0, or -1 for an empty path, a
    // path without a separator or ".log", or a folder that cannot be made (the prefix is taken anyway).
    int setLogFile(std::string path);
    // Sets the size limit in KiB; a negative value or one beyond 32 bits of bytes means no limit.
    // Returns 0.
    int setLogFileSize(int sizeKb);
    // Copies the prefix and the folder.
    void getFolderAndPrefix(std::string& prefix, std::string& folder);

    // Closes the file and forgets the folder, prefix and size limit; the next use starts afresh.
    void reset();

    // While held, the file at `path` (as the writer's folder and its name make it) is never deleted
    // to make room: a later file goes in its place. For an archive that is being uploaded. Holds
    // nest; each holdFile needs its releaseFile. Any thread.
    void holdFile(const std::string& path);
    void releaseFile(const std::string& path);

    static constexpr std::uint32_t kDefaultMaxSize = 0x500000;  // 5 MiB
    static constexpr int kMaxFileCount = 6;

  private:
    LogFileWriter() = default;

    void configureLocked();
    void rotateLocked();
    bool openLocked();
    void closeLocked() noexcept;
    void writeLocked(std::string_view line);

    // Guards every member but the size limit: writing, starting a new file, switching folders.
    std::mutex m_mutex;
    bool m_configured = false;    // the folder has been looked up since the last reset
    std::string m_folder;         // no trailing separator; empty while no folder could be found
    std::string m_defaultFolder;  // the library's own folder, which also holds log archives
    std::string m_prefix;
    bool m_pathChanged = false;  // the next line starts a new file in m_folder
    std::string m_currentPath;   // empty while the writer is inactive
    std::FILE* m_file = nullptr;
    bool m_unbuffered = false;                              // m_file has no buffer of its own
    std::uint64_t m_fileSize = 0;                           // bytes in m_file
    std::atomic<std::uint32_t> m_maxSize{kDefaultMaxSize};  // bytes; read under m_mutex
    std::multiset<std::string> m_heldFiles;  // kept through reset: their holders still need them
};

// Returns the writer to its first state, closing its file. Called when the application registers no
// log function.
void destroyLogFileWriter();

// The local time as "%d-%02d-%02d-%02d-%02d-%02d" (year, month, day, hour, minute, second): the time
// stamp of log file and log archive names.
std::string makeFileTimeStamp();

// Writes `length` bytes to `stream`. On a short write puts a description, with errno's text, into
// `message` (zero-terminated, at most `messageSize` bytes) and returns false; also false for a null
// stream or null data.
bool TsLogImpl(const char* data, std::size_t length, std::FILE* stream, char* message,
               std::size_t messageSize);
