#pragma once
// rtc::TTTScreenCaptureSourceList: the screens and windows of the adapter's last listing. It keeps
// no entries of its own; they stay with the adapter that made the list, which reuses the list for
// every listing and deletes it with itself.

#include "corvane/screen_capture.h"

namespace rtc {

class TTTEngine;

class TTTScreenCaptureSourceList : public IScreenCaptureSourceList {
  public:
    explicit TTTScreenCaptureSourceList(TTTEngine& engine);
    ~TTTScreenCaptureSourceList() override;
    TTTScreenCaptureSourceList(const TTTScreenCaptureSourceList&) = delete;
    TTTScreenCaptureSourceList& operator=(const TTTScreenCaptureSourceList&) = delete;

    int getCount() override;
    // Out of range: a zeroed record with empty texts.
    ScreenCaptureSourceInfo getSourceInfo(int index) override;
    // Empties the adapter's entries; the list object stays.
    void release() override;

  private:
    TTTEngine& m_engine;
};

}  // namespace rtc
