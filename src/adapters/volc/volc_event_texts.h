#pragma once
// Texts that the vendor hands to a callback may be null: they count as the empty text.

#include "adapters/shared/text.h"

namespace rtc {

using corvane::adapters::orEmpty;

}  // namespace rtc
