#pragma once
// What the three device managers of engine type 1 share beyond the device search of every
// adapter: their failure texts and results.

#include "adapters/shared/device_search.h"
#include "agora/rtc_engine.h"

namespace rtc::agora_devices {

constexpr const char* kNoDeviceManager = "m_ptrDeviceManager == NULL || m_ptrDeviceManager->get() == NULL";
constexpr const char* kNoDeviceManagerForMute = "m_ptrDeviceManager == NULL || *m_ptrDeviceManager == NULL";
constexpr const char* kNoCollection = "m_lpCollection == NULL";

// A device-manager operation whose 0 means success answers this without a vendor manager.
constexpr int kNoVendorManager = -1;
constexpr int kVolumeReadFailed = -1;

using corvane::adapters::copyReadEntry;
using corvane::adapters::copyReadText;
using corvane::adapters::DeviceEntry;
using corvane::adapters::DeviceText;
using corvane::adapters::orEmpty;
using corvane::adapters::readDevice;
using corvane::adapters::selectByIndex;
using corvane::adapters::walkedCount;

}  // namespace rtc::agora_devices
