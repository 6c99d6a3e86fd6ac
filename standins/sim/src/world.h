#pragma once
// What all engines of the process share: the registry of engines, the call log and forced results,
// room presence and records, the devices and the clock mode. Never destroyed, so that engines and
// their threads may use it until the process ends.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sim/control.h"

namespace sim {

struct EngineState;

struct Member {
    std::uint64_t engine = 0;
    UserId user = 0;
    std::weak_ptr<EngineState> state{};
};

struct Forced {
    int result = 0;
    control::Times times = control::Times::Once;
};

class World {
  public:
    // Registers a new engine and puts its media clock in the current mode.
    void addEngine(const std::shared_ptr<EngineState>& engine);
    void removeEngine(std::uint64_t id);
    std::vector<std::shared_ptr<EngineState>> engines();
    std::shared_ptr<EngineState> engine(std::uint64_t id);
    std::uint64_t newEngineId();
    UserId newUserId();
    std::string newCallId();

    std::optional<int> record(std::uint64_t engine, std::string_view call, const std::string& args);
    std::vector<control::Call> calls();
    void force(std::string_view call, Forced forced);
    void failCall(std::size_t nth, int result);
    bool failurePending();

    // Presence. Both return the other members of the room.
    std::vector<Member> enter(std::string_view room, const Member& member);
    std::vector<Member> exit(std::string_view room, std::uint64_t engine);
    std::vector<Member> members(std::string_view room);

    void arrive(std::string_view room, control::Arrival arrival);
    std::vector<control::Arrival> arrivals(std::string_view room);

    std::vector<Device> devices(DeviceKind kind);
    void addDevice(DeviceKind kind, const Device& device);
    bool removeDevice(DeviceKind kind, std::string_view id);

    void setManual(bool manual);
    VideoShape echoShape();
    void setEchoShape(const VideoShape& shape);

    void reset();

  private:
    // The counted failure's result when this call is the one; called under mutex_.
    std::optional<int> countedFailure();

    std::mutex mutex_;
    // Everything below is guarded by mutex_.
    std::uint64_t lastEngine_ = 0;
    UserId lastUser_ = 0;
    std::mt19937_64 random_{std::random_device{}()};
    std::vector<std::weak_ptr<EngineState>> engines_{};
    std::vector<control::Call> calls_{};
    std::map<std::string, Forced, std::less<>> forced_{};
    // The calls still to pass before the counted failure, and its result.
    std::optional<std::size_t> failAfter_{};
    int failResult_ = 0;
    std::map<std::string, std::vector<Member>, std::less<>> members_{};
    std::map<std::string, std::vector<control::Arrival>, std::less<>> arrivals_{};
    std::array<std::vector<Device>, 3> devices_ = defaultDevices();
    bool manual_ = false;
    VideoShape echoShape_{};

    static std::array<std::vector<Device>, 3> defaultDevices();
};

World& world();

}  // namespace sim
