#pragma once
// One transfer of the log archive to object storage: a multipart form of the upload credentials and
// the archive file, posted to the address that the authorisation reply names.
//
// Only http and https are spoken, no redirect is followed, TLS verifies the certificate chain and the
// host name, and a transfer that stops moving is aborted.

#include <chrono>
#include <string>

namespace rtc::logReport {

// What one transfer sends.
struct ArchiveForm {
    std::string host;  // the authorisation reply's "host": the whole upload address, also sent as a part
    std::string accessKeyId;  // the credentials: secrets, never logged
    std::string policy;
    std::string signature;
    std::string key;  // of the file slot that this transfer fills
    std::string callback;
    std::string archivePath;  // the file sent as the "file" part, under its own name
};

constexpr std::chrono::seconds kConnectTimeout{1200};
constexpr long kSendBytesPerSecond = 20000;
constexpr std::chrono::seconds kStallTime{30};

struct TransferLimits {
    std::chrono::seconds connectTimeout = kConnectTimeout;
    long sendBytesPerSecond = kSendBytesPerSecond;
    // A transfer that moves no byte for this long (in either direction) is aborted.
    std::chrono::seconds stallTime = kStallTime;
};

// Whether `url` names an address the archive may go to: an http or https URL.
bool isUploadAddress(const std::string& url);

// Posts the form once, on the calling thread. True when the transfer completed, whatever the HTTP
// status of the reply; false when it could not be set up, was refused, failed or stalled.
bool sendArchiveForm(const ArchiveForm& form, const TransferLimits& limits = {});

}  // namespace rtc::logReport
