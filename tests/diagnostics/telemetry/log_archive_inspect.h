#pragma once
// Reading what the archive upload produced: the parts of a received multipart form and the entries
// of a zip archive.

#include <minizip/unzip.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/loopback_server.h"

namespace corvane::test {

struct FormPart {
    std::string name;
    std::string filename;     // empty when the part has none
    std::string contentType;  // empty when the part has none
    std::string content;
};

// The value of `key`="..." in a Content-Disposition header, or empty text.
inline std::string dispositionValue(std::string_view headers, std::string_view key) {
    const std::string marker = std::string("; ") + std::string(key) + "=\"";
    const std::size_t start = headers.find(marker);
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t valueStart = start + marker.size();
    return std::string(headers.substr(valueStart, headers.find('"', valueStart) - valueStart));
}

inline std::string headerValue(std::string_view headers, std::string_view name) {
    const std::string marker = std::string(name) + ": ";
    const std::size_t start = headers.find(marker);
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t valueStart = start + marker.size();
    return std::string(headers.substr(valueStart, headers.find("\r\n", valueStart) - valueStart));
}

// The parts of a multipart/form-data request, in the order sent.
inline std::vector<FormPart> formParts(const RecordedRequest& request) {
    const std::string type = request.header("Content-Type");
    const std::size_t boundaryAt = type.find("boundary=");
    if (boundaryAt == std::string::npos) {
        return {};
    }
    const std::string delimiter = "--" + type.substr(boundaryAt + 9);
    std::vector<FormPart> parts;
    std::size_t at = request.body.find(delimiter);
    while (at != std::string::npos && request.body.compare(at + delimiter.size(), 2, "--") != 0) {
        const std::size_t headStart = at + delimiter.size() + 2;
        const std::size_t headEnd = request.body.find("\r\n\r\n", headStart);
        const std::size_t next = request.body.find("\r\n" + delimiter, headEnd);
        if (headEnd == std::string::npos || next == std::string::npos) {
            break;
        }
        const std::string_view head(request.body.data() + headStart, headEnd + 2 - headStart);
        parts.push_back({.name = dispositionValue(head, "name"),
                         .filename = dispositionValue(head, "filename"),
                         .contentType = headerValue(head, "Content-Type"),
                         .content = request.body.substr(headEnd + 4, next - headEnd - 4)});
        at = next + 2;
    }
    return parts;
}

struct ZipEntry {
    std::string name;
    std::string content;
    std::uint32_t dosDate = 0;
    int method = 0;
};

// The entries of the zip archive at `path`, in archive order; empty when it is not a readable archive.
inline std::vector<ZipEntry> zipEntries(const std::string& path) {
    std::vector<ZipEntry> entries;
    unzFile zip = unzOpen64(path.c_str());
    if (zip == nullptr) {
        return entries;
    }
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[1024] = {};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFile(zip) != UNZ_OK) {
            entries.clear();
            break;
        }
        ZipEntry entry{.name = name,
                       .content = {},
                       .dosDate = static_cast<std::uint32_t>(info.dosDate),
                       .method = static_cast<int>(info.compression_method)};
        char buffer[4096];
        int read = 0;
        while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
            entry.content.append(buffer, static_cast<std::size_t>(read));
        }
        const bool intact = read == 0 && unzCloseCurrentFile(zip) == UNZ_OK;  // checks the CRC
        if (!intact) {
            entries.clear();
            break;
        }
        entries.push_back(std::move(entry));
    }
    unzClose(zip);
    return entries;
}

}  // namespace corvane::test
