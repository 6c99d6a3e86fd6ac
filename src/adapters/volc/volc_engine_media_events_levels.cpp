// The active speaker and the audio level reports, of every room.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "adapters/shared/log_thinning.h"
#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_event_texts.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::EveryNth;

// Voice activity not measured counts as none.
unsigned vadOf(int vad) { return static_cast<unsigned>(std::max(vad, 0)); }

constexpr std::uint64_t kActiveSpeakerLinePeriod = 60;
constexpr std::uint64_t kVolumeLinePeriod = 120;
EveryNth g_activeSpeakerLines(kActiveSpeakerLinePeriod);
EveryNth g_remoteVolumeLines(kVolumeLinePeriod);
EveryNth g_localVolumeLines(kVolumeLinePeriod);

}  // namespace

void VolcRtcEngine::onActiveSpeaker(const char* roomId, const char* userId) {
    if (g_activeSpeakerLines.next()) {
        LOG_INFO << "roomid:" << orEmpty(roomId) << " userid:" << orEmpty(userId);
    }
    BaseRtcEngine::onActiveSpeaker(uidFromString(userId));
}

void VolcRtcEngine::onRemoteAudioPropertiesReport(const bytertc::RemoteAudioPropertiesInfo* infos, int count,
                                                  int totalRemoteVolume) {
    if (g_remoteVolumeLines.next()) {
        LOG_INFO << "total_remote_volume:" << totalRemoteVolume;
    }
    // An empty report still counts for the engine base's log thinning.
    if (count < 0 || (infos == nullptr && count > 0)) {
        return;
    }
    std::vector<SpeakerVolume> speakers;
    speakers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const bytertc::RemoteAudioPropertiesInfo& info = infos[i];
        const SpeakerVolume speaker{
            .uid = uidFromString(info.stream_key.user_id),
            .volume = static_cast<std::uint32_t>(info.audio_properties_info.nonlinear_volume),
            .vad = vadOf(info.audio_properties_info.vad),
            .unused = 0};
        reporter().setAudioVolume(orEmpty(info.stream_key.room_id), speaker.uid,
                                  static_cast<std::int32_t>(speaker.volume));
        speakers.push_back(speaker);
    }
    onAudioVolumeIndication(speakers.data(), static_cast<unsigned>(count), totalRemoteVolume);
}

void VolcRtcEngine::onLocalAudioPropertiesReport(const bytertc::LocalAudioPropertiesInfo* infos, int count) {
    if (g_localVolumeLines.next()) {
        LOG_INFO << "audio_properties_info_number:" << count
                 << " audioMuteStatus:" << m_audioMuteStatus.load();
    }
    if (infos == nullptr || count <= 0) {
        return;
    }
    const bytertc::LocalAudioPropertiesInfo* end = infos + count;
    const auto* found = std::find_if(infos, end, [](const bytertc::LocalAudioPropertiesInfo& info) {
        return info.stream_index == bytertc::kStreamIndexMain;
    });
    if (found == end) {
        return;
    }
    const bool silenced = m_audioMuteStatus.load() || m_recordingVolumeAdjusted.load();
    const SpeakerVolume speaker{
        .uid = 0,
        .volume = silenced ? 0u : static_cast<std::uint32_t>(found->audio_properties_info.nonlinear_volume),
        .vad = vadOf(found->audio_properties_info.vad),
        .unused = 0};
    reporter().setAudioVolume(roomId(), 0, static_cast<std::int32_t>(speaker.volume));
    onAudioVolumeIndication(&speaker, 1, 0);
}

}  // namespace rtc
