#include "adapters/ttt/ttt_screen_capture_source_list.h"

#include "adapters/ttt/ttt_engine.h"

namespace rtc {

TTTScreenCaptureSourceList::TTTScreenCaptureSourceList(TTTEngine& engine) : m_engine(engine) {}
TTTScreenCaptureSourceList::~TTTScreenCaptureSourceList() = default;

int TTTScreenCaptureSourceList::getCount() { return m_engine.screenSourceCount(); }

ScreenCaptureSourceInfo TTTScreenCaptureSourceList::getSourceInfo(int index) {
    return m_engine.screenSourceInfo(index);
}

void TTTScreenCaptureSourceList::release() { m_engine.clearScreenSources(); }

}  // namespace rtc
