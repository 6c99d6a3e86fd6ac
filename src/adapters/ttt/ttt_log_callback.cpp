// The vendor's log lines go to the log file and the upload buffer, each by its own threshold, both
// read from the target adapter for every line.
#include "adapters/ttt/ttt_log_callback.h"

#include <mutex>
#include <optional>

#include "adapters/ttt/ttt_engine.h"
#include "diagnostics/log/log_file_writer.h"
#include "diagnostics/log/log_uploader.h"

namespace rtc {
namespace {

// Vendor levels above this one all count as it.
constexpr int kHighestLevel = 4;

struct Thresholds {
    int file;
    int upload;
};

struct Target {
    std::mutex mutex;  // guards engine, and holds it alive while its thresholds are read
    TTTEngine* engine = nullptr;
};

// Never destroyed: vendor threads may log while the process exits.
Target& target() {
    static Target* const instance = new Target;
    return *instance;
}

std::optional<Thresholds> currentThresholds() {
    Target& t = target();
    std::lock_guard lock(t.mutex);
    if (t.engine == nullptr) {
        return std::nullopt;
    }
    return Thresholds{.file = t.engine->vendorLogFileThreshold(),
                      .upload = t.engine->tokenState().uploadLogLevel};
}

int mappedLevel(int level) { return level >= 0 && level < kHighestLevel ? level : kHighestLevel; }

}  // namespace

void tttLogCallback(int level, const char* text) {
    try {
        if (text == nullptr) {
            return;
        }
        const std::optional<Thresholds> thresholds = currentThresholds();
        if (!thresholds) {
            return;
        }
        const int mapped = mappedLevel(level);
        if (mapped >= thresholds->file) {
            // Unchanged: the vendor's line carries its own time and level.
            LogFileWriter::getInstance()->write(text);
        }
        if (mapped >= thresholds->upload) {
            appendUploadLog(text);
        }
    } catch (...) {
        // A vendor thread must not see an exception of ours; the line is lost.
    }
}

void setTttLogTarget(TTTEngine* engine) {
    Target& t = target();
    std::lock_guard lock(t.mutex);
    t.engine = engine;
}

void clearTttLogTarget(TTTEngine* engine) {
    Target& t = target();
    std::lock_guard lock(t.mutex);
    if (t.engine == engine) {
        t.engine = nullptr;
    }
}

}  // namespace rtc
