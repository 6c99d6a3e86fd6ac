#pragma once
// A room object: one room of the simulated engine, with its own event handler.

#include <atomic>
#include <memory>
#include <string>

#include "bytertc/rtc_video.h"
#include "core.h"

namespace bytertc::engine {

class Room final : public IRTCRoom {
  public:
    Room(std::shared_ptr<Core> core, std::string id);

    void setRTCRoomEventHandler(IRTCRoomEventHandler* handler) override;
    int joinRoom(const char* token, const UserInfo& user_info, const RTCRoomConfig& config) override;
    int leaveRoom() override;
    void destroy() override;
    const char* getCallId() override;
    int setUserVisibility(bool enable) override;
    int publishStreamAudio(bool publish) override;
    int publishStreamVideo(bool publish) override;
    int publishScreenAudio(bool publish) override;
    int publishScreenVideo(bool publish) override;
    int subscribeStream(const char* user_id, MediaStreamType type) override;
    int unsubscribeStream(const char* user_id, MediaStreamType type) override;
    int pauseAllSubscribedStream(PausedMediaType media) override;
    int resumeAllSubscribedStream(PausedMediaType media) override;
    int setRemoteVideoConfig(const char* user_id, const RemoteVideoConfig& config) override;
    std::int64_t sendRoomBinaryMessage(int size, const std::uint8_t* message) override;
    int startForwardStreamToRooms(const ForwardStreamConfiguration& configuration) override;
    int updateForwardStreamToRooms(const ForwardStreamConfiguration& configuration) override;
    int stopForwardStreamToRooms() override;

  private:
    ~Room() override = default;
    sim::Args roomArgs() const { return sim::Args().set("room", id_); }
    int flag(const char* call, const char* name, bool value);
    int forward(const char* call, const ForwardStreamConfiguration& configuration);

    std::shared_ptr<Core> core_;
    const std::string id_;
    std::shared_ptr<RoomLink> link_;
    std::string callId_;  // what getCallId handed out last; only the owner's thread reads it
    std::atomic<std::int64_t> nextMessage_{1};
};

}  // namespace bytertc::engine
