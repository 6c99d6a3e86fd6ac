#include "common/log_stream.h"

#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "platform/platform.h"

namespace {

constexpr std::size_t kSecondTextLength = 19;  // "%Y_%m_%d_%H:%M:%S"

// The formatted local time of one second, shared by all threads. A writer publishes a new second
// under a sequence number; a reader that sees the number change while copying formats it itself.
class SecondCache {
  public:
    void text(std::int64_t second, char* out) noexcept {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const std::uint32_t before = m_sequence.load(std::memory_order_acquire);
            // A value read from a publish still under way carries that publish's odd number with it,
            // so the second reading of the number below differs.
            if ((before & 1U) == 0 && m_second.load(std::memory_order_acquire) == second) {
                for (std::size_t i = 0; i < kSecondTextLength; ++i) {
                    out[i] = m_text[i].load(std::memory_order_acquire);
                }
                if (m_sequence.load(std::memory_order_relaxed) == before) {
                    return;
                }
            }
        }
        format(second, out);
        publish(second, out);
    }

  private:
    static void format(std::int64_t second, char* out) noexcept {
        const std::tm local = corvane::platform::localTime(second);
        std::array<char, 64> buffer{};
        std::strftime(buffer.data(), buffer.size(), "%Y_%m_%d_%H:%M:%S", &local);
        for (std::size_t i = 0; i < kSecondTextLength; ++i) {
            out[i] = buffer[i];
        }
    }

    void publish(std::int64_t second, const char* text) noexcept {
        std::uint32_t expected = m_sequence.load(std::memory_order_relaxed);
        if ((expected & 1U) != 0 ||
            !m_sequence.compare_exchange_strong(expected, expected + 1, std::memory_order_acq_rel)) {
            return;  // another thread is publishing
        }
        for (std::size_t i = 0; i < kSecondTextLength; ++i) {
            m_text[i].store(text[i], std::memory_order_release);
        }
        m_second.store(second, std::memory_order_release);
        m_sequence.store(expected + 2, std::memory_order_release);
    }

    std::atomic<std::uint32_t> m_sequence{0};
    std::atomic<std::int64_t> m_second{-1};
    std::array<std::atomic<char>, kSecondTextLength> m_text{};
};

SecondCache& secondCache() noexcept {
    static SecondCache cache;  // trivially destructible members only
    return cache;
}

// The calling thread's id as decimal text, formatted by the thread's first line.
struct ThreadIdText {
    std::array<char, std::numeric_limits<std::uint64_t>::digits10 + 1> digits{};  // the largest id's
    std::size_t size = 0;                                                         // 0 until formatted
};

thread_local ThreadIdText t_threadIdText;  // constant-initialised, trivially destructible

std::string_view threadIdText() noexcept {
    ThreadIdText& id = t_threadIdText;
    if (id.size == 0) {
        const auto result = std::to_chars(id.digits.data(), id.digits.data() + id.digits.size(),
                                          corvane::platform::currentThreadId());
        id.size = static_cast<std::size_t>(result.ptr - id.digits.data());
    }
    return {id.digits.data(), id.size};
}

char* put(char* out, std::string_view text) noexcept {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace

LogStream::LogStream(const corvane::log::Site& site, corvane::log::Level level) noexcept
    : LogStream(site.name, site.line, level) {}

LogStream::LogStream(const corvane::log::MethodName& name, int line, corvane::log::Level level) noexcept
    : m_level(level) {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::int64_t second = ms / 1000;
    std::int64_t millis = ms % 1000;
    if (millis < 0) {
        millis += 1000;
        --second;
    }
    // Everything up to the method name is bounded (kHeadCapacity) and goes straight into the buffer.
    char* out = m_inline;
    secondCache().text(second, out);
    out += kSecondTextLength;
    *out++ = '.';
    constexpr std::int64_t kBase = 10;
    *out++ = static_cast<char>('0' + millis / (kBase * kBase));
    *out++ = static_cast<char>('0' + millis / kBase % kBase);
    *out++ = static_cast<char>('0' + millis % kBase);
    *out++ = '|';
    out = put(out, corvane::log::levelWord(level));
    out = put(out, " |line:");
    out = std::to_chars(out, out + kLineNumberDigits, line).ptr;
    out = put(out, " |");
    out = put(out, threadIdText());
    out = put(out, "| ");
    m_size = static_cast<std::size_t>(out - m_inline);
    append(name.method);
    append(name.lambda);
    append(";  ");
}

LogStream::~LogStream() {
    append("\n");
    m_inline[m_size] = '\0';  // the sink passes the line on as a zero-terminated text
    const std::string_view line = m_spill.empty() ? std::string_view(m_inline, m_size) : m_spill;
    corvane::log::deliver(line, m_level);
}

LogStream& LogStream::operator<<(const char* text) noexcept {
    append(text != nullptr ? std::string_view(text) : std::string_view("(null)"));
    return *this;
}

LogStream& LogStream::operator<<(std::string_view text) noexcept {
    append(text);
    return *this;
}

LogStream& LogStream::operator<<(char c) noexcept {
    append(std::string_view(&c, 1));
    return *this;
}

LogStream& LogStream::operator<<(bool value) noexcept {
    append(value ? "1" : "0");
    return *this;
}

LogStream& LogStream::operator<<(double value) noexcept {
    std::array<char, 32> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
    append(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    return *this;
}

LogStream& LogStream::operator<<(const void* pointer) noexcept {
    std::array<char, 2 + 2 * sizeof(void*)> buffer{};
    if (pointer == nullptr) {
        append("0");
        return *this;
    }
    buffer[0] = '0';
    buffer[1] = 'x';
    const auto result = std::to_chars(buffer.data() + 2, buffer.data() + buffer.size(),
                                      reinterpret_cast<std::uintptr_t>(pointer), 16);
    append(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    return *this;
}

std::string LogStream::str() const { return m_spill.empty() ? std::string(m_inline, m_size) : m_spill; }

LogStream& LogStream::appendSigned(long long value) noexcept {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    append(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    return *this;
}

LogStream& LogStream::appendUnsigned(unsigned long long value) noexcept {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    append(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    return *this;
}

void LogStream::appendSlow(std::string_view text) noexcept {
    try {
        if (m_spill.empty()) {
            m_spill.reserve(2 * (m_size + text.size()));
            m_spill.assign(m_inline, m_size);
        }
        m_spill.append(text);
    } catch (...) {
        // Out of memory: the line loses what does not fit.
    }
}
