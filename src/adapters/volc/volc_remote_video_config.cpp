/*
 * Keeps, per remote user, a preferred stream type and the profiles the user's stream announced,
 * and turns those profiles into the vendor configuration of the big or small stream.
 * setStreamProfiles sorts by area, and getRemoteVideoConfig relies on that order when it uses the
 * stream type as an index. The preference is stored apart and does not influence that choice. One
 * mutex covers both maps.
 */
#include "adapters/volc/volc_remote_video_config.h"

#include <algorithm>

#include "common/log.h"

namespace rtc {

namespace {

constexpr int kBigStream = 0;
constexpr int kSmallStream = 1;

// What to ask for when the user's stream announced no video description.
constexpr bytertc::RemoteVideoConfig kDefaultBig{
    .framerate = 12, .resolution_width = 1920, .resolution_height = 1080};
constexpr bytertc::RemoteVideoConfig kDefaultSmall{
    .framerate = 12, .resolution_width = 1280, .resolution_height = 720};

// Multiplying as unsigned lets a product too large for an int wrap, where signed overflow would be
// undefined behaviour; 1920 x 1080 gives 2073600.
int areaOf(const RemoteVideoProfile& profile) {
    // The product of two 32-bit ints, as the vendor's sizes are compared.
    return static_cast<int>(static_cast<unsigned>(profile.width) * static_cast<unsigned>(profile.height));
}

bytertc::RemoteVideoConfig configOf(const RemoteVideoProfile& profile) {
    return {.framerate = profile.frameRate,
            .resolution_width = profile.width,
            .resolution_height = profile.height};
}

}  // namespace

void VolcRemoteVideoConfig::setPreferredStreamType(unsigned uid, int streamType) {
    std::lock_guard lock(m_mutex);
    m_preferredTypes[uid] = streamType;
}

bool VolcRemoteVideoConfig::getPreferredStreamType(unsigned uid, int& streamType) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_preferredTypes.find(uid);
    if (found == m_preferredTypes.end()) {
        return false;
    }
    streamType = found->second;
    return true;
}

void VolcRemoteVideoConfig::setStreamProfiles(unsigned uid, const bytertc::StreamInfo& stream) {
    std::lock_guard lock(m_mutex);
    // Indexing creates the entry even when the stream carries no description. That is how
    // getRemoteVideoConfig tells an announced user, who gets the defaults, from an unknown one,
    // who gets false.
    std::vector<RemoteVideoProfile>& profiles = m_profiles[uid];
    profiles.clear();
    if (stream.video_description_count <= 0 || stream.video_descriptions == nullptr) {
        return;
    }
    for (int i = 0; i < stream.video_description_count; ++i) {
        const bytertc::VideoSolutionDescription& description = stream.video_descriptions[i];
        profiles.push_back(
            {.frameRate = description.fps, .width = description.width, .height = description.height});
    }
    // Equal areas keep the vendor's order.
    std::stable_sort(
        profiles.begin(), profiles.end(),
        [](const RemoteVideoProfile& a, const RemoteVideoProfile& b) { return areaOf(a) > areaOf(b); });
}

bool VolcRemoteVideoConfig::getRemoteVideoConfig(unsigned uid, int streamType,
                                                 bytertc::RemoteVideoConfig& config) const {
    // Only 0 and 1 get past here, which keeps the index below within two profiles; `config` stays
    // untouched on each false return.
    if (streamType != kBigStream && streamType != kSmallStream) {
        LOG_WARN << "invaild type. uid: " << uid << " streamType:" << streamType;
        return false;
    }
    std::lock_guard lock(m_mutex);
    const auto found = m_profiles.find(uid);
    if (found == m_profiles.end()) {
        LOG_WARN << "getRemoteVideoConfig onStreamAdd not arrived cache!";
        return false;
    }
    const std::vector<RemoteVideoProfile>& profiles = found->second;
    LOG_INFO << "profiles count " << profiles.size() << " streamType " << streamType;
    if (profiles.empty()) {
        config = streamType == kBigStream ? kDefaultBig : kDefaultSmall;
    } else if (profiles.size() == 1) {
        // A single profile serves both types, as index 1 would lie past the end.
        config = configOf(profiles.front());
    } else {
        // Type 1 means the second largest, not the smallest: 1280 x 720, 640 x 360 and 320 x 180
        // give 640 x 360.
        config = configOf(profiles[static_cast<std::size_t>(streamType)]);
    }
    return true;
}

}  // namespace rtc
