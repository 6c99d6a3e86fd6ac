#pragma once
// LogStream builds one log line on the stack and hands it to the log sink when the statement ends.
//
// The line is, with nothing in between:
//   local time "%Y_%m_%d_%H:%M:%S", ".%03lld" milliseconds, "|", level word, " ", "|line:", line,
//   " |", thread id, "| ", method, ";  ", the inserted values, "\n".
//
// Building a line does no stream, locale or time-zone work: values are formatted with
// std::to_chars into a buffer inside the object, which spills to the heap only for long lines, and
// the formatted local-time second is cached process-wide and renewed when the second changes.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/log_site.h"

class LogStream {
  public:
    // Starts a line: writes the time, level, line number, thread id and method name.
    LogStream(const corvane::log::Site& site, corvane::log::Level level) noexcept;
    // A line of the statement at `line` that names the method `name`: a helper's statement that
    // logs under its caller's name.
    LogStream(const corvane::log::MethodName& name, int line, corvane::log::Level level) noexcept;
    // Ends the line with "\n" and delivers it (corvane::log::deliver).
    ~LogStream();

    LogStream(const LogStream&) = delete;
    LogStream& operator=(const LogStream&) = delete;

    // Texts; a null pointer appends "(null)".
    LogStream& operator<<(const char* text) noexcept;
    LogStream& operator<<(std::string_view text) noexcept;
    LogStream& operator<<(const std::string& text) noexcept { return *this << std::string_view(text); }
    LogStream& operator<<(char c) noexcept;
    // "1" or "0".
    LogStream& operator<<(bool value) noexcept;
    // Decimal integers.
    LogStream& operator<<(int value) noexcept { return appendSigned(value); }
    LogStream& operator<<(long value) noexcept { return appendSigned(value); }
    LogStream& operator<<(long long value) noexcept { return appendSigned(value); }
    LogStream& operator<<(unsigned short value) noexcept { return appendUnsigned(value); }
    LogStream& operator<<(unsigned int value) noexcept { return appendUnsigned(value); }
    LogStream& operator<<(unsigned long value) noexcept { return appendUnsigned(value); }
    LogStream& operator<<(unsigned long long value) noexcept { return appendUnsigned(value); }
    // Six significant digits, as a standard stream at default settings writes them.
    LogStream& operator<<(double value) noexcept;
    LogStream& operator<<(float value) noexcept { return *this << static_cast<double>(value); }
    // Addresses, window handles.
    LogStream& operator<<(const void* pointer) noexcept;
    // Enumerations are written as their signed decimal int value.
    template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    LogStream& operator<<(E value) noexcept {
        return appendSigned(static_cast<long long>(static_cast<int>(value)));
    }

    // The text built so far (without the final "\n").
    std::string str() const;

  private:
    LogStream& appendSigned(long long value) noexcept;
    LogStream& appendUnsigned(unsigned long long value) noexcept;
    // One copy, not a loop of stores that the compiler must take one by one: each one could change
    // m_size. Inline, so that a short text of known length is a few moves.
    void append(std::string_view text) noexcept {
        if (!text.empty() && m_spill.empty() && text.size() <= kInlineCapacity - m_size) {
            std::memcpy(m_inline + m_size, text.data(), text.size());
            m_size += text.size();
            return;
        }
        if (!text.empty()) {
            appendSlow(text);
        }
    }
    // Spills the line to the heap once it outgrows the inline buffer.
    void appendSlow(std::string_view text) noexcept;

    // The line up to the method name, which the constructor writes without checking for room:
    // "%Y_%m_%d_%H:%M:%S.mmm", "|", at most "ERROR", " |line:", the line, " |", the thread id, "| ".
    static constexpr std::size_t kLineNumberDigits = 11;  // "-2147483648"
    static constexpr std::size_t kHeadCapacity = 23 + 1 + 5 + 7 + kLineNumberDigits + 2 + 20 + 2;
    static constexpr std::size_t kInlineCapacity = 512;
    static_assert(kHeadCapacity <= kInlineCapacity);
    corvane::log::Level m_level;
    std::size_t m_size = 0;
    char m_inline[kInlineCapacity + 1];  // used while the line fits, with room for the final zero
    std::string m_spill;                 // used once it does not
};

namespace corvane::log {

// Hands one finished line, "\n" included, to the log sink (diagnostics/log/log_sink.h). The line is
// followed by a zero in memory, so that the sink can hand it on as it is.
void deliver(std::string_view line, Level level) noexcept;

}  // namespace corvane::log
