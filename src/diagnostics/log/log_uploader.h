#pragma once
// The log-text uploader. Every line that the sink delivers while a log function is registered is kept
// in memory (at most 5 MiB, the oldest text dropped first) and sent to the log collector in compressed
// chunks of at most 16 KiB, every 10 seconds on the uploader's own timer thread. Nothing is sent until
// the user id is known.
//
// The upload request: POST to the upload address (the built-in collector when none was given), with
// the headers "fn" (the file name "<date>_<user id>_<app id>_rtc.txt") and "tk" (the MD5 of the
// compressed body's decimal length followed by the client constant, a build setting), the chunk as one
// zlib stream, content type "application/octet-stream". The collector confirms with "{\"stat\":1}\n".
//
// Locks: the lifecycle lock (creating, setting ids, destroying), then the buffer lock (the text and
// the ids). A line takes the buffer lock only; a post holds no lock.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "common/periodic_timer.h"
#include "common/url.h"
#include "diagnostics/log/upload_buffer.h"

namespace corvane::http {
class HttpCancel;
}

class LogUploader {
  public:
    static constexpr int kIntervalMs = 10000;
    static constexpr std::size_t kChunkSize = 16384;
    static constexpr int kFailuresPerPass = 3;
    static constexpr int kCollectorPort = 5559;

    // The process-wide uploader, started (its timer running) when it was not. It lives until the
    // process ends; destroyLogUploader stops it and drops its text and ids. Any thread.
    static LogUploader* getInstance();

    // Appends one line, trimming the oldest text beyond the cap. Any thread.
    void append(std::string_view line);
    // Sets the user id, app id and upload address (a full URL; empty for the built-in collector).
    void setIds(std::string userId, std::string appId, std::string uploadAddress);

    // One upload pass: sends the front chunk, and further chunks while more than a chunk's worth of
    // text remains, until three posts in a row have failed. The timer's task.
    void onTimer();
    // Sends one chunk; true only when the collector confirmed it.
    bool PostData(std::string chunk);
    // The local time formatted with the strftime `format`.
    static std::string formatNow(const char* format);

    // The bytes waiting for upload, and the memory that their buffer keeps.
    std::size_t bufferedBytes();
    std::size_t bufferStorageBytes();

    // Whether the uploader runs (it was used since it was last destroyed).
    static bool isRunning();

    // Test seams. The timer's period for uploaders started later (0: no timer, passes run only when
    // a test calls onTimer); the upload address that the first post of the process keeps; and a
    // stand-in for PostData in passes (empty: the real post).
    static void setIntervalForTesting(int intervalMs) noexcept;
    static void forgetSplitAddressForTesting();
    static void setPostForTesting(std::function<bool(const std::string& chunk)> post);

  private:
    friend void appendUploadLog(std::string_view line);
    friend void setUploadLogIds(std::string userId, std::string appId, std::string uploadAddress);
    friend void destroyLogUploader();

    LogUploader() = default;
    // The object, started or not.
    static LogUploader* object();

    // Starts the uploader when it is not running. Under the lifecycle lock.
    void startLocked();
    void stop();

    // The steps of a pass. The generation of the run that the pass belongs to, once the upload file
    // is named; nothing when stopped or before the user is known.
    std::optional<std::uint64_t> beginPass();
    // Copies the front of the buffer into `chunk`; the buffer position where it ends, or nothing when
    // the run is over or the buffer is empty.
    std::optional<std::uint64_t> nextChunk(std::uint64_t generation, std::string& chunk);
    // Through the test seam when one is set.
    bool postChunk(const std::string& chunk);
    // Drops a sent chunk or counts a failure; the bytes left, or nothing when the run is over.
    std::optional<std::size_t> settleChunk(std::uint64_t generation, std::uint64_t chunkEnd, bool sent,
                                           int& failures);
    // Appends when the uploader runs; false otherwise.
    bool appendIfRunning(std::string_view line);
    const UrlParts& splitAddress(const std::string& address);

    std::mutex m_lifecycle;  // held to start, stop and set ids

    std::mutex m_mutex;  // the buffer lock: guards the members below, up to m_timer
    bool m_running = false;
    std::uint64_t m_generation = 0;  // counts stops: a pass of an earlier run leaves the buffer alone
    UploadBuffer m_buffer;
    std::string m_fileName;  // made by the first pass that knows a user id, then kept
    std::string m_userId;
    std::string m_appId;
    std::string m_uploadAddress;
    std::shared_ptr<corvane::http::HttpCancel> m_cancel;  // cancels this run's posts

    PeriodicTimer m_timer;

    std::mutex m_splitMutex;          // guards m_split
    std::optional<UrlParts> m_split;  // the address of the first post of the process

    std::mutex m_postSeamMutex;  // guards m_postSeam
    std::function<bool(const std::string&)> m_postSeam;
};

// Appends a line for upload, starting the uploader when it is not running. Any thread.
void appendUploadLog(std::string_view line);
// Sets the ids and upload address, starting the uploader when it is not running.
void setUploadLogIds(std::string userId, std::string appId, std::string uploadAddress);
// Stops the uploader: cancels a post in flight, waits for a running pass, drops the text and the ids.
// The next line or setUploadLogIds starts it afresh. Any thread, the timer's included.
void destroyLogUploader();
