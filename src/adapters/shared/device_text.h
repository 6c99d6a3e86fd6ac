#pragma once
// Texts that an engine writes into buffers of a fixed size: device names and ids, and the texts of
// its records. The engine ends a text that is shorter than its buffer and fills the buffer wholly,
// with no end inside it, with a longer one; such a text is known only in part. The library reads
// no further than the buffer, ends every text that it hands to the application inside the
// application's buffer, and takes an id known only in part for no device at all: the part could
// be another device's whole id.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace corvane::adapters {

// Size of the device name and id buffers of the engines and of the application.
constexpr std::size_t kDeviceTextBytes = 512;

using DeviceText = std::array<char, kDeviceTextBytes>;

// A listed device as the engine wrote it.
struct DeviceEntry {
    DeviceText name{};
    DeviceText id{};
};

// The text that an engine wrote into `buffer` of `size` bytes: up to its end, or the whole buffer
// when it has none.
inline std::string_view engineText(const char* buffer, std::size_t size) noexcept {
    return {buffer, static_cast<std::size_t>(std::find(buffer, buffer + size, '\0') - buffer)};
}
template <std::size_t N>
std::string_view engineText(const char (&field)[N]) noexcept {
    return engineText(field, N);
}
inline std::string_view engineText(const DeviceText& text) noexcept {
    return engineText(text.data(), text.size());
}

// The id in `buffer` when the engine wrote it whole, ended inside the buffer (so that its data()
// is a zero-terminated text); nothing for an id known only in part.
inline std::optional<std::string_view> wholeId(const char* buffer, std::size_t size) noexcept {
    const std::string_view id = engineText(buffer, size);
    return id.size() < size ? std::optional(id) : std::nullopt;
}
template <std::size_t N>
std::optional<std::string_view> wholeId(const char (&field)[N]) noexcept {
    return wholeId(field, N);
}
inline std::optional<std::string_view> wholeId(const DeviceText& text) noexcept {
    return wholeId(text.data(), text.size());
}

// Whether the engine's id in `buffer` is `id`: never for an id known only in part.
template <typename Buffer>
bool isId(const Buffer& buffer, std::string_view id) noexcept {
    const auto whole = wholeId(buffer);
    return whole && *whole == id;
}

// Copies `text` into the application's buffer of kDeviceTextBytes, cut to kDeviceTextBytes - 1
// bytes and ended.
void copyDeviceText(char* out, std::string_view text);
// An engine's buffer is read by its size, not up to a zero that it may lack: pass engineText(buffer).
void copyDeviceText(char* out, const char* text) = delete;

// Copies a listed device's name and id into the application's buffers, each ended inside.
void copyDeviceEntry(const DeviceEntry& entry, char* name, char* id);

// getCurDeviceID of a manager: the engine's text read through `read` (into a DeviceText; true on
// success) and copied into `out`, ended inside. False, `out` untouched, for a null `out` or when the
// read fails.
template <typename Read>
bool copyReadText(char* out, Read read) {
    DeviceText text{};
    if (out == nullptr || !read(text)) {
        return false;
    }
    copyDeviceText(out, engineText(text));
    return true;
}

// getDevice of a manager: listed device `index` read through `read` (into a DeviceEntry; true on
// success) and copied into the caller's buffers, each ended inside. False, the buffers untouched,
// for a null buffer or when the read fails.
template <typename Read>
bool copyReadEntry(unsigned index, char* name, char* id, Read read) {
    DeviceEntry entry;
    if (name == nullptr || id == nullptr || !read(index, entry)) {
        return false;
    }
    copyDeviceEntry(entry, name, id);
    return true;
}

// Ends the text in a field of an engine's record that the library keeps, so that the field can be
// handed on as a zero-terminated text; a text that filled the field loses its last byte.
template <std::size_t N>
void endInside(char (&field)[N]) noexcept {
    field[N - 1] = '\0';
}

}  // namespace corvane::adapters
