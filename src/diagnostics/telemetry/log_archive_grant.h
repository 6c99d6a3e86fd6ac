#pragma once
// The reply of the log-archive upload's authorisation request: where to send the archive, the
// credentials that the form carries, and the file slots, one upload each.

#include <optional>
#include <string>
#include <vector>

namespace rtc::logReport {

// One slot of the authorisation reply: the archive is sent once for each.
struct FileSlot {
    std::string key;
    std::string callback;
};

// The upload credentials of the authorisation reply.
struct UploadGrant {
    std::string host;
    std::string accessKeyId;
    std::string policy;
    std::string signature;
    std::vector<FileSlot> slots;
};

// The grant under "content"."body", or nothing when the reply is not JSON or lacks a member. Reads
// without exceptions: a parser's message would quote the reply, credentials and all.
std::optional<UploadGrant> parseGrant(const std::string& body);

}  // namespace rtc::logReport
