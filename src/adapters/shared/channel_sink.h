#pragma once
// What the channels of every adapter do alike with the event sink of a vendor channel. A channel
// may be released from inside one of its own sink's events, so a sink that its channel lets go of
// is kept until the events running in it have returned; and a join success that arrives after the
// channel has left or been released adds no heartbeat.
//
// Threads: all three are safe from any thread. EventGate::waitUntilIdle and
// RetiredSinks::waitAndClear must not run inside one of the sink's own events.

#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rtc::logReport {
class LogReporter;
}

namespace corvane::adapters {

// Counts the events of one sink that are running now.
class EventGate {
  public:
    // Held through each vendor event.
    class Scope {
      public:
        explicit Scope(EventGate& gate);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        EventGate& m_gate;
    };

    bool busy();
    void waitUntilIdle();

  private:
    std::mutex m_mutex;
    std::condition_variable m_idle;
    int m_running = 0;
};

// Sinks that their channel has let go of. Sink offers bool eventsInProgress() and
// void waitForEvents().
template <typename Sink>
class RetiredSinks {
  public:
    void add(std::unique_ptr<Sink> sink) {
        std::lock_guard lock(m_mutex);
        m_sinks.push_back(std::move(sink));
    }

    // Frees those whose events have all returned; none begins once a sink is off its channel.
    void freeIdle() {
        std::vector<std::unique_ptr<Sink>> idle;
        {
            std::lock_guard lock(m_mutex);
            const auto running = std::partition(m_sinks.begin(), m_sinks.end(),
                                                [](const auto& sink) { return sink->eventsInProgress(); });
            std::move(running, m_sinks.end(), std::back_inserter(idle));
            m_sinks.erase(running, m_sinks.end());
        }
    }

    // Waits for every kept sink's events, then frees them all.
    void waitAndClear() {
        std::vector<std::unique_ptr<Sink>> kept;
        {
            std::lock_guard lock(m_mutex);
            kept = std::move(m_sinks);
        }
        for (const auto& sink : kept) {
            sink->waitForEvents();
        }
    }

    std::size_t size() {
        std::lock_guard lock(m_mutex);
        return m_sinks.size();
    }

  private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Sink>> m_sinks;
};

// The heartbeat registration of one join of a channel: the join success adds it unless the channel
// has left or been released meanwhile, which ends it for good.
class ChannelHeartbeat {
  public:
    void add(rtc::logReport::LogReporter& reporter, const std::string& channelId, const std::string& callId);
    void end(rtc::logReport::LogReporter& reporter, const std::string& channelId);

  private:
    std::mutex m_mutex;  // orders the adding and the removal
    bool m_ended = false;
};

}  // namespace corvane::adapters
