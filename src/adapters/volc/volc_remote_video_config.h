#pragma once
// rtc::VolcRemoteVideoConfig: the stream type the application prefers for each remote user, and the
// video profiles each user's stream announced, from which the vendor's remote video configuration
// of a type is made.

#include <map>
#include <mutex>
#include <vector>

#include "bytertc/rtc_video.h"

namespace rtc {

// One video description of a remote stream.
struct RemoteVideoProfile {
    int frameRate = 0;
    int width = 0;
    int height = 0;
};

class VolcRemoteVideoConfig {
  public:
    // Type 0 is the big stream, 1 the small one.
    void setPreferredStreamType(unsigned uid, int streamType);
    // False when no type is remembered for the user.
    bool getPreferredStreamType(unsigned uid, int& streamType) const;
    // Replaces the user's profiles with the stream's video descriptions, largest first.
    void setStreamProfiles(unsigned uid, const bytertc::StreamInfo& stream);
    // False (with a WARN line) before the user's stream arrived, or for a type other than 0 and 1.
    bool getRemoteVideoConfig(unsigned uid, int streamType, bytertc::RemoteVideoConfig& config) const;

  private:
    mutable std::mutex m_mutex;  // guards both maps
    std::map<unsigned, int> m_preferredTypes;
    // An entry exists once a stream of the user was announced, possibly with no profile.
    std::map<unsigned, std::vector<RemoteVideoProfile>> m_profiles;
};

}  // namespace rtc
