#pragma once
// What the microphone and the speaker managers of engine type 7 do alike, each on its own side of
// the vendor's audio device manager: holding that manager with its collection (both or neither),
// the list of devices (the vendor's current default first, then every other device that can be
// read and whose name is not excluded, at most kMaxDeviceInfoCount in all, refreshed before every
// listing), reading, selecting and naming the current device.
//
// Threads: none of its own, and no lock; a manager is called from one thread at a time.

#include <array>
#include <string_view>

#include "adapters/shared/device_text.h"
#include "common/log_site.h"
#include "corvane/devices.h"
#include "ttt/ttt_engine.h"

namespace rtc::ttt_devices {

// Logged by a manager that has no vendor device manager.
constexpr const char* kNoDeviceManager = "m_ptrDeviceManager == NULL || m_ptrDeviceManager->get() == NULL";
// A device-manager operation whose 0 means success answers this without a vendor manager.
constexpr int kNoVendorManager = -1;

// Answers a vendor volume read: the volume, or -1 with `failure` logged at INFO.
int readVolume(int result, int volume, const char* failure, corvane::log::Site site = LOG_SITE());

// The cached names or ids of the listed devices.
using DeviceTexts = std::array<std::array<char, kDeviceTextSize>, kMaxDeviceInfoCount>;

class AudioDevices {
  public:
    // One side of the vendor's audio device manager.
    struct Side {
        TTTRtc::IAudioDeviceCollection* (TTTRtc::IAudioDeviceManager::*enumerate)();
        int (TTTRtc::IAudioDeviceManager::*current)(char* deviceId);
        int (TTTRtc::IAudioDeviceManager::*select)(const char* deviceId);
        bool (*excluded)(std::string_view name);
        const char* nameLabel;  // before the text in setCurDeviceName's line
    };

    AudioDevices(TTTRtc::IRtcEngine* engine, const Side& side);
    ~AudioDevices();
    AudioDevices(const AudioDevices&) = delete;
    AudioDevices& operator=(const AudioDevices&) = delete;

    explicit operator bool() const { return static_cast<bool>(m_manager); }
    TTTRtc::IAudioDeviceManager* operator->() const { return m_manager.get(); }
    TTTRtc::IAudioDeviceCollection* collection() const { return m_collection; }

    // Refills the list from the collection; the number of valid entries. Entries at and above it
    // keep what they held. Each listed device but the default is logged for `site`, the manager's
    // own refresh.
    int refresh(corvane::log::Site site = LOG_SITE());
    // Entry `index` of a list of `count` that the caller has just refreshed, else the collection's
    // own numbering (kDefaultDeviceIndex there names the current default), as the vendor wrote it.
    bool device(unsigned index, int count, corvane::adapters::DeviceEntry& entry);
    // Entry `index` as the last refresh left it.
    corvane::adapters::DeviceEntry entry(unsigned index) const;
    // The vendor's current device, as it wrote it; its answer, 0 for success.
    int vendorCurrentId(corvane::adapters::DeviceText& id);
    // Selects entry `index` of a list of `count` that the caller has just refreshed; never one whose
    // id is known only in part.
    bool selectIndex(unsigned index, int count);
    // The first of `count` freshly listed devices whose name contains `name`; logs the vendor's
    // answer, -1 for none.
    bool selectName(const char* name, int count, corvane::log::Site site = LOG_SITE());

  private:
    TTTRtc::AutoPtr<TTTRtc::IAudioDeviceManager> m_manager;
    TTTRtc::IAudioDeviceCollection* m_collection = nullptr;  // released through its own release
    Side m_side;
    DeviceTexts m_names{};
    DeviceTexts m_ids{};
    int m_count = 0;  // valid entries since the last refresh
};

}  // namespace rtc::ttt_devices
