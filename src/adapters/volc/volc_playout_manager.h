#pragma once
// VolcPlayoutManager: the speakers of engine type 8, over the vendor's audio device manager and its
// playback-device collection, and the application volume, which it sets as the playback volume of
// its adapter's video engine. The engine's device events call deviceAdded, deviceRemoved and
// isInBlacklist on a vendor thread.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "adapters/shared/device_search.h"
#include "adapters/volc/volc_vendor_ptr.h"
#include "bytertc/rtc_video.h"
#include "common/log_site.h"
#include "corvane/devices.h"

class VolcPlayoutManager : public rtc::IPlayoutManager {
  public:
    static constexpr int kMaxListedDevices = 16;  // slots of getAllDeviceInfo's buffers
    static constexpr int kDefaultAppVolume = 100;

    // Search modes of findDeviceId.
    enum class Match { ByName = 0, ById = 1 };

    // `videoEngine` is that of the adapter that owns this manager and outlives it. A null device
    // manager is kept: the manager is still made and answers with its failure values.
    VolcPlayoutManager(bytertc::IAudioDeviceManager* manager, bytertc::IRTCVideo* videoEngine);
    ~VolcPlayoutManager() override;
    VolcPlayoutManager(const VolcPlayoutManager&) = delete;
    VolcPlayoutManager& operator=(const VolcPlayoutManager&) = delete;

    int getVolume() override;
    bool setVolume(unsigned int volume) override;
    int getAppVolume() override;
    bool setAppVolume(unsigned int volume) override;
    int getDeviceCount() override;
    bool getCurDeviceID(char* deviceId) override;
    bool setCurDevice(unsigned int deviceIndex) override;
    bool setCurDeviceID(const char* deviceId) override;
    bool setCurDeviceName(const char* deviceName) override;
    bool getDevice(unsigned int index, char* deviceName, char* deviceId) override;
    int getAllDeviceInfo(char* deviceNames, char* deviceIds) override;
    bool getCurDeviceInfo(char* deviceName, char* deviceId) override;
    int setApplicationVolume(int volume) override;
    int getApplicationVolume(int& volume) override;
    int setApplicationMute(bool mute) override;
    int isApplicationMute(bool& mute) override;
    int setPlaybackDeviceMute(bool mute) override;

    // ---- for the engine's device events and internal use ----
    // Enumerates again and rebuilds the list; its length.
    int updateDeviceInfo();
    // The current device's id as the vendor wrote it.
    bool getCurDeviceIdInternal(corvane::adapters::DeviceText& deviceId);
    bool setCurDeviceIdInternal(const char* deviceId);
    void followSystem(bool follow);
    // The first listed device that matches `text`, its id copied into the 512-byte `deviceId`; false
    // also when that device's id is known only in part, as then it cannot be selected.
    bool findDeviceId(Match mode, const char* text, char* deviceId);
    bool isInBlacklist(const char* deviceId);
    bool deviceAdded(const char* deviceId);
    bool deviceRemoved(const char* deviceId);
    // The listed name of a device id; empty when it is not listed.
    std::string getDeviceNameById(const char* deviceId);

  private:
    // getCurDeviceID into a buffer as the vendor wrote it, for the comparisons, which need the whole
    // id; it writes the lines of the public one.
    bool getCurDeviceID(corvane::adapters::DeviceText& deviceId);
    // Rebuilds the list when an earlier enumeration gave no collection; whether there is one now.
    bool ensureCollection();
    // The id of the first listed device that matches `text`.
    std::optional<corvane::adapters::DeviceText> findListed(Match mode, const char* text);
    // The steps that every device event begins with: the answer when they decide it.
    std::optional<bool> beginDeviceEvent(corvane::log::Site site = LOG_SITE());
    // Sets the playback volume of the adapter's video engine.
    void applyPlaybackVolume(int volume);

    std::recursive_mutex m_mutex;  // guards all below: the device events come on a vendor thread
    bytertc::IAudioDeviceManager* m_deviceManager;  // the vendor engine's
    bytertc::IRTCVideo* m_videoEngine;              // the owning adapter's
    rtc::VolcPtr<bytertc::IAudioDeviceCollection> m_lpCollection;
    // Entry 0 the system default when one is flagged; the records as the vendor wrote them.
    std::vector<bytertc::AudioDeviceInfo> m_devices;
    int m_appVolume = kDefaultAppVolume;
    bool m_appMuted = false;
    bool m_followSystem = true;  // the vendor follows the system's default device
};
