// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_screen_capture_source_list.h"

#include "adapters/ttt/ttt_engine.h"

namespace rtc {

TTTScreenCaptureSourceList::TTTScreenCaptureSourceList(TTTEngine& engine) : m_engine(engine) {}
TTTScreenCaptureSourceList::~TTTScreenCaptureSourceList() = default;

int TTTScreenCaptureSourceList::getCount() { return 0; }

ScreenCaptureSourceInfo TTTScreenCaptureSourceList::getSourceInfo(int) { return {}; }

void TTTScreenCaptureSourceList::release() {}

}  // namespace rtc
