// rtc::TTTEngine: raw frame dumps for diagnosis, and the table of the rooms that users joined.
//
// A file named "savefile_config.xml" beside the host executable switches the dumps on for the
// life of the adapter: remote pictures as planar I420, the local mix and every remote user's audio
// as 16-bit PCM, appended to files in the executable's folder, up to a number of frames per user.
// The folder is found once; the marker is looked for on rendered remote frames until it is seen.
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "adapters/ttt/ttt_engine.h"
#include "common/log.h"
#include "platform/platform.h"

namespace rtc {
namespace {

constexpr const char* kMarkerFile = "savefile_config.xml";
constexpr int kMaxVideoFrames = 100;
constexpr int kMaxLocalMixFrames = 1000;
constexpr int kMaxRemoteAudioFrames = 10000;
constexpr int kBytesPerSample = 2;
constexpr TTTRtc::UserId kLocalMixKey = 0;

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The segments one after another, appended one by one, which some compilers see through better than
// a chain of concatenations.
std::string joined(std::initializer_list<std::string_view> segments) {
    std::string text;
    for (const std::string_view segment : segments) {
        text.append(segment);
    }
    return text;
}

File openForAppending(const std::string& path) { return File(std::fopen(path.c_str(), "ab")); }

bool markerPresent(const std::string& path) {
    return !path.empty() && File(std::fopen(path.c_str(), "rb")) != nullptr;
}

// `rows` rows of `width` bytes, each starting `stride` bytes after the one before.
void writeRows(std::FILE* file, const void* plane, int width, int rows, int stride) {
    const auto* row = static_cast<const unsigned char*>(plane);
    for (int i = 0; i < rows; ++i, row += stride) {
        std::fwrite(row, 1, static_cast<std::size_t>(width), file);
    }
}

bool writeI420(const std::string& path, const TTTRtc::VideoFrame& frame) {
    if (frame.yBuffer == nullptr || frame.uBuffer == nullptr || frame.vBuffer == nullptr ||
        frame.width <= 0 || frame.height <= 0) {
        return false;
    }
    const File file = openForAppending(path);
    if (file == nullptr) {
        return false;
    }
    writeRows(file.get(), frame.yBuffer, frame.width, frame.height, frame.yStride);
    writeRows(file.get(), frame.uBuffer, frame.width / 2, frame.height / 2, frame.uStride);
    writeRows(file.get(), frame.vBuffer, frame.width / 2, frame.height / 2, frame.vStride);
    return true;
}

void appendSamples(const std::string& path, const TTTRtc::AudioFrame& frame) {
    if (frame.buffer == nullptr || frame.samples <= 0 || frame.channels <= 0) {
        return;
    }
    if (const File file = openForAppending(path)) {
        std::fwrite(frame.buffer, kBytesPerSample,
                    static_cast<std::size_t>(frame.samples) * static_cast<std::size_t>(frame.channels),
                    file.get());
    }
}

}  // namespace

void TTTEngine::userJoinedJamReport(unsigned uid, const std::string& room) {
    std::lock_guard lock(m_jamInfoMutex);
    LOG_INFO << "jaminfo: uid:" << uid << ", room:" << room;
    m_userRoomIds[uid] = room;
}

void TTTEngine::useDumpFolderForTesting(const std::string& folder) {
    std::call_once(m_dumpFolderOnce, [&] { setDumpFolder(folder); });
}

void TTTEngine::setDumpFolder(const std::string& folder) {
    m_dumpFolder = folder;
    if (!folder.empty()) {
        m_markerPath = dumpPath(kMarkerFile);
    }
}

void TTTEngine::findDumpFolder() {
    std::call_once(m_dumpFolderOnce, [this] { setDumpFolder(corvane::platform::executableFolder()); });
}

bool TTTEngine::dumpEnabled() {
    if (m_frameDumpEnabled.load(std::memory_order_acquire)) {
        return true;
    }
    findDumpFolder();
    if (!markerPresent(m_markerPath)) {
        return false;
    }
    m_frameDumpEnabled.store(true, std::memory_order_release);
    return true;
}

std::string TTTEngine::dumpPath(const std::string& name) const {
    const char separator[] = {corvane::platform::pathSeparator(), '\0'};
    return joined({m_dumpFolder, separator, name});
}

void TTTEngine::dumpRemoteVideo(TTTRtc::UserId uid, const TTTRtc::VideoFrame& frame) {
    try {
        if (!dumpEnabled()) {
            return;
        }
        std::lock_guard lock(m_yuvDumpMutex);
        int& dumped = m_yuvDumpCounts[uid];
        if (dumped >= kMaxVideoFrames) {
            return;
        }
        const std::string name = joined({std::to_string(frame.width), "-", std::to_string(frame.height), "-",
                                         std::to_string(static_cast<unsigned long long>(uid)), ".yuv"});
        if (writeI420(dumpPath(name), frame)) {
            ++dumped;
        }
    } catch (...) {
        // A dump is for diagnosis only; a frame that cannot be written is skipped.
    }
}

void TTTEngine::dumpLocalMix(const TTTRtc::AudioFrame& frame) {
    try {
        if (!m_frameDumpEnabled.load(std::memory_order_acquire)) {
            return;
        }
        int& dumped = m_pcmDumpCounts[kLocalMixKey];
        if (dumped >= kMaxLocalMixFrames) {
            return;
        }
        appendSamples(dumpPath(joined({"localMixed-", std::to_string(kBytesPerSample), "-",
                                       std::to_string(frame.samplesPerSec), ".pcm"})),
                      frame);
        ++dumped;
    } catch (...) {
        // See dumpRemoteVideo.
    }
}

void TTTEngine::dumpRemoteAudio(TTTRtc::UserId uid, const TTTRtc::AudioFrame& frame) {
    try {
        if (!m_frameDumpEnabled.load(std::memory_order_acquire)) {
            return;
        }
        int& dumped = m_pcmDumpCounts[uid];
        if (dumped >= kMaxRemoteAudioFrames) {
            return;
        }
        appendSamples(dumpPath(joined({"remote-", std::to_string(kBytesPerSample), "-",
                                       std::to_string(frame.samplesPerSec), "-",
                                       std::to_string(static_cast<unsigned long long>(uid)), ".pcm"})),
                      frame);
        ++dumped;
    } catch (...) {
        // See dumpRemoteVideo.
    }
}

}  // namespace rtc
