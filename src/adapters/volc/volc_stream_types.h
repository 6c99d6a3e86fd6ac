#pragma once
// The remote stream type that the application prefers for a user is applied once the user's
// stream is known; a stream that arrives later has it applied again. Alike for the main room and
// the additional rooms of engine type 8.
//
// The re-application runs on a worker that its owner holds, never on the vendor's event thread
// (it asks the vendor room, which may wait for that thread), and it ends before its owner does.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "adapters/volc/volc_remote_video_config.h"
#include "bytertc/rtc_types.h"
#include "common/log_site.h"

namespace rtc {

class RemoteStreamTypeReapply {
  public:
    // The owner's setRemoteVideoStreamType.
    using Apply = std::function<void(unsigned uid, int streamType)>;

    explicit RemoteStreamTypeReapply(Apply apply);
    ~RemoteStreamTypeReapply();  // stops
    RemoteStreamTypeReapply(const RemoteStreamTypeReapply&) = delete;
    RemoteStreamTypeReapply& operator=(const RemoteStreamTypeReapply&) = delete;

    // A stream of `uid` with video arrived: its profiles replace the user's in `config` and, when
    // the application chose a type for the user, that type is queued for re-application. True
    // when one was queued. The lines of the re-application name the caller, the stream-add handler.
    bool streamAdded(VolcRemoteVideoConfig& config, unsigned uid, const bytertc::StreamInfo& stream,
                     corvane::log::Site site = LOG_SITE());
    // Queues one re-application; nothing once stopped.
    void post(unsigned uid, int streamType, corvane::log::Site site = LOG_SITE());
    // Waits for a re-application under way, drops the queued ones and takes no more. The owner calls
    // it before it lets go of what `apply` uses; never from inside `apply`.
    void stop();

  private:
    struct Task {
        unsigned uid;
        int streamType;
    };
    void run(corvane::log::Site site);

    const Apply m_apply;
    std::mutex m_mutex;  // guards the three below
    std::condition_variable m_wake;
    std::deque<Task> m_queue;
    bool m_stopped = false;
    std::thread m_worker;  // started by the first post
};

}  // namespace rtc
