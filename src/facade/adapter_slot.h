#pragma once
// The facade's one engine adapter. The slot owns it; the application's calls and the adapters' own
// threads read it without a lock.

#include <atomic>
#include <memory>

#include "corvane/engine.h"

namespace corvane::facade {

class AdapterSlot {
  public:
    AdapterSlot() = default;
    ~AdapterSlot() { reset(nullptr); }
    AdapterSlot(const AdapterSlot&) = delete;
    AdapterSlot& operator=(const AdapterSlot&) = delete;

    rtc::IRTCEngine* get() const noexcept { return m_adapter.load(std::memory_order_acquire); }

    // Installs `adapter` and deletes the one it replaces. Readers see the new adapter (or null)
    // before the old one is deleted.
    void reset(std::unique_ptr<rtc::IRTCEngine> adapter) noexcept {
        delete m_adapter.exchange(adapter.release(), std::memory_order_acq_rel);
    }

  private:
    std::atomic<rtc::IRTCEngine*> m_adapter{nullptr};
};

}  // namespace corvane::facade
