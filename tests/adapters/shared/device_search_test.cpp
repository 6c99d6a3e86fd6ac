#include "adapters/shared/device_search.h"

#include <gtest/gtest.h>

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

    corvane::adapters::DeviceReader reader() {
        return [this](unsigned index, char* name, char* id) {
            ++reads;
            if (index >= devices.size() || !devices[index].readable) {
                return false;
            }
            std::strcpy(name, devices[index].name.c_str());
            std::strcpy(id, devices[index].id.c_str());
            return true;
        };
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

}  // namespace
