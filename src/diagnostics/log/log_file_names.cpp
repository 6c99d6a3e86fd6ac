#include "diagnostics/log/log_file_names.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <tuple>

#include "diagnostics/log/log_file_writer.h"

namespace corvane::log {
namespace {

constexpr std::string_view kLogExtension = ".log";
constexpr std::string_view kArchiveExtension = ".zip";
constexpr std::size_t kStampTailLength = 15;  // "-MM-DD-hh-mm-ss"

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// "-MM-DD-hh-mm-ss": five fields of two digits, each after a hyphen.
bool isStampTail(std::string_view text) noexcept {
    if (text.size() != kStampTailLength) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i += 3) {
        if (text[i] != '-' || !isDigit(text[i + 1]) || !isDigit(text[i + 2])) {
            return false;
        }
    }
    return true;
}

// The length of the time stamp that ends `text`, or 0 when it does not end with one.
std::size_t stampLengthAtEnd(std::string_view text) noexcept {
    if (text.size() <= kStampTailLength || !isStampTail(text.substr(text.size() - kStampTailLength))) {
        return 0;
    }
    std::size_t yearStart = text.size() - kStampTailLength;
    while (yearStart > 0 && isDigit(text[yearStart - 1])) {
        --yearStart;
    }
    return yearStart == text.size() - kStampTailLength ? 0 : text.size() - yearStart;
}

bool isStamp(std::string_view text) noexcept {
    return !text.empty() && stampLengthAtEnd(text) == text.size();
}

bool endsWith(std::string_view text, std::string_view end) noexcept {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

struct Candidate {
    std::int64_t creationTime;
    const std::string* name;
    bool operator<(const Candidate& other) const {
        return std::tie(creationTime, *name) < std::tie(other.creationTime, *other.name);
    }
};

}  // namespace

bool isLogFileName(std::string_view name, std::string_view prefix) noexcept {
    if (name.size() < prefix.size() + 1 + kLogExtension.size() || name.substr(0, prefix.size()) != prefix ||
        name[prefix.size()] != '-' || !endsWith(name, kLogExtension)) {
        return false;
    }
    const std::size_t stampStart = prefix.size() + 1;
    return isStamp(name.substr(stampStart, name.size() - kLogExtension.size() - stampStart));
}

bool isLogArchiveName(std::string_view name) noexcept {
    if (!endsWith(name, kArchiveExtension)) {
        return false;
    }
    const std::string_view stem = name.substr(0, name.size() - kArchiveExtension.size());
    const std::size_t stampLength = stampLengthAtEnd(stem);
    if (stampLength == 0 || stampLength == stem.size()) {
        return false;
    }
    const char before = stem[stem.size() - stampLength - 1];
    return before == '-' || before == '_';
}

std::vector<std::string> ownedFilesOldestFirst(const std::vector<platform::DirectoryEntry>& entries,
                                               std::string_view prefix, bool withArchives) {
    std::vector<Candidate> owned;
    for (const platform::DirectoryEntry& entry : entries) {
        if (!entry.isDirectory &&
            (isLogFileName(entry.name, prefix) || (withArchives && isLogArchiveName(entry.name)))) {
            owned.push_back({entry.creationTime, &entry.name});
        }
    }
    std::sort(owned.begin(), owned.end());
    std::vector<std::string> names;
    names.reserve(owned.size());
    for (const Candidate& candidate : owned) {
        names.push_back(*candidate.name);
    }
    return names;
}

std::string newestLogFile(const std::vector<platform::DirectoryEntry>& entries, std::string_view prefix) {
    const std::vector<std::string> logs = ownedFilesOldestFirst(entries, prefix, false);
    return logs.empty() ? std::string() : logs.back();
}

}  // namespace corvane::log

std::string makeFileTimeStamp() {
    const std::tm local = corvane::platform::localTime(std::time(nullptr));
    constexpr int kFirstYear = 1900;  // the year that std::tm counts from
    char stamp[64] = {};
    std::snprintf(stamp, sizeof stamp, "%d-%02d-%02d-%02d-%02d-%02d", local.tm_year + kFirstYear,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return stamp;
}
