/*
 * Matches device names against two fixed word lists by plain substring search. The pointer
 * overloads settle null themselves and pass everything else to the view overloads, which share one
 * matching template.
 */
#include "adapters/shared/device_names.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace corvane::adapters {

namespace {

// Tested in this order; "数字音频" stands twice in the capture list, as it always has.
constexpr std::array<std::string_view, 27> kExcludedCaptureWords = {
    "立体声混",
    "Stereo Mix",
    "线路输入",
    "Line In",
    "Line in",
    "数字输入",
    "Digital Input",
    "数字音频",
    "Digital Audio",
    "虚拟",
    "Virtual",
    "e2eSoft VAudio",
    "SPDIF",
    "数字音频",
    "HDMI",
    "CD唱机",
    "CD 唱机",
    "CD Player",
    "CD 音频",
    "CD Audio",
    "CD Digital",
    "S/PDIF",
    "线路",
    "VB-Audio VoiceMeeter",
    "Virtual Audio Cable",
    "vvirtual audio cable",
    "e2eSoftVSC",
};

// Kept apart from the capture list because the two differ: a name such as "HDMI Output" is
// excluded for capture but not for playback.
constexpr std::array<std::string_view, 15> kExcludedPlaybackWords = {
    "数字输出",
    "Digital Output",
    "数字音频",
    "Digital Audio",
    "S/PDIF",
    "SPDIF",
    "Display Audio",
    "e2eSoft VAudio",
    "AUX插座",
    "SPDIF/AC3",
    "线路",
    "VB-Audio VoiceMeeter",
    "Virtual Audio Cable",
    "vvirtual audio cable",
    "e2eSoftVSC",
};

// The array size must equal the number of rows: a spare element would be an empty word, which is
// found in every name and would exclude every device.
template <std::size_t N>
bool containsAny(std::string_view name, const std::array<std::string_view, N>& words) {
    // The search is case-sensitive, which is why "Line In" and "Line in" are separate rows.
    return std::any_of(words.begin(), words.end(),
                       [name](std::string_view word) { return name.find(word) != std::string_view::npos; });
}

}  // namespace

bool isExcludedCaptureName(std::string_view name) { return containsAny(name, kExcludedCaptureWords); }

bool isExcludedPlaybackName(std::string_view name) { return containsAny(name, kExcludedPlaybackWords); }

bool isExcludedCaptureName(const char* name) {
    // Null is tested first because a string_view must not be built from it. The explicit view
    // selects the other overload; passing name itself would call this one again without end.
    return name == nullptr || isExcludedCaptureName(std::string_view(name));
}

bool isExcludedPlaybackName(const char* name) {
    return name == nullptr || isExcludedPlaybackName(std::string_view(name));
}

}  // namespace corvane::adapters
