#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>

#include "diagnostics/system/system_info.h"

namespace {

constexpr std::size_t kTableStart = 8;  // after the version bytes and the table length
constexpr std::uint8_t kSystemInformation = 1;
constexpr std::uint8_t kBaseBoard = 2;
constexpr std::uint8_t kSystemEnclosure = 3;
constexpr std::uint8_t kEndOfTable = 127;
constexpr std::size_t kHeaderLength = 4;  // type, formatted length, handle
// Offsets in the formatted part: the string numbers of the maker, the product and its version, and
// the system enclosure's type.
constexpr std::size_t kManufacturerField = 4;
constexpr std::size_t kProductField = 5;
constexpr std::size_t kVersionField = 6;
constexpr std::size_t kChassisTypeField = 5;
constexpr std::uint8_t kFirstChassisType = 2;  // the first of kChassisNames
constexpr std::string_view kPlaceholderManufacturer = "System manufacturer";

constexpr std::array<const char*, 10> kChassisNames = {
    "(Unknown)", "(Desktop)",  "(Low Profile Desktop)", "(Mini Tower)", "(Tower)", "(Portable)",
    "(Laptop)",  "(Notebook)", "(Sub Notebook)",        "(Other)",
};

const char* chassisName(std::uint8_t type) {
    const auto index = static_cast<std::size_t>(type) - kFirstChassisType;
    return type >= kFirstChassisType && index < kChassisNames.size() ? kChassisNames[index] : "(Other)";
}

// Writes each picked word with a blank after it while it fits; counts it against the size either way.
class WordWriter {
  public:
    WordWriter(char* buffer, int size) : m_out(buffer), m_remaining(size) {}

    void add(std::string_view word) {
        const auto length = static_cast<long long>(word.size());
        if (m_remaining > length + 2) {
            std::memcpy(m_out, word.data(), word.size());
            m_out[word.size()] = ' ';
            m_out[word.size() + 1] = '\0';
            m_out += word.size() + 1;
        }
        constexpr long long kLowest = -static_cast<long long>(std::numeric_limits<int>::max());
        m_remaining = static_cast<int>(std::max<long long>(m_remaining - length - 1, kLowest));
    }
    int remaining() const { return m_remaining; }

  private:
    char* m_out;
    int m_remaining;
};

// One structure of the table, its strings bounded by the end of the table.
struct Structure {
    std::uint8_t type = 0;
    std::span<const std::uint8_t> formatted;  // the formatted part, header included
    std::vector<std::string_view> strings;    // numbered from 1
    std::size_t next = 0;                     // where the next structure starts
};

// Reads the structure at `position`; nothing when its formatted part or its strings run past `end`.
std::optional<Structure> readStructure(const std::vector<std::uint8_t>& data, std::size_t position,
                                       std::size_t end) {
    if (end - position < kHeaderLength) {
        return std::nullopt;
    }
    const std::size_t length = data[position + 1];
    if (length < kHeaderLength || length > end - position) {
        return std::nullopt;
    }
    Structure structure{.type = data[position], .formatted = {data.data() + position, length}, .strings = {}};
    std::size_t cursor = position + length;
    const auto* bytes = reinterpret_cast<const char*>(data.data());
    // The strings end with an extra zero; a structure without strings has two zeros.
    if (end - cursor >= 2 && data[cursor] == 0 && data[cursor + 1] == 0) {
        structure.next = cursor + 2;
        return structure;
    }
    while (cursor < end) {
        const void* zero = std::memchr(bytes + cursor, 0, end - cursor);
        if (zero == nullptr) {
            return std::nullopt;
        }
        const auto stringEnd = static_cast<std::size_t>(static_cast<const char*>(zero) - bytes);
        structure.strings.emplace_back(bytes + cursor, stringEnd - cursor);
        cursor = stringEnd + 1;
        if (cursor < end && data[cursor] == 0) {
            structure.next = cursor + 1;
            return structure;
        }
    }
    return std::nullopt;
}

// Byte `offset` of the formatted part, 0 when the part is shorter.
std::uint8_t field(const Structure& structure, std::size_t offset) {
    return offset < structure.formatted.size() ? structure.formatted[offset] : 0;
}

bool isNamedString(const Structure& structure, std::size_t number) {
    return number == field(structure, kManufacturerField) || number == field(structure, kProductField) ||
           number == field(structure, kVersionField);
}

// Where the table ends: at its stated length, or at the end of the data when that comes first.
std::size_t tableEnd(const std::vector<std::uint8_t>& data) {
    const std::size_t tableLength = data[4] | static_cast<std::size_t>(data[5]) << 8;
    return std::min(data.size(), kTableStart + tableLength);
}

// The words of one structure: the enclosure's type, and the maker, product and version of the
// system or, once the system's maker is the placeholder, of the base board.
void addStructureWords(const Structure& structure, WordWriter& words, bool& placeholderMet) {
    if (structure.type == kSystemEnclosure && structure.formatted.size() > kChassisTypeField) {
        words.add(chassisName(structure.formatted[kChassisTypeField]));
    }
    for (std::size_t number = 1; number <= structure.strings.size(); ++number) {
        const std::string_view text = structure.strings[number - 1];
        if (!isNamedString(structure, number)) {
            continue;
        }
        if (structure.type == kSystemInformation && !placeholderMet) {
            if (text == kPlaceholderManufacturer) {
                placeholderMet = true;  // the base board names the machine instead
                return;
            }
            words.add(text);
        } else if (structure.type == kBaseBoard && placeholderMet) {
            words.add(text);
        }
    }
}

}  // namespace

namespace corvane::system {

int readSmbiosText(const std::vector<std::uint8_t>& data, char* buffer, int size) {
    if (buffer == nullptr || size < 1) {
        return -1;
    }
    if (data.size() < kTableStart) {
        return size;
    }
    const std::size_t end = tableEnd(data);
    WordWriter words(buffer, size);
    bool placeholderMet = false;
    std::size_t position = kTableStart;
    while (position < end) {
        const std::optional<Structure> structure = readStructure(data, position, end);
        if (!structure || structure->type == kEndOfTable) {
            break;
        }
        addStructureWords(*structure, words, placeholderMet);
        position = structure->next;
    }
    return words.remaining();
}

}  // namespace corvane::system

int readSmbiosText(char* buffer, int size) {
    if (buffer == nullptr || size < 1) {
        return -1;
    }
    const std::vector<std::uint8_t> data = corvane::platform::smbiosData();
    return data.empty() ? -1 : corvane::system::readSmbiosText(data, buffer, size);
}

std::string getDeviceText() {
    constexpr std::size_t kDeviceTextCapacity = 128;
    std::array<char, kDeviceTextCapacity> buffer{};
    const int left = readSmbiosText(buffer.data(), static_cast<int>(buffer.size()));
    if (left <= 0 || buffer[0] == '\0') {
        return "Desktop";
    }
    return buffer.data();
}
