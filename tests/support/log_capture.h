#pragma once
// Collects the library's log lines through a registered log function, for tests that check what
// was logged. One capture at a time: the log function is process-wide.

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace corvane::test {

// One captured line, split into the parts that tests compare.
struct LogLine {
    std::string level;    // "INFO", "WARN" or "ERROR"
    std::string method;   // qualified name of the method that logged
    std::string message;  // what the statement inserted, without the end of line
    std::string text;     // the whole line as delivered
};

class LogCapture {
public:
    // Registers the capture as the log function, with the given minimum level.
    explicit LogCapture(int minimumLevel = 1);
    // Unregisters it.
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines captured so far, in arrival order. Any thread.
    std::vector<LogLine> lines() const;
    // The lines written by `method`.
    std::vector<LogLine> linesOf(const std::string& method) const;
    void clear();
    // Waits until `condition` holds for the captured lines, or `timeout` passes; true when it held.
    bool waitFor(const std::function<bool(const std::vector<LogLine>&)>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    // Splits a line of the library's format; fields stay empty where the line does not fit it.
    static LogLine parse(const std::string& text);
};

}  // namespace corvane::test
