#pragma once
// The image file that the vendor engine writes for a snapshot, read whole for the inspection queue.

#include <memory>

#include "base/content_inspect.h"

namespace rtc {

// The file's bytes; null when it cannot be opened or read, or holds no byte (an empty upload would
// reach the inspection service otherwise). The file stays where it is.
std::shared_ptr<ByteArrayParam> readSnapshotFile(const char* path);

}  // namespace rtc
