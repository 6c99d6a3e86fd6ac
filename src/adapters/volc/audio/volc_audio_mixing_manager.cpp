/*
 * Forwards each audio-mixing request to the vendor manager given to the constructor. A null
 * pointer is kept, so every request tests it again, and nothing here deletes the manager.
 */
#include "adapters/volc/audio/volc_audio_mixing_manager.h"

#include "common/log.h"

VolcAudioMixingManager::VolcAudioMixingManager(bytertc::IAudioMixingManager* manager) : m_manager(manager) {
    if (!m_manager) {
        LOG_ERROR << "audio mixing manager is null";
    }
}

VolcAudioMixingManager::~VolcAudioMixingManager() = default;

void VolcAudioMixingManager::startAudioMixing(int mixId, const char* filePath,
                                              const bytertc::AudioMixingConfig& config) {
    LOG_INFO << "mix_id = " << mixId;
    if (m_manager) m_manager->startAudioMixing(mixId, filePath, config);
}
