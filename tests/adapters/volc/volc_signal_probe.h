#pragma once
// Connects to the eight channel signals of a type-8 adapter and records each emission as
// "signal(arg, ...)", the way a channel would receive it.

#include <mutex>
#include <string>
#include <vector>

#include "adapters/volc/volc_rtc_engine.h"
#include "common/signal.h"

namespace corvane::test {

class VolcSignalProbe : public SlotHolder {
  public:
    explicit VolcSignalProbe(rtc::VolcRtcEngine& engine) {
        engine.sigFirstRemoteVideoFrame.connect(this, &VolcSignalProbe::firstVideo);
        engine.sigFirstRemoteAudioFrame.connect(this, &VolcSignalProbe::firstAudio);
        engine.sigRemoteAudioStateChanged.connect(this, &VolcSignalProbe::audioState);
        engine.sigRemoteVideoStateChanged.connect(this, &VolcSignalProbe::videoState);
        engine.sigConnectionStateChanged.connect(this, &VolcSignalProbe::connection);
        engine.sigVideoSizeChanged.connect(this, &VolcSignalProbe::videoSize);
        engine.sigSysStats.connect(this, &VolcSignalProbe::sysStats);
        engine.sigSEIMessageReceived.connect(this, &VolcSignalProbe::sei);
    }
    ~VolcSignalProbe() override { disconnectAll(); }

    std::vector<std::string> emitted() const {
        std::lock_guard lock(m_mutex);
        return m_emitted;
    }
    // The emissions of one signal, by the name this probe gives it.
    std::vector<std::string> only(const std::string& name) const {
        std::vector<std::string> found;
        for (const std::string& text : emitted()) {
            if (text.rfind(name + "(", 0) == 0) {
                found.push_back(text);
            }
        }
        return found;
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_emitted.clear();
    }

    void firstVideo(std::string room, unsigned uid, int width, int height, int elapsed) {
        add("firstVideo(" + room + ", " + join(uid, width, height, elapsed) + ")");
    }
    void firstAudio(std::string room, unsigned uid, int elapsed) {
        add("firstAudio(" + room + ", " + join(uid, elapsed) + ")");
    }
    void audioState(std::string room, unsigned uid, int state, int reason, int elapsed) {
        add("audioState(" + room + ", " + join(uid, state, reason, elapsed) + ")");
    }
    void videoState(std::string room, unsigned uid, int state, int reason, int elapsed) {
        add("videoState(" + room + ", " + join(uid, state, reason, elapsed) + ")");
    }
    void connection(int state, int reason) { add("connection(" + join(state, reason) + ")"); }
    void videoSize(std::string room, unsigned uid, int width, int height, int rotation) {
        add("videoSize(" + room + ", " + join(uid, width, height, rotation) + ")");
    }
    void sysStats(bytertc::SysStats) { add("sysStats()"); }
    void sei(std::string room, unsigned uid, std::string message) {
        add("sei(" + room + ", " + join(uid, message.size()) + ")");
    }

  private:
    template <typename... Values>
    static std::string join(const Values&... values) {
        std::string text;
        ((text += (text.empty() ? "" : ", ") + std::to_string(values)), ...);
        return text;
    }
    void add(std::string text) {
        std::lock_guard lock(m_mutex);
        m_emitted.push_back(std::move(text));
    }

    mutable std::mutex m_mutex;  // guards m_emitted
    std::vector<std::string> m_emitted;
};

}  // namespace corvane::test
