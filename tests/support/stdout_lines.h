#pragma once
// The library's log lines written while an action runs, for tests without a registered log function
// (the sink then writes every line to standard output).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"

namespace corvane::test {

template <typename Action>
std::vector<LogLine> stdoutLinesOf(Action&& action) {
    testing::internal::CaptureStdout();
    action();
    const std::string text = testing::internal::GetCapturedStdout();
    std::vector<LogLine> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(LogCapture::parse(text.substr(start, end - start + 1)));
    }
    return lines;
}

// The messages of `lines`, in order.
std::vector<std::string> messagesOf(const std::vector<LogLine>& lines);

}  // namespace corvane::test
