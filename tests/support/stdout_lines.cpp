#include "support/stdout_lines.h"

namespace corvane::test {

std::vector<std::string> messagesOf(const std::vector<LogLine>& lines) {
    std::vector<std::string> messages;
    messages.reserve(lines.size());
    for (const LogLine& line : lines) {
        messages.push_back(line.message);
    }
    return messages;
}

}  // namespace corvane::test
