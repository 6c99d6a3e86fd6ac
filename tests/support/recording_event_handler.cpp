#include "support/recording_event_handler.h"

#include <sstream>
#include <utility>

namespace corvane::test {
namespace {

template <typename... Values>
std::string argsText(const std::pair<const char*, Values>&... fields) {
    std::ostringstream text;
    const char* separator = "";
    ((text << separator << fields.first << '=' << fields.second, separator = ", "), ...);
    return text.str();
}

template <typename Value>
std::pair<const char*, Value> field(const char* name, Value value) {
    return {name, value};
}

const char* orEmpty(const char* text) { return text ? text : ""; }

}  // namespace

std::vector<RecordedEvent> RecordingEventHandler::events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

std::vector<std::string> RecordingEventHandler::names() const {
    std::vector<std::string> names;
    for (const RecordedEvent& event : events()) {
        names.push_back(event.name);
    }
    return names;
}

std::optional<RecordedEvent> RecordingEventHandler::waitFor(std::string_view name,
                                                            std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    std::optional<RecordedEvent> found;
    m_arrived.wait_for(lock, timeout, [&] {
        for (const RecordedEvent& event : m_events) {
            if (event.name == name) {
                found = event;
                return true;
            }
        }
        return false;
    });
    return found;
}

void RecordingEventHandler::clear() {
    std::lock_guard lock(m_mutex);
    m_events.clear();
}

void RecordingEventHandler::record(std::string name, std::string args) {
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back({.name = std::move(name), .args = std::move(args)});
    }
    m_arrived.notify_all();
}

void RecordingEventHandler::onJoinedRoom(unsigned int uid, const char* roomId) {
    record("onJoinedRoom", argsText(field("uid", uid), field("roomId", orEmpty(roomId))));
}

void RecordingEventHandler::onLeaveRoom() { record("onLeaveRoom", ""); }

void RecordingEventHandler::onClientRoleChanged(rtc::CLIENT_ROLE_TYPE oldRole,
                                                rtc::CLIENT_ROLE_TYPE newRole) {
    record("onClientRoleChanged", argsText(field("oldRole", static_cast<int>(oldRole)),
                                           field("newRole", static_cast<int>(newRole))));
}

void RecordingEventHandler::onUserJoined(unsigned int uid) {
    record("onUserJoined", argsText(field("uid", uid)));
}

void RecordingEventHandler::onUserOffline(unsigned int uid) {
    record("onUserOffline", argsText(field("uid", uid)));
}

void RecordingEventHandler::onConnectionStateChanged(rtc::RTC_CONNECTION_STATE_TYPE state,
                                                     const char* reason) {
    record("onConnectionStateChanged",
           argsText(field("state", static_cast<int>(state)), field("reason", orEmpty(reason))));
}

void RecordingEventHandler::onError(rtc::RTC_RET_CODE code, const char* message) {
    record("onError", argsText(field("code", static_cast<int>(code)), field("message", orEmpty(message))));
}

void RecordingEventHandler::onKick(int code) { record("onKick", argsText(field("code", code))); }

void RecordingEventHandler::onEngineChangeNotify() { record("onEngineChangeNotify", ""); }

void RecordingEventHandler::onAudioPublishStateChange(const char* roomId, rtc::STREAM_PUBLISH_STATE oldState,
                                                      rtc::STREAM_PUBLISH_STATE newState, int elapsed) {
    record("onAudioPublishStateChange",
           argsText(field("roomId", orEmpty(roomId)), field("oldState", static_cast<int>(oldState)),
                    field("newState", static_cast<int>(newState)), field("elapsed", elapsed)));
}

void RecordingEventHandler::onVideoPublishStateChange(const char* roomId, rtc::STREAM_PUBLISH_STATE oldState,
                                                      rtc::STREAM_PUBLISH_STATE newState, int elapsed) {
    record("onVideoPublishStateChange",
           argsText(field("roomId", orEmpty(roomId)), field("oldState", static_cast<int>(oldState)),
                    field("newState", static_cast<int>(newState)), field("elapsed", elapsed)));
}

void RecordingEventHandler::onStreamMessage(unsigned int uid, const char* data, unsigned int length) {
    record("onStreamMessage",
           argsText(field("uid", uid), field("data", std::string(data ? data : "", data ? length : 0))));
}

void RecordingEventHandler::onSeiTimestampArrived(unsigned int uid, unsigned long long timestamp) {
    record("onSeiTimestampArrived", argsText(field("uid", uid), field("timestamp", timestamp)));
}

}  // namespace corvane::test
