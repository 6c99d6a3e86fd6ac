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

// End of the lambda names that follow the enclosing function's parameter list in a GCC signature,
// "::<lambda(int)>::<lambda()>", from `marker` (the first "::<lambda"): just after the '>' that closes
// the last of them. What follows them (" mutable", " [with auto:1 = int]") is not part of the name.
constexpr std::size_t lambdaNamesEnd(std::string_view signature, std::size_t marker) noexcept {
    constexpr std::string_view kSeparator = "::";
    std::size_t end = marker;
    std::size_t at = marker;
    while (signature.substr(at, kSeparator.size()) == kSeparator &&
           at + kSeparator.size() < signature.size() && signature[at + kSeparator.size()] == '<') {
        int angleDepth = 0;
        std::size_t i = at + kSeparator.size();
        for (; i < signature.size(); ++i) {
            if (signature[i] == '<') {
                ++angleDepth;
            } else if (signature[i] == '>' && --angleDepth == 0) {
                break;
            }
        }
        if (i == signature.size()) {
            break;
        }
        end = i + 1;
        at = end;
        // Qualifiers of a lambda that encloses another one: "<lambda()> mutable::<lambda()>".
        constexpr std::string_view kMutable = " mutable";
        if (signature.substr(at, kMutable.size()) == kMutable) {
            at += kMutable.size();
        }
    }
    return end;
}

}  // namespace detail

// The name that a log line shows for a statement: the qualified method, and for a statement inside
// a lambda, the compiler's name for the lambda after it.
struct MethodName {
    std::string_view method;  // "rtc::BaseRtcEngine::onUserMuteAudio"
    std::string_view lambda;  // "::<lambda(rtc::IRTCEngineEventHandler&)>", or empty

    constexpr bool operator==(const MethodName&) const noexcept = default;
};

// Cuts a compiler signature to the name that a log line shows:
//   "int rtc::RTCEngine::enableLocalVideo(bool)"        -> "rtc::RTCEngine::enableLocalVideo"
//   "bool getJsonValue(...) [with T = int; ...]"         -> "getJsonValue"
//   "rtc::Foo::bar(int) const::<lambda(const char*)>"    -> "rtc::Foo::bar", "::<lambda(const char*)>"
// A lambda's signature carries the enclosing method's parameter list and qualifiers, which the name
// leaves out; nested lambdas keep each lambda's name in turn.
constexpr MethodName methodName(std::string_view signature) noexcept {
    const std::size_t open = detail::parameterListStart(signature);
    const std::size_t start = detail::nameStart(signature, open);
    const std::string_view method = signature.substr(start, open - start);
    constexpr std::string_view kLambdaMarker = "::<lambda";
    const std::size_t marker = signature.find(kLambdaMarker, open);
    if (marker == std::string_view::npos) {
        return {.method = method, .lambda = {}};
    }
    return {.method = method,
            .lambda = signature.substr(marker, detail::lambdaNamesEnd(signature, marker) - marker)};
}

// Where a statement stands: the name of the method that logs and the source line. A site exists only
// as a compile-time constant, so the name is cut once per statement, never per line.
// Value-initialised (`{}`), it names the place where that happens; as a default argument written
// `= {}` that is the caller's call. A named temporary (`Site()`, `Site{}`) in a default argument
// would be evaluated where the function is declared, and name nobody.
struct Site {
    consteval Site(std::source_location where = std::source_location::current()) noexcept
        : name(methodName(where.function_name())), line(static_cast<int>(where.line())) {}
    // A site named by hand, still fixed when the program is built.
    consteval Site(std::string_view method, int sourceLine) noexcept
        : name{.method = method, .lambda = {}}, line(sourceLine) {}

    MethodName name;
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
