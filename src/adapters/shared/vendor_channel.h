#pragma once
// The vendor side of an additional channel, alike in the adapters whose vendor makes one channel
// object per room: the adapter that made the channel, its vendor engine, the vendor channel and the
// event sink installed on it. Any of them may go while another thread uses them: the adapter
// going, a release, or a second join.
//
// Threads: safe from any thread. One recursive mutex guards the four and is held while they are
// used, so that a call may nest; the vendor channel is released with no lock held, as the vendor
// waits there for a running event, which may call the channel. waitForRetiredSinks must not run
// inside one of the sink's own events.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "adapters/shared/channel_sink.h"

namespace corvane::adapters {

// Engine offers Channel* createChannel(const char*); Channel offers release(); Sink offers
// retire(), endHeartbeat() and what RetiredSinks asks of it.
template <typename Owner, typename Engine, typename Channel, typename Sink>
class VendorChannel {
  public:
    // The vendor's call that installs a sink on a channel, or takes it off with null.
    using Attach = void (*)(Channel& channel, Sink* sink);

    VendorChannel(Owner& owner, Attach attach) : m_owner(&owner), m_attach(attach) {}

    // Runs `call` on the vendor channel while there is one, and answers `failure` otherwise.
    int withChannel(int failure, const std::function<int(Channel&)>& call) {
        std::lock_guard lock(m_mutex);
        return m_channel != nullptr ? call(*m_channel) : failure;
    }

    // Runs `call` with the adapter while it lives; false once it has gone.
    bool withOwner(const std::function<void(Owner&)>& call) {
        std::lock_guard lock(m_mutex);
        if (m_owner == nullptr) {
            return false;
        }
        call(*m_owner);
        return true;
    }

    bool hasEngine() const {
        std::lock_guard lock(m_mutex);
        return m_engine != nullptr;
    }

    void setEngine(Engine* engine) {
        std::lock_guard lock(m_mutex);
        m_engine = engine;
    }

    // The adapter is going: neither it nor its vendor engine is reached again.
    void forgetOwner() {
        std::lock_guard lock(m_mutex);
        m_owner = nullptr;
        m_engine = nullptr;
    }

    // Takes the vendor channel and its sink away from every other thread, then releases the
    // channel without a lock held. The sink is kept until its running events have returned.
    void releaseChannel() {
        Channel* channel = nullptr;
        std::unique_ptr<Sink> sink;
        {
            std::lock_guard lock(m_mutex);
            channel = std::exchange(m_channel, nullptr);
            sink = std::move(m_sink);
        }
        if (channel != nullptr) {
            m_attach(*channel, nullptr);
            channel->release();
        }
        if (sink != nullptr) {
            sink->retire();
            m_retiredSinks.add(std::move(sink));
        }
        m_retiredSinks.freeIdle();
    }

    // Creates the vendor channel of `channelId` and installs `sink` on it; false when there is no
    // engine, the vendor made none, or a join on another thread made one first.
    bool createChannel(const char* channelId, std::unique_ptr<Sink> sink) {
        Channel* channel = nullptr;
        {
            std::lock_guard lock(m_mutex);
            if (m_engine == nullptr || m_channel != nullptr) {
                return false;
            }
            channel = m_engine->createChannel(channelId);
        }
        if (channel == nullptr) {
            return false;
        }
        // Without a lock: the vendor may wait for an event in progress, and that event may call
        // the channel.
        m_attach(*channel, sink.get());
        {
            std::lock_guard lock(m_mutex);
            if (m_channel == nullptr) {
                m_channel = channel;
                m_sink = std::move(sink);
                return true;
            }
        }
        m_attach(*channel, nullptr);
        channel->release();
        return false;
    }

    // Ends the heartbeat through the installed sink, which also keeps a join success still to come
    // from adding it back; without one, `withoutSink` ends it.
    void endHeartbeat(const std::function<void()>& withoutSink) {
        std::lock_guard lock(m_mutex);
        if (m_sink != nullptr) {
            m_sink->endHeartbeat();
        } else {
            withoutSink();
        }
    }

    // Waits for the events of every kept sink, then frees them.
    void waitForRetiredSinks() { m_retiredSinks.waitAndClear(); }
    std::size_t retiredSinkCount() { return m_retiredSinks.size(); }

    // For lines that show the state: read under mutex().
    std::recursive_mutex& mutex() const { return m_mutex; }
    Owner* owner() const { return m_owner; }
    Engine* engine() const { return m_engine; }
    Channel* channel() const { return m_channel; }
    Sink* sink() const { return m_sink.get(); }

  private:
    mutable std::recursive_mutex m_mutex;
    Owner* m_owner;
    Engine* m_engine = nullptr;
    Channel* m_channel = nullptr;
    std::unique_ptr<Sink> m_sink;
    // Sinks of released vendor channels whose event was still running: a channel may be released
    // from inside one of its sink's events. Each is freed at the next release or join after its
    // event has returned, or by waitForRetiredSinks.
    RetiredSinks<Sink> m_retiredSinks;
    Attach m_attach;
};

}  // namespace corvane::adapters
