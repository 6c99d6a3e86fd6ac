#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "diagnostics/system/system_info.h"

namespace {

// Raw SMBIOS data in the registry layout: 4 version bytes, the 32-bit table length, the table.
class Tables {
  public:
    // A structure: its type, the formatted bytes after the 4-byte header, and its strings.
    Tables& add(std::uint8_t type, std::vector<std::uint8_t> fields, std::vector<std::string> strings = {}) {
        m_table.push_back(type);
        m_table.push_back(static_cast<std::uint8_t>(4 + fields.size()));
        m_table.push_back(0x34);  // handle
        m_table.push_back(0x12);
        m_table.insert(m_table.end(), fields.begin(), fields.end());
        for (const std::string& text : strings) {
            m_table.insert(m_table.end(), text.begin(), text.end());
            m_table.push_back(0);
        }
        if (strings.empty()) {
            m_table.push_back(0);
        }
        m_table.push_back(0);
        return *this;
    }
    Tables& raw(std::vector<std::uint8_t> bytes) {
        m_table.insert(m_table.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Tables& end() { return add(127, {}); }

    // The data with the true table length, or with `length` in its place.
    std::vector<std::uint8_t> data(std::optional<std::uint32_t> length = std::nullopt) const {
        const std::uint32_t stated = length.value_or(static_cast<std::uint32_t>(m_table.size()));
        std::vector<std::uint8_t> data = {0, 3, 4, 0};
        for (int shift = 0; shift < 32; shift += 8) {
            data.push_back(static_cast<std::uint8_t>(stated >> shift));
        }
        data.insert(data.end(), m_table.begin(), m_table.end());
        return data;
    }

  private:
    std::vector<std::uint8_t> m_table;
};

struct Result {
    int left;
    std::string text;
};

Result read(const std::vector<std::uint8_t>& data, int size = 128) {
    std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
    const int left = corvane::system::readSmbiosText(data, buffer.data(), size);
    return {left, std::string(buffer.data(), strnlen(buffer.data(), buffer.size()))};
}

Tables typicalMachine() {
    Tables tables;
    tables.add(0, {1, 2}, {"BIOS Vendor", "1.2.3"})
        .add(1, {1, 2, 3, 4}, {"Acme", "Rocket 5", "1.0", "SERIAL"})
        .add(2, {1, 2, 3}, {"BoardCo", "B1", "r2"})
        .add(3, {1, 9}, {"Acme"});
    return tables;
}

TEST(SmbiosText, NamesTheSystemAndItsChassis) {
    const Result result = read(typicalMachine().end().data());
    EXPECT_EQ(result.text, "Acme Rocket 5 1.0 (Notebook) ");
    EXPECT_EQ(result.left, 128 - static_cast<int>(result.text.size()));
}

TEST(SmbiosText, APlaceholderManufacturerGivesWayToTheBaseBoard) {
    Tables tables;
    tables.add(1, {1, 2, 3}, {"System manufacturer", "System Product Name", "System Version"})
        .add(2, {1, 2, 3}, {"ASUSTeK COMPUTER INC.", "PRIME B450M-A", "Rev X.0x"})
        .add(3, {1, 3})
        .end();
    EXPECT_EQ(read(tables.data()).text, "ASUSTeK COMPUTER INC. PRIME B450M-A Rev X.0x (Desktop) ");
}

TEST(SmbiosText, NamesEveryChassisType) {
    const std::pair<std::uint8_t, const char*> cases[] = {
        {2, "(Unknown)"},    {3, "(Desktop)"},  {4, "(Low Profile Desktop)"},
        {5, "(Mini Tower)"}, {6, "(Tower)"},    {7, "(Portable)"},
        {8, "(Laptop)"},     {9, "(Notebook)"}, {10, "(Sub Notebook)"},
        {11, "(Other)"},     {1, "(Other)"},    {0x83, "(Other)"},
    };
    for (const auto& [type, name] : cases) {
        Tables tables;
        tables.add(3, {0, type}).end();
        EXPECT_EQ(read(tables.data()).text, std::string(name) + " ") << int{type};
    }
}

TEST(SmbiosText, StopsWritingOnceAWordDoesNotFit) {
    const Result result = read(typicalMachine().end().data(), 12);
    EXPECT_EQ(result.text, "Acme ");
    EXPECT_LT(result.left, 0);
}

TEST(SmbiosText, StopsAtTheEndOfTable) {
    Tables tables;
    tables.add(3, {0, 3}).end().add(3, {0, 9});
    EXPECT_EQ(read(tables.data()).text, "(Desktop) ");
}

TEST(SmbiosText, RefusesNoBufferAndKeepsTheSizeWithoutATable) {
    char buffer[8] = {};
    EXPECT_EQ(corvane::system::readSmbiosText(typicalMachine().data(), nullptr, 8), -1);
    EXPECT_EQ(corvane::system::readSmbiosText(typicalMachine().data(), buffer, 0), -1);
    EXPECT_EQ(corvane::system::readSmbiosText({0, 3, 4}, buffer, 8), 8);
}

// Every read stays inside the data, whatever the lengths claim: run under AddressSanitizer, each
// copy below is exactly as long as its bytes.
TEST(SmbiosText, ReadsOnlyTheBytesHeld) {
    const std::vector<std::uint8_t> whole = typicalMachine().end().data();
    for (std::size_t size = 0; size <= whole.size(); ++size) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        const Result result = read(cut);
        EXPECT_GE(result.left, 0) << size;
        std::vector<std::uint8_t> lying = cut;
        if (lying.size() >= 8) {
            lying[4] = lying[5] = 0xff;  // a table length beyond the data
        }
        read(lying);
    }
    const std::vector<std::vector<std::uint8_t>> lies = {
        Tables().raw({1, 200, 0, 0, 1, 2, 3}).data(),             // formatted length beyond the table
        Tables().raw({1, 2, 0, 0}).data(),                        // formatted length below the header
        Tables().raw({1, 8, 0, 0, 1, 2, 3, 0, 'A', 'c'}).data(),  // a string without its zero
        Tables().raw({3, 5, 0, 0, 1}).data(),                     // no room for the chassis type
    };
    for (const std::vector<std::uint8_t>& data : lies) {
        EXPECT_EQ(read(data).text, "");
    }
    EXPECT_EQ(read(Tables().add(1, {1, 2, 3}, {"Acme", "Rocket"}).data(20)).text, "Acme Rocket ");
}

// Data cut short inside its own storage, with the rest of the table still lying past its end, reads
// as the same cut over bytes that mean nothing: only the bytes held decide the text.
TEST(SmbiosText, BytesPastTheDataChangeNothing) {
    const std::vector<std::uint8_t> whole = typicalMachine().add(3, {0, 3}).end().data();
    for (std::size_t size = 0; size < whole.size(); ++size) {
        std::vector<std::uint8_t> table = whole;
        table.resize(size);
        std::vector<std::uint8_t> noise = whole;
        std::fill(noise.begin() + static_cast<std::ptrdiff_t>(size), noise.end(), std::uint8_t{0xff});
        noise.resize(size);
        EXPECT_EQ(read(table).text, read(noise).text) << size;
    }
}

TEST(SmbiosText, TheDeviceTextIsNeverEmpty) { EXPECT_FALSE(getDeviceText().empty()); }

}  // namespace
