/*
 * Turns the application's push layout and relay tokens into vendor records that borrow their
 * memory: each record holds raw pointers into the vectors, images and strings kept beside it. A
 * layout is converted whole in its constructor, whereas a relay is filled by build(), which has to
 * return 0 before record() is of use. The audio check stands apart from both and converts nothing,
 * so a constructed layout says nothing about whether its audio was accepted.
 */
#include "adapters/agora/agora_push_records.h"

#include <algorithm>
#include <iterator>

#include "base/base_rtc_engine.h"
#include "common/log.h"

namespace rtc {
namespace {

constexpr int kSampleRates[] = {32000, 44100, 48000};
constexpr int kFewestAudioChannels = 1;
constexpr int kMostAudioChannels = 5;

agora::rtc::TranscodingUser vendorUser(const TranscodingUser& user) {
    return {.uid = user.uid,
            .x = user.x,
            .y = user.y,
            .width = user.width,
            .height = user.height,
            .zOrder = user.zOrder,
            .alpha = user.alpha,
            .audioChannel = user.audioChannel};
}

agora::rtc::RtcImage vendorImage(const TranscodingImage& image) {
    return {.url = image.url, .x = image.x, .y = image.y, .width = image.width, .height = image.height};
}

}  // namespace

bool transcodingAudioAccepted(const LiveTranscoding& transcoding, corvane::log::Site site) {
    // The rate has to equal a listed value, with no rounding to the nearest: 44100 passes, 44000
    // is refused. It is tested before the channels, so a layout with both wrong logs the rate
    // alone.
    if (std::find(std::begin(kSampleRates), std::end(kSampleRates), transcoding.audioSampleRate) ==
        std::end(kSampleRates)) {
        LOG_AT(site, corvane::log::Level::Warn) << "audio sample rate error: " << transcoding.audioSampleRate;
        return false;
    }
    // Both bounds are inclusive: 1 and 5 pass, 0 and 6 are refused.
    if (transcoding.audioChannels < kFewestAudioChannels || transcoding.audioChannels > kMostAudioChannels) {
        LOG_AT(site, corvane::log::Level::Warn) << "audio channels error: " << transcoding.audioChannels;
        return false;
    }
    return true;
}

AgoraTranscoding::AgoraTranscoding(const LiveTranscoding& transcoding) {
    m_users.reserve(transcoding.users.size());
    std::transform(transcoding.users.begin(), transcoding.users.end(), std::back_inserter(m_users),
                   vendorUser);
    if (transcoding.firstImage != nullptr) {
        m_watermark = vendorImage(*transcoding.firstImage);
    }
    if (transcoding.secondImage != nullptr) {
        m_backgroundImage = vendorImage(*transcoding.secondImage);
    }
    // Assembled last because it takes the address of the user buffer; adding to m_users afterwards
    // could move that buffer and leave transcodingUsers dangling. An absent image or an empty user
    // list becomes a null pointer.
    m_record = {.width = transcoding.width,
                .height = transcoding.height,
                .videoBitrate = transcoding.videoBitrate,
                .videoFramerate = transcoding.videoFramerate,
                .videoGop = transcoding.videoGop,
                .backgroundColor = static_cast<unsigned>(transcoding.videoExtra),
                .audioSampleRate = transcoding.audioSampleRate,
                .audioBitrate = transcoding.audioBitrate,
                .audioChannels = transcoding.audioChannels,
                .watermark = transcoding.firstImage != nullptr ? &m_watermark : nullptr,
                .backgroundImage = transcoding.secondImage != nullptr ? &m_backgroundImage : nullptr,
                .userCount = static_cast<unsigned>(m_users.size()),
                .transcodingUsers = m_users.empty() ? nullptr : m_users.data()};
}

int AgoraRelayConfiguration::build(BaseRtcEngine& engine, const char* sourceToken,
                                   const char** destinationTokens, int count, corvane::log::Site site) {
    // Kept in a member, not a local, because the channel names and tokens below are c_str()
    // pointers into its strings.
    m_rooms = corvane::adapters::decodeRelayTokens(engine, sourceToken, destinationTokens, count);
    if (m_rooms.status == corvane::adapters::RelayDecodeStatus::SameRoom) {
        LOG_AT(site, corvane::log::Level::Error)
            << "setChannelMediaRelayConfiguration failed: destination channel ID [" << m_rooms.clashingRoom
            << "] equals source channel ID [" << m_rooms.source.roomId << "]";
    }
    // A SameRoom result, already logged, leaves here too, so m_record is filled from a complete
    // decode only.
    if (m_rooms.status != corvane::adapters::RelayDecodeStatus::Decoded) {
        return corvane::adapters::relayResultOf(m_rooms.status);
    }
    m_source = {
        .channelName = m_rooms.source.roomId.c_str(), .token = m_rooms.source.realToken.c_str(), .uid = 0};
    // Relies on the decoder returning at most kMaxRelayDestinations rooms, the size of
    // m_destinations.
    for (std::size_t i = 0; i < m_rooms.destinations.size(); ++i) {
        const corvane::adapters::RelayRoom& room = m_rooms.destinations[i];
        m_destinations[i] = {.channelName = room.roomId.c_str(),
                             .token = room.realToken.c_str(),
                             .uid = static_cast<agora::rtc::uid_t>(room.userId)};
    }
    // destCount covers just the entries filled above: with two destinations it is 2, and the rest
    // of the fixed array stays unannounced.
    m_record = {.srcInfo = &m_source,
                .destInfos = m_destinations.data(),
                .destCount = static_cast<int>(m_rooms.destinations.size())};
    return 0;
}

}  // namespace rtc
