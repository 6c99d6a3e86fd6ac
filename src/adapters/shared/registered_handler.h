#pragma once
// A call to the application's handler of a channel, made only while one is registered.

#include <functional>
#include <mutex>

namespace corvane::adapters {

// Runs `call` with `handler` while one is registered, under `mutex`, which guards `handler`, so
// that a replaced handler is not called once its replacement has returned.
template <typename Handler>
void withRegistered(std::recursive_mutex& mutex, Handler* const& handler,
                    const std::function<void(Handler&)>& call) {
    std::lock_guard lock(mutex);
    if (handler != nullptr) {
        call(*handler);
    }
}

}  // namespace corvane::adapters
