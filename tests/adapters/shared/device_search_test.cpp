#include "adapters/shared/device_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

using corvane::adapters::findDeviceIdByName;
using corvane::adapters::selectDeviceByName;

struct Listed {
    std::string name;
    std::string id;
    bool readable = true;
};

// A device list as a manager reads it, counting the reads.
struct FakeList {
    std::vector<Listed> devices;
    int reads = 0;

    // Writes each text as an engine does: ended when shorter than the buffer, else filling it.
    corvane::adapters::DeviceReader reader() {
        return [this](unsigned index, corvane::adapters::DeviceEntry& entry) {
            ++reads;
            if (index >= devices.size() || !devices[index].readable) {
                return false;
            }
            write(devices[index].name, entry.name);
            write(devices[index].id, entry.id);
            return true;
        };
    }
    static void write(const std::string& text, corvane::adapters::DeviceText& buffer) {
        const std::size_t count = std::min(text.size(), buffer.size());
        std::memcpy(buffer.data(), text.data(), count);
        if (count < buffer.size()) buffer[count] = '\0';
    }
    int count() const { return static_cast<int>(devices.size()); }
};

FakeList speakers() {
    return FakeList{.devices = {{"Realtek Speakers", "r"}, {"USB Audio", "u1"}, {"USB Headset", "u2"}}};
}

TEST(DeviceSearch, FindsTheFirstDeviceWhoseNameContainsTheText) {
    struct Case {
        const char* text;
        std::optional<std::string> id;
    };
    const Case cases[] = {
        {"USB", "u1"},          // first of two matches
        {"Headset", "u2"},      // anywhere in the name
        {"usb", std::nullopt},  // byte for byte, case included
        {"Bluetooth", std::nullopt},
        {"", "r"},
        {nullptr, "r"},  // a missing text is an empty one
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text != nullptr ? row.text : "(null)");
        auto list = speakers();
        EXPECT_EQ(findDeviceIdByName(list.count(), row.text, list.reader()), row.id);
    }
}

TEST(DeviceSearch, SkipsUnreadableDevicesAndNeverLooksBeyondSixteen) {
    FakeList list;
    for (int i = 0; i < 20; ++i) {
        list.devices.push_back({"Speaker " + std::to_string(i), "id" + std::to_string(i)});
    }
    list.devices[1].readable = false;
    list.devices[1].name = "Wanted";
    list.devices[17].name = "Wanted";
    EXPECT_EQ(findDeviceIdByName(list.count(), "Wanted", list.reader()), std::nullopt);
    EXPECT_EQ(list.reads, corvane::adapters::kMaxSearchedDevices);
    EXPECT_EQ(findDeviceIdByName(list.count(), "Speaker 15", list.reader()), "id15");
}

TEST(DeviceSearch, SelectsTheFoundDeviceAndLogsTheResultUnderTheCallersName) {
    corvane::test::LogCapture capture;
    auto list = speakers();
    std::vector<std::string> selected;
    auto select = [&](const char* id) {
        selected.emplace_back(id);
        return selected.size() == 1 ? 0 : -2;
    };
    EXPECT_TRUE(selectDeviceByName("CurPlayoutName", "USB", list.count(), list.reader(), select));
    EXPECT_FALSE(selectDeviceByName("CurPlayoutName", "Headset", list.count(), list.reader(), select));
    EXPECT_FALSE(selectDeviceByName("CurPlayoutName", "none", list.count(), list.reader(), select));
    EXPECT_EQ(selected, (std::vector<std::string>{"u1", "u2"}));

    std::vector<corvane::test::LogLine> lines;
    for (const auto& line : corvane::test::LogCapture::lines()) {
        if (line.message.starts_with("CurPlayoutName")) {
            lines.push_back(line);
        }
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].method.ends_with("_Test::TestBody")) << lines[0].method;
    EXPECT_EQ(lines[0].message, "CurPlayoutNameUSBresult0");
    EXPECT_EQ(lines[1].message, "CurPlayoutNameHeadsetresult-2");
    EXPECT_EQ(lines[2].message, "CurPlayoutNamenoneresult-1");
}

// A device whose name and id filled the engine's buffers, then a twin whose id is what a copy of
// the long id cut to an ended text reads.
FakeList longAndTwin() {
    const std::size_t longer = corvane::adapters::kDeviceTextBytes + 8;
    return FakeList{.devices = {{std::string(longer, 'n'), std::string(longer, 'd')},
                                {"Twin", std::string(corvane::adapters::kDeviceTextBytes - 1, 'd')},
                                {"Other", "o"}}};
}

TEST(DeviceSearch, AnIdThatFilledItsBufferNamesNoDeviceAndSoNeitherSelectsNorFindsTheTwinItsCutCopyNames) {
    using corvane::adapters::DeviceText;
    auto list = longAndTwin();
    const std::string twin = list.devices[1].id;
    std::vector<std::string> selected;
    auto select = [&](const char* id) {
        selected.emplace_back(id);
        return 0;
    };
    EXPECT_FALSE(corvane::adapters::selectByIndex(0, list.reader(), select));
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(corvane::adapters::selectByIndex(1, list.reader(), select));
    EXPECT_EQ(selected, (std::vector<std::string>{twin}));

    // The long device is the first whose name holds the text: it is the one, and it cannot be selected.
    EXPECT_EQ(findDeviceIdByName(list.count(), "nnnn", list.reader()), std::nullopt);
    const auto found = corvane::adapters::findDeviceById(list.count(), twin, list.reader());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(corvane::adapters::engineText(found->name), "Twin");

    DeviceText name{};
    DeviceText id{};
    name.fill('x');
    DeviceText current{};
    current.fill('d');  // the engine's current id filled the buffer
    EXPECT_FALSE(corvane::adapters::describeCurrentDevice(current, list.count(), list.reader(), name.data(),
                                                          id.data(), {.name = "name:", .id = " id:"}));
    EXPECT_EQ(name.front(), 'x');

    corvane::adapters::DeviceEntry entry;
    ASSERT_TRUE(list.reader()(0, entry));
    name.fill('x');
    id.fill('x');
    corvane::adapters::copyDeviceEntry(entry, name.data(), id.data());
    EXPECT_EQ(std::string(name.data()), std::string(corvane::adapters::kDeviceTextBytes - 1, 'n'));
    EXPECT_EQ(std::string(id.data()), twin);
}

}  // namespace
