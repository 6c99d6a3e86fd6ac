// Audio settings: the recorded-audio frame format, loopback recording, volume reports, signal
// volumes, the sync source, the last-mile probe and the microphone's automatic control.
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/recorded_frame_size.h"
#include "common/log.h"

namespace rtc {

namespace {

constexpr int kRecordedFrameMode = 2;  // the application may change the recorded samples
constexpr int kVolumeSmoothing = 3;
constexpr bool kReportVoiceActivity = true;

}  // namespace

void AgoraRtcEngine::setAudioRecordedParam(unsigned int sampleRate, unsigned int nChannel,
                                           int nIntervalTime) {
    const unsigned samples = corvane::adapters::recordedSamplesPerCall(sampleRate, nChannel, nIntervalTime);
    const int result = m_agoraEngine ? m_agoraEngine->setRecordingAudioFrameParameters(
                                           static_cast<int>(sampleRate), static_cast<int>(nChannel),
                                           kRecordedFrameMode, static_cast<int>(samples))
                                     : -1;
    LOG_INFO << "sample:" << sampleRate << ", channel:" << nChannel << ",samplePerCall:" << samples
             << "ret: " << result;
}

int AgoraRtcEngine::setAudioEncoderConfiguration(int audioBitrate, int processMode) {
    LOG_INFO << "audioBitrate=" << audioBitrate << ", processmode=" << processMode;
    return 0;
}

void AgoraRtcEngine::enableAudioDump(bool enable) { LOG_INFO << " enableAudioDump enable: " << enable; }

int AgoraRtcEngine::enableLastmileTest() { return m_agoraEngine ? m_agoraEngine->enableLastmileTest() : -1; }

int AgoraRtcEngine::disableLastmileTest() {
    return m_agoraEngine ? m_agoraEngine->disableLastmileTest() : -1;
}

int AgoraRtcEngine::enableLoopbackRecording(bool enabled, const char* deviceName) {
    LOG_INFO << "enabled = " << enabled << ", deviceName: " << (deviceName ? deviceName : "");
    return m_agoraEngine ? m_agoraEngine->enableLoopbackRecording(enabled, deviceName) : -1;
}

bool AgoraRtcEngine::enableAudioVolumeIndication(int interval) {
    return m_agoraEngine != nullptr &&
           m_agoraEngine->enableAudioVolumeIndication(interval, kVolumeSmoothing, kReportVoiceActivity) == 0;
}

int AgoraRtcEngine::setAVSyncSource(unsigned int userId) {
    const std::string room = roomId();
    LOG_INFO << "setAVSyncSource channelId:" << room << ",UserId:" << userId;
    return m_agoraEngine ? m_agoraEngine->setAVSyncSource(room.c_str(), userId) : -1;
}

int AgoraRtcEngine::adjustRecordingSignalVolume(int volume) {
    LOG_INFO << "volume: " << volume;
    return m_agoraEngine ? m_agoraEngine->adjustRecordingSignalVolume(volume) : -1;
}

int AgoraRtcEngine::adjustPlaybackSignalVolume(int volume) {
    return m_agoraEngine ? m_agoraEngine->adjustPlaybackSignalVolume(volume) : -1;
}

int AgoraRtcEngine::disableAutoControlMicrophone() {
    LOG_INFO << "disableAutoControlMicrophone";
    setConfig("{\"che.audio.enable.agc\":false}");
    setConfig("{\"che.audio.current.recording.boostMode\":-1}");
    return setConfig("{\"che.audio.specify.codec\":\"NVWA\"}");
}

}  // namespace rtc
