#pragma once
// The device names that the managers leave out of their lists: inputs that record the machine's
// own output, a line or a digital source rather than a voice, outputs that feed a digital link or
// a display, and virtual devices. A name is left out when it contains one of the words, byte for
// byte; the words are UTF-8 and include the names of these devices on Chinese systems.

#include <string_view>

namespace corvane::adapters {

bool isExcludedCaptureName(std::string_view name);
bool isExcludedPlaybackName(std::string_view name);
// A null name counts as excluded.
bool isExcludedCaptureName(const char* name);
bool isExcludedPlaybackName(const char* name);

}  // namespace corvane::adapters
