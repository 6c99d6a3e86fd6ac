#include "adapters/ttt/ttt_events_fixture.h"

#include <utility>

namespace corvane::test {

namespace {

std::string text(const char* value) { return value != nullptr ? value : "(null)"; }

}  // namespace

std::vector<std::string> TTTEventRecorder::texts() const {
    std::lock_guard lock(m_mutex);
    return m_texts;
}

void TTTEventRecorder::clear() {
    std::lock_guard lock(m_mutex);
    m_texts.clear();
}

void TTTEventRecorder::onErrorDo(std::function<void()> action) {
    std::lock_guard lock(m_mutex);
    m_onError = std::move(action);
}

void TTTEventRecorder::add(std::string text) {
    std::lock_guard lock(m_mutex);
    m_texts.push_back(std::move(text));
}

void TTTEventRecorder::onJoinedRoom(unsigned int uid, const char* roomId) {
    add("onJoinedRoom " + std::to_string(uid) + " " + text(roomId));
}
void TTTEventRecorder::onLeaveRoom() { add("onLeaveRoom"); }
void TTTEventRecorder::onClientRoleChanged(rtc::CLIENT_ROLE_TYPE oldRole, rtc::CLIENT_ROLE_TYPE newRole) {
    add("onClientRoleChanged " + std::to_string(oldRole) + " " + std::to_string(newRole));
}
void TTTEventRecorder::onUserJoined(unsigned int uid) { add("onUserJoined " + std::to_string(uid)); }
void TTTEventRecorder::onUserOffline(unsigned int uid) { add("onUserOffline " + std::to_string(uid)); }
void TTTEventRecorder::onConnectionStateChanged(rtc::RTC_CONNECTION_STATE_TYPE state, const char* reason) {
    add("onConnectionStateChanged " + std::to_string(state) + " '" + text(reason) + "'");
}
void TTTEventRecorder::onError(rtc::RTC_RET_CODE code, const char* message) {
    std::function<void()> action;
    {
        std::lock_guard lock(m_mutex);
        action = m_onError;
    }
    if (action) {
        action();
    }
    add("onError " + std::to_string(code) + " '" + text(message) + "'");
}
void TTTEventRecorder::onDeviceError(int deviceKind, const char* deviceName, int errorCode,
                                     const char* deviceId) {
    add("onDeviceError " + std::to_string(deviceKind) + " " + text(deviceName) + " " +
        std::to_string(errorCode) + " " + text(deviceId));
}
void TTTEventRecorder::onEngineChangeNotify() { add("onEngineChangeNotify"); }
void TTTEventRecorder::onKick(int code) { add("onKick " + std::to_string(code)); }
void TTTEventRecorder::onFirstLocalVideoFrame(int width, int height) {
    add("onFirstLocalVideoFrame " + std::to_string(width) + "x" + std::to_string(height));
}
void TTTEventRecorder::onFirstLocalAudioFrame() { add("onFirstLocalAudioFrame"); }
void TTTEventRecorder::onFirstRemoteVideoFrame(unsigned int uid, int width, int height) {
    add("onFirstRemoteVideoFrame " + std::to_string(uid) + " " + std::to_string(width) + "x" +
        std::to_string(height));
}
void TTTEventRecorder::onFirstRemoteAudioFrame(unsigned int uid) {
    add("onFirstRemoteAudioFrame " + std::to_string(uid));
}
void TTTEventRecorder::onUserMuteVideo(unsigned int uid, bool muted) {
    add("onUserMuteVideo " + std::to_string(uid) + " " + std::to_string(muted));
}
void TTTEventRecorder::onUserMuteAudio(unsigned int uid, bool muted) {
    add("onUserMuteAudio " + std::to_string(uid) + " " + std::to_string(muted));
}
void TTTEventRecorder::onUserEnableVideo(unsigned int uid, bool enabled) {
    add("onUserEnableVideo " + std::to_string(uid) + " " + std::to_string(enabled));
}
void TTTEventRecorder::onAudioVolume(unsigned int uid, unsigned int volume) {
    add("onAudioVolume " + std::to_string(uid) + " " + std::to_string(volume));
}
void TTTEventRecorder::onAudioVolume(unsigned int uid, unsigned int volume, int voiceActivity) {
    add("onAudioVolume " + std::to_string(uid) + " " + std::to_string(volume) + " " +
        std::to_string(voiceActivity));
}
void TTTEventRecorder::onAudioDeviceVolumeChanged(unsigned char deviceType, int volume, bool muted) {
    add("onAudioDeviceVolumeChanged " + std::to_string(deviceType) + " " + std::to_string(volume) + " " +
        std::to_string(muted));
}
void TTTEventRecorder::onLocalAudioStateChanged(rtc::RTC_LOCAL_AUDIO_STREAM_STATE state,
                                                rtc::RTC_LOCAL_AUDIO_STREAM_ERROR error) {
    add("onLocalAudioStateChanged " + std::to_string(state) + " " + std::to_string(error));
}
void TTTEventRecorder::onVideoBufferingStateChanged(unsigned int uid, rtc::VIDEO_BUFFERING_STATE state,
                                                    long long timestampMs) {
    add("onVideoBufferingStateChanged " + std::to_string(uid) + " " + std::to_string(state) + " " +
        std::to_string(timestampMs));
}
void TTTEventRecorder::onAudioPublishStateChange(const char* roomId, rtc::STREAM_PUBLISH_STATE oldState,
                                                 rtc::STREAM_PUBLISH_STATE newState, int elapsed) {
    add("onAudioPublishStateChange " + text(roomId) + " " + std::to_string(oldState) + " " +
        std::to_string(newState) + " " + std::to_string(elapsed));
}
void TTTEventRecorder::onVideoSubscribeStateChange(const char* roomId, unsigned int uid,
                                                   rtc::STREAM_SUBSCRIBE_STATE oldState,
                                                   rtc::STREAM_SUBSCRIBE_STATE newState, int elapsed) {
    add("onVideoSubscribeStateChange " + text(roomId) + " " + std::to_string(uid) + " " +
        std::to_string(oldState) + " " + std::to_string(newState) + " " + std::to_string(elapsed));
}
void TTTEventRecorder::onStreamMessage(unsigned int uid, const char* data, unsigned int length) {
    add("onStreamMessage " + std::to_string(uid) + " " + std::string(data, length));
}
void TTTEventRecorder::onRTCMessage(unsigned int uid, const char* data, unsigned long long timeMs) {
    add("onRTCMessage " + std::to_string(uid) + " " + text(data) + " " + std::to_string(timeMs));
}
void TTTEventRecorder::onRTCStats(const rtc::RTCStats& stats) {
    add("onRTCStats users=" + std::to_string(stats.userCount) +
        " lastmile=" + std::to_string(stats.lastmileDelay) +
        " rxAudio=" + std::to_string(stats.rxAudioKBitRate) + " cpu=" + std::to_string(stats.cpuAppUsage));
}
void TTTEventRecorder::onLocalVideoStats(rtc::LocalVideoStats s) {
    add("onLocalVideoStats " + std::to_string(s.sentBitrate) + " " + std::to_string(s.sentFrameRate) + " " +
        std::to_string(s.videoEncodeFps) + " " + std::to_string(s.videoTargetBps) + " " +
        std::to_string(s.videoTargetFps) + " " + std::to_string(s.frameWidth) + " " +
        std::to_string(s.frameHeight) + " " + std::to_string(s.captureFrameRate) + " " +
        std::to_string(s.engineValue) + " " + std::to_string(s.reserved) + " " + std::to_string(s.vRtt));
}
void TTTEventRecorder::onLocalAudioStats(rtc::LocalAudioStats s) {
    add("onLocalAudioStats samples=" + std::to_string(s.capturedSamples) +
        " kbps=" + std::to_string(s.sentBitrateKbps) + " rtt=" + std::to_string(s.rttMs) +
        " fps=" + std::to_string(s.encoderOutputFps) + " loss=" + std::to_string(s.audioLossRate));
}
void TTTEventRecorder::onRemoteVideoStats(rtc::RemoteVideoStats s) {
    add("onRemoteVideoStats " + std::to_string(s.uid) + " " + std::to_string(s.width) + "x" +
        std::to_string(s.height) + " kbps=" + std::to_string(s.bitrateKbps) +
        " fps=" + std::to_string(s.frameRate) + " decFps=" + std::to_string(s.videoDecFps) +
        " loss=" + std::to_string(s.packetLossRate));
}
void TTTEventRecorder::onRemoteAudioStats(rtc::RemoteAudioStats s) {
    add("onRemoteAudioStats " + std::to_string(s.uid) + " kbps=" + std::to_string(s.receivedBitrateKbps) +
        " rtt=" + std::to_string(s.rttMs) + " decFps=" + std::to_string(s.decodeFps) +
        " decExtra=" + std::to_string(s.decodeExtra));
}
void TTTEventRecorder::onNetworkQuality(unsigned int uid, int txQuality, int rxQuality) {
    add("onNetworkQuality " + std::to_string(uid) + " " + std::to_string(txQuality) + " " +
        std::to_string(rxQuality));
}

std::uint64_t newestSimEngine() {
    const std::vector<sim::control::EngineInfo> engines = sim::control::engines();
    return engines.empty() ? 0 : engines.back().id;
}

void raiseEvent(std::string kind, sim::Args args, sim::UserId user, std::vector<std::uint8_t> bytes) {
    const std::uint64_t engine = newestSimEngine();
    ASSERT_TRUE(sim::control::raise(
        engine,
        sim::Event{
            .kind = std::move(kind), .user = user, .args = std::move(args), .bytes = std::move(bytes)}));
    sim::control::settle(engine);
}

void TTTEvents::SetUp() {
    TTTTest::SetUp();
    initEngine();
    // What the initialisation itself raised is not the tests' concern.
    sim::control::settle(newestSimEngine());
    m_engine->registerEventHandler(&m_seen);
}

void TTTEvents::TearDown() {
    m_engine->registerEventHandler(nullptr);
    TTTTest::TearDown();
}

std::vector<std::string> TTTEvents::sinkMessagesOf(const std::string& event) {
    std::vector<std::string> messages;
    for (const LogLine& line : LogCapture::linesOf("rtc::CTTTEngineEventHandler::" + event)) {
        messages.push_back(line.level + " " + line.message);
    }
    return messages;
}

}  // namespace corvane::test
