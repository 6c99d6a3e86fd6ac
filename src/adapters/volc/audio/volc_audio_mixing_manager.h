#pragma once
// Holds the vendor's audio-mixing manager, through which the engine of type 8 plays audio files into
// the local audio. The vendor manager belongs to the vendor engine; the holder only lends it.

#include "bytertc/rtc_video.h"

class VolcAudioMixingManager {
  public:
    // Null is kept too: the holder is still made, says so once, and later requests only log.
    explicit VolcAudioMixingManager(bytertc::IAudioMixingManager* manager);
    ~VolcAudioMixingManager();
    VolcAudioMixingManager(const VolcAudioMixingManager&) = delete;
    VolcAudioMixingManager& operator=(const VolcAudioMixingManager&) = delete;

    // Hands the request to the vendor unchanged, the configuration as the same object; the
    // vendor's answer is not read. The caller's thread.
    void startAudioMixing(int mixId, const char* filePath, const bytertc::AudioMixingConfig& config);

  private:
    bytertc::IAudioMixingManager* m_manager;  // not owned
};
