/*
 * Gathers log lines into one process-wide list and lets tests query it. The registered function
 * parses each delivered line before it takes the mutex, appends it under the lock and wakes the
 * waiters; the queries copy the list under the same mutex and filter their copy. Because the list
 * belongs to the process and not to a LogCapture object, it keeps its lines after a capture ends,
 * until something clears it.
 */
#include "support/log_capture.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "diagnostics/log/log_config.h"

namespace corvane::test {
namespace {

struct Collected {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<LogLine> lines;  // guarded by mutex
};

Collected& collected() {
    static Collected* const instance = new Collected;  // may be reached by late logging threads
    return *instance;
}

void collect(const char* line) {
    LogLine parsed = LogCapture::parse(line);
    Collected& c = collected();
    {
        const std::lock_guard lock(c.mutex);
        c.lines.push_back(std::move(parsed));
    }
    c.changed.notify_all();
}

}  // namespace

LogCapture::LogCapture(int minimumLevel) {
    // Clearing comes before registering, so that a line logged right after the registration is
    // kept.
    clear();
    corvane::log::registerLogFunction(&collect, minimumLevel);
}

LogCapture::~LogCapture() { corvane::log::registerLogFunction(nullptr, 1); }

void (*LogCapture::function())(const char*) { return &collect; }

std::vector<LogLine> LogCapture::lines() {
    Collected& c = collected();
    const std::lock_guard lock(c.mutex);
    return c.lines;
}

std::vector<std::string> LogCapture::texts() {
    std::vector<std::string> result;
    for (LogLine& line : lines()) {
        result.push_back(std::move(line.text));
    }
    return result;
}

std::vector<LogLine> LogCapture::linesOf(const std::string& method) {
    std::vector<LogLine> result;
    for (LogLine& line : lines()) {
        if (line.method == method) {
            result.push_back(std::move(line));
        }
    }
    return result;
}

void LogCapture::clear() {
    Collected& c = collected();
    const std::lock_guard lock(c.mutex);
    c.lines.clear();
}

bool LogCapture::waitFor(const std::function<bool(const std::vector<LogLine>&)>& condition,
                         std::chrono::milliseconds timeout) {
    Collected& c = collected();
    std::unique_lock lock(c.mutex);
    // The condition runs with the mutex held, so it must look at its argument only: lines() or
    // another locking member would block on a mutex that its own thread holds. It is also tested
    // before the first wait, so lines already collected count.
    return c.changed.wait_for(lock, timeout, [&] { return condition(c.lines); });
}

LogLine LogCapture::parse(const std::string& text) {
    // "<time>|<LEVEL> |line:<n> |<thread>| <method>;  <message>\n"
    LogLine line;
    line.text = text;
    const std::size_t levelStart = text.find('|');
    const std::size_t levelEnd = text.find(" |line:");
    // The 7 is the length of " |line:". In "12:00|INFO |line:42 |t1| a::b;  hi" the search starts
    // at the 42, passes "|t1", where no space follows the bar, and stops at "| a::b".
    const std::size_t methodStart = text.find("| ", levelEnd == std::string::npos ? 0 : levelEnd + 7);
    const std::size_t methodEnd = text.find(";  ", methodStart == std::string::npos ? 0 : methodStart);
    if (levelStart == std::string::npos || levelEnd == std::string::npos ||
        methodStart == std::string::npos || methodEnd == std::string::npos) {
        return line;
    }
    line.level = text.substr(levelStart + 1, levelEnd - levelStart - 1);
    line.sourceLine = std::atoi(text.c_str() + levelEnd + 7);
    line.method = text.substr(methodStart + 2, methodEnd - methodStart - 2);
    std::size_t messageEnd = text.size();
    if (messageEnd > methodEnd + 3 && text[messageEnd - 1] == '\n') {
        --messageEnd;
    }
    line.message = text.substr(methodEnd + 3, messageEnd - methodEnd - 3);
    return line;
}

}  // namespace corvane::test
