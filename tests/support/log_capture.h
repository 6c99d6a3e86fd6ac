#pragma once
// Collects the library's log lines through a log function, for tests that check what was logged.
// The collection is process-wide, like the log function: one capture at a time.
//
//     LogCapture capture;                  // registers the collecting function
//     ... code that logs ...
//     capture.linesOf("rtc::RTCEngine::enableLocalVideo");
//
// Tests of the registration itself register LogCapture::function() on their own.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace corvane::test {

// One captured line, split into the parts that tests compare.
struct LogLine {
    std::string level;    // "INFO", "WARN" or "ERROR"
    int sourceLine = 0;   // the source line of the statement
    std::string method;   // qualified name of the method that logged
    std::string message;  // what the statement inserted, without the end of line
    std::string text;     // the whole line as delivered
};

class LogCapture {
  public:
    // Forgets what was collected and registers the collecting function with the given minimum level.
    explicit LogCapture(int minimumLevel = 1);
    // Unregisters it.
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The collecting function, as a log function.
    static void (*function())(const char*);

    // The lines collected so far, in arrival order. Any thread.
    static std::vector<LogLine> lines();
    // The whole texts of the lines collected so far.
    static std::vector<std::string> texts();
    // The lines written by `method`.
    static std::vector<LogLine> linesOf(const std::string& method);
    static void clear();
    // Waits until `condition` holds for the collected lines, or `timeout` passes; true when it held.
    static bool waitFor(const std::function<bool(const std::vector<LogLine>&)>& condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Splits a line of the library's format; fields stay empty where the line does not fit it.
    static LogLine parse(const std::string& text);
};

}  // namespace corvane::test
