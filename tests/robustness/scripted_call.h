#pragma once
// One call that touches every part of the engine an application uses: initialise, join, media,
// an additional channel, a stream push, a relay, inspection, the three device managers, leave and
// release. The robustness drivers repeat it while something goes wrong underneath; each step goes
// on whatever the earlier ones answered, as an application that ignores errors would.

#include <chrono>
#include <functional>
#include <string>

#include "contract/recording_handlers.h"
#include "corvane/corvane.h"

namespace corvane::robustness {

struct CallTokens {
    std::string engine;   // initialises the main room
    std::string channel;  // an additional channel
    std::string relaySource;
    std::string relayTarget;
    std::string pushUrl;
};

struct CallHandlers {
    contract::EngineEvents& engine;
    contract::ChannelEvents& channel;
    contract::VideoFrames& video;
    contract::AudioFrames& audio;
};

struct CallOutcome {
    bool joined = false;                         // the main room was joined
    std::chrono::nanoseconds leaveAndRelease{};  // what leaving and releasing the engine took
};

// How long the call waits for its room and channel to be joined before it goes on regardless.
inline constexpr std::chrono::milliseconds kJoinWait{2000};

// Runs the call on the process-wide engine and releases it; the engine is gone afterwards.
// `beforeLeave` runs just before the room is left.
CallOutcome runScriptedCall(const CallTokens& tokens, CallHandlers& handlers,
                            const std::function<void()>& beforeLeave = {});

}  // namespace corvane::robustness
