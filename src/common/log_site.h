#pragma once
// Levels and statement sites of log lines.

#include <cstddef>
#include <source_location>
#include <string_view>

namespace corvane::log {

// The levels of the library's log lines; the same values as rtc::RTCLOGTYPE.
enum class Level : int { Info = 1, Warn = 2, Error = 3 };

// The word that a line shows for its level: "INFO", "WARN" or "ERROR".
constexpr std::string_view levelWord(Level level) noexcept {
    switch (level) {
        case Level::Warn:
            return "WARN";
        case Level::Error:
            return "ERROR";
        case Level::Info:
            break;
    }
    return "INFO";
}

namespace detail {

// Position of the '(' that opens the parameter list of `signature`: the first '(' outside angle
// brackets that does not belong to the name "operator()".
constexpr std::size_t parameterListStart(std::string_view signature) noexcept {
    int angleDepth = 0;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        const char c = signature[i];
        if (c == '<') {
            ++angleDepth;
        } else if (c == '>' && angleDepth > 0) {
            --angleDepth;
        } else if (c == '(' && angleDepth == 0) {
            constexpr std::string_view kCallOperator = "operator";
            if (i >= kCallOperator.size() &&
                signature.substr(i - kCallOperator.size(), kCallOperator.size()) == kCallOperator &&
                i + 1 < signature.size() && signature[i + 1] == ')') {
                ++i;  // skip "()" of operator()
                continue;
            }
            return i;
        }
    }
    return signature.size();
}

// Start of the qualified name: just after the last blank outside angle brackets before `end`
// (which drops the return type and specifiers such as "static" or "virtual").
constexpr std::size_t nameStart(std::string_view signature, std::size_t end) noexcept {
    int angleDepth = 0;
    for (std::size_t i = end; i > 0; --i) {
        const char c = signature[i - 1];
        if (c == '>') {
            ++angleDepth;
        } else if (c == '<' && angleDepth > 0) {
            --angleDepth;
        } else if (c == ' ' && angleDepth == 0) {
            return i;
        }
    }
    return 0;
}

}  // namespace detail

// Cuts a compiler signature to the qualified method name:
//   "int rtc::RTCEngine::enableLocalVideo(bool)"   -> "rtc::RTCEngine::enableLocalVideo"
//   "bool getJsonValue(...) [with T = int; ...]"    -> "getJsonValue"
//   "rtc::Foo::bar()::<lambda()>"                    -> "rtc::Foo::bar::<lambda()>"
// A lambda keeps the enclosing method's name followed by the compiler's name for the lambda.
constexpr std::string_view methodName(std::string_view signature) noexcept {
    const std::size_t open = detail::parameterListStart(signature);
    const std::size_t start = detail::nameStart(signature, open);
    std::string_view name = signature.substr(start, open - start);
    // GCC names a lambda "outer(args)::<lambda(args)>": keep the outer name and the lambda's.
    constexpr std::string_view kLambdaMarker = "::<lambda";
    const std::size_t lambda = signature.find(kLambdaMarker, open);
    if (lambda != std::string_view::npos) {
        // The qualified outer name is followed by the lambda marker in the signature itself; a
        // view cannot join two ranges, so the name ends at the lambda's own closing '>'.
        const std::size_t close = signature.find('>', lambda);
        if (close != std::string_view::npos) {
            return signature.substr(start, close + 1 - start);
        }
    }
    return name;
}

// Where a statement stands: the qualified name of the method that logs and the source line. A site
// exists only as a compile-time constant, so the name is cut once per statement, never per line.
// Value-initialised (`{}`), it names the place where that happens; as a default argument written
// `= {}` that is the caller's call. A named temporary (`Site()`, `Site{}`) in a default argument
// would be evaluated where the function is declared, and name nobody.
struct Site {
    consteval Site(std::source_location where = std::source_location::current()) noexcept
        : method(methodName(where.function_name())), line(static_cast<int>(where.line())) {}
    // A site named by hand, still fixed when the program is built.
    consteval Site(std::string_view name, int sourceLine) noexcept : method(name), line(sourceLine) {}

    std::string_view method;
    int line = 0;
};

}  // namespace corvane::log

// The site of the statement that contains it, or of the caller when it is a default argument:
//
//     void helper(corvane::log::Site site = LOG_SITE());
//     helper(LOG_SITE());   // the same as helper()
//
// It is a braced initialiser, so it initialises a Site; it is not an expression of its own.
#define LOG_SITE() \
    {}
