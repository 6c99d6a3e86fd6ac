#pragma once
// The one request of an engine for the time service's clock. It runs on a worker of the engine's
// pool and aligns a TimeSync with the reply, unless the application has set the time itself. It is
// cancelled when it is destroyed, so that the pool it runs on is not held up by it: an owner declares
// it after the pool, so that it goes first.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/log_site.h"

namespace rtc {

class ThreadPool;
class TimeSync;

// The service's time `serverMs` carried forward by half the round trip from `startMs` to `nowMs`. A
// local clock that stepped back meanwhile counts as no delay.
std::int64_t alignedServerTime(std::int64_t serverMs, std::int64_t startMs, std::int64_t nowMs) noexcept;

// The "timestamp" of a reply {"status": true, "data": {"timestamp": ...}}; nothing for another reply.
std::optional<std::int64_t> serverTimeOf(const std::string& body);

class ServerTimeRequest {
  public:
    // Milliseconds since 1970 UTC by default; tests give their own clock.
    using Clock = std::function<std::int64_t()>;

    explicit ServerTimeRequest(std::shared_ptr<TimeSync> sync, Clock clock = {});
    ~ServerTimeRequest();  // cancels
    ServerTimeRequest(const ServerTimeRequest&) = delete;
    ServerTimeRequest& operator=(const ServerTimeRequest&) = delete;

    // Queues the request on `pool` and returns at once. With `hostHeader` the request names the
    // service's host alone in its "Host" header. Lines are written with `site`.
    void getServerTimestamp(ThreadPool& pool, bool hostHeader, corvane::log::Site site);
    // Ends a request in flight and drops its reply; one not yet started never goes out. Any thread.
    void cancel() noexcept;

    struct State;

  private:
    std::shared_ptr<State> m_state;
};

}  // namespace rtc
