#pragma once
// The log-folder archive upload: the writer's log files packed into one zip in the log folder, an
// authorisation request for upload credentials, then the archive sent as a multipart form once per
// file slot of the reply, retried until twenty minutes after the upload began. Runs on the
// reporter's worker thread and blocks it while it lasts.

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "common/log_site.h"

namespace rtc::logReport {

// The argument of LogReporter::upLog: who asks for the upload. A plain value that the reporter copies.
struct UpLogInfo {
    std::uint32_t uid = 0;  // the local user: first part of the archive name and "userid" of the request
    std::string appId;      // "appid" of the request
    std::string roomStr;    // "roomStr" of the request
    std::string extra1;     // not read by the upload
    std::string extra2;     // not read by the upload
};

// What the upload needs of the reporter. Everything is used on the worker thread, during the call.
struct ArchiveUploadContext {
    bool enabled = true;  // the telemetry switch: false ends the upload at once
    std::int64_t startTimeMs =
        0;  // when this upload began (ms since 1970): the retry deadline counts from it
    std::string* authUrl =
        nullptr;  // the reporter's authorisation URL; the built-in one is stored in it when empty
    // The reporter's fullHttpPost, run at once on the worker: the reply handler has run when it returns.
    std::function<void(const std::string& url, const nlohmann::json& body,
                       std::function<void(int status, const std::string& body)> onReply)>
        post;
    // The current time in ms since 1970; a seam for the retry deadline. Empty: the system clock.
    std::function<std::int64_t()> nowMs;
    // Waits between two tries of a failed transfer; a seam for the retry deadline. Empty: sleeps.
    std::function<void(std::chrono::milliseconds)> pause;
};

// Runs one upload after the reporter has marked it running; the reporter clears the mark when it
// returns. Never throws. Its lines name the caller: the task that the reporter's upLog posts.
void runArchiveUpload(const UpLogInfo& info, ArchiveUploadContext& context,
                      corvane::log::Site site = LOG_SITE()) noexcept;

}  // namespace rtc::logReport
