#pragma once
// The microphone and speaker lists of engine type 7: the vendor's current default device first,
// then every other device that can be read and whose name is not excluded, at most
// kMaxDeviceInfoCount in all. Both managers refresh the list before every listing.

#include "adapters/ttt/ttt_device_managers.h"
#include "common/log_site.h"

namespace rtc::ttt_devices {

// Logged by a manager that has no vendor device manager.
constexpr const char* kNoDeviceManager = "m_ptrDeviceManager == NULL || m_ptrDeviceManager->get() == NULL";
// A device-manager operation whose 0 means success answers this without a vendor manager.
constexpr int kNoVendorManager = -1;
constexpr int kVolumeReadFailed = -1;

using ExcludedName = bool (*)(const char* name);

// Refills `names` and `ids` from `collection` and returns how many entries are valid; entries at
// and above that count keep what they held. Each listed device other than the default is logged.
int refreshDeviceTexts(TTTRtc::IAudioDeviceCollection& collection, ExcludedName excluded, TTTDeviceTexts& names,
                       TTTDeviceTexts& ids, corvane::log::Site site = LOG_SITE());

// getDevice of the two audio managers: a listed entry below `count`, else the collection's own
// numbering (kDefaultDeviceIndex there names the current default).
bool readListedDevice(TTTRtc::IAudioDeviceCollection& collection, int count, const TTTDeviceTexts& names,
                      const TTTDeviceTexts& ids, unsigned index, char* name, char* id);

}  // namespace rtc::ttt_devices
