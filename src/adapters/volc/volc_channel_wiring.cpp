// rtc::VolcChannelManager: its wiring to the adapter that made it and to the vendor, the guarded
// use of the vendor room, the adapter and the application's handler, and its identity.
#include <string>

#include "adapters/volc/volc_channel_manager.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

logReport::LogReporter& reporter() { return *logReport::LogReporter::getInstance(); }

}  // namespace

const char* VolcChannelManager::channelId() {
    std::lock_guard lock(m_identityMutex);
    m_channelIdText = m_channelId;
    return m_channelIdText.c_str();
}

std::string VolcChannelManager::channelIdNow() const {
    std::lock_guard lock(m_identityMutex);
    return m_channelId;
}

unsigned VolcChannelManager::uidNow() const {
    std::lock_guard lock(m_identityMutex);
    return m_uid;
}

bool VolcChannelManager::hasEngine() {
    std::lock_guard lock(m_engineMutex);
    return m_rtcVideo != nullptr;
}

bool VolcChannelManager::withOwner(const std::function<void(VolcRtcEngine&)>& call) {
    VolcRtcEngine* owner = nullptr;
    {
        std::lock_guard lock(m_ownerMutex);
        if (m_owner == nullptr) {
            return false;
        }
        owner = m_owner;
        ++m_ownerUsers;
    }
    struct Leave {
        VolcChannelManager& self;
        ~Leave() {
            std::lock_guard lock(self.m_ownerMutex);
            if (--self.m_ownerUsers == 0) {
                self.m_ownerIdle.notify_all();
            }
        }
    } leave{*this};
    call(*owner);
    return true;
}

int VolcChannelManager::withRoom(int failure, const std::function<int(bytertc::IRTCRoom&)>& call) {
    std::lock_guard lock(m_channelMutex);
    return m_channel != nullptr ? call(*m_channel) : failure;
}

void VolcChannelManager::withHandler(const std::function<void(IRTCChannelEventHandler&)>& call) {
    if (!m_handlerGate.enter()) {
        return;
    }
    struct Leave {
        ChannelHandlerGate& gate;
        ~Leave() { gate.leave(); }
    } leave{m_handlerGate};
    if (m_channelEventHandler != nullptr) {
        call(*m_channelEventHandler);
    }
}

void VolcChannelManager::destroyRoom() {
    VolcRoomPtr room;
    {
        std::lock_guard lock(m_channelMutex);
        room = std::move(m_channel);
    }
    if (room != nullptr) {
        room->setRTCRoomEventHandler(nullptr);
        room.reset();
    }
}

void VolcChannelManager::endHeartbeat(const std::string& channelId) {
    if (!channelId.empty()) {
        reporter().removeChannel(channelId);
    }
}

void VolcChannelManager::setInfo(bytertc::IRTCVideo* engine, const char* token, unsigned uid,
                                 const char* channelId) {
    LOG_INFO << "";
    if (engine == nullptr || channelId == nullptr) {
        return;
    }
    {
        std::lock_guard lock(m_identityMutex);
        m_token = token != nullptr ? token : "";
        m_uid = uid;
        m_channelId = channelId;
    }
    if (*channelId == '\0') {
        return;
    }
    {
        std::lock_guard lock(m_engineMutex);
        m_rtcVideo = engine;
    }
    destroyRoom();
    // A refusal is not reported: every room operation then fails for lack of a room.
    VolcRoomPtr room(engine->createRTCRoom(channelId));
    // Before any join, and with no lock of ours held: the vendor takes its own lock of the handler,
    // which its events hold while they call this channel. A room that was never joined reports
    // nothing.
    if (room != nullptr) {
        room->setRTCRoomEventHandler(this);
    }
    std::lock_guard lock(m_channelMutex);
    m_channel = std::move(room);
}

void VolcChannelManager::setConnected(bool connected) { m_connected = connected; }

void VolcChannelManager::ownerGoing() {
    {
        std::unique_lock lock(m_ownerMutex);
        m_owner = nullptr;
        m_ownerIdle.wait(lock, [this] { return m_ownerUsers == 0; });
    }
    {
        std::lock_guard lock(m_engineMutex);
        m_rtcVideo = nullptr;
    }
    destroyRoom();
    endHeartbeat(channelIdNow());
}

}  // namespace rtc
