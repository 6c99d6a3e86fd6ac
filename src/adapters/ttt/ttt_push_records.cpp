#include "adapters/ttt/ttt_push_records.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "base/base_rtc_engine.h"
#include "common/log.h"

namespace rtc {
namespace {

constexpr int kBaselineProfile = 66;
constexpr int kVideoCodecType = 1;
constexpr int kAudioCodecProfile = 0;
constexpr std::size_t kFirstImage = 0;
constexpr std::size_t kSecondImage = 1;

TTTRtc::TranscodingUser vendorUser(const TranscodingUser& user) {
    return {.uid = static_cast<TTTRtc::UserId>(user.uid),
            .x = user.x,
            .y = user.y,
            .width = user.width,
            .height = user.height,
            .zOrder = user.zOrder,
            .alpha = user.alpha,
            .audioChannel = user.audioChannel};
}

TTTRtc::RtcImage vendorImage(const TranscodingImage& image) {
    TTTRtc::RtcImage converted{.x = image.x, .y = image.y, .width = image.width, .height = image.height};
    if (image.url != nullptr) {
        // The record's text always ends in a zero byte: a longer URL is cut.
        std::strncpy(converted.url, image.url, sizeof(converted.url) - 1);
    }
    return converted;
}

void keepImage(const TranscodingImage* given, TranscodingImage& image, std::string& url,
               TranscodingImage*& slot) {
    if (given == nullptr) {
        return;
    }
    url = given->url != nullptr ? given->url : "";
    image = {
        .url = url.c_str(), .x = given->x, .y = given->y, .width = given->width, .height = given->height};
    slot = &image;
}

}  // namespace

TTTTranscoding::TTTTranscoding(const LiveTranscoding& transcoding) {
    m_users.reserve(transcoding.users.size());
    std::transform(transcoding.users.begin(), transcoding.users.end(), std::back_inserter(m_users),
                   vendorUser);
    if (transcoding.firstImage != nullptr) {
        m_firstImage = vendorImage(*transcoding.firstImage);
    }
    if (transcoding.secondImage != nullptr) {
        m_secondImage = vendorImage(*transcoding.secondImage);
    }
    m_record = {.width = transcoding.width,
                .height = transcoding.height,
                .videoBitrate = transcoding.videoBitrate,
                .videoFramerate = transcoding.videoFramerate,
                .lowLatency = false,
                .videoGop = transcoding.videoGop,
                .videoCodecProfile = kBaselineProfile,
                .backgroundColor = static_cast<unsigned>(transcoding.videoExtra),
                .videoCodecType = kVideoCodecType,
                .userCount = static_cast<unsigned>(m_users.size()),
                .transcodingUsers = m_users.empty() ? nullptr : m_users.data(),
                .transcodingExtraInfo = nullptr,
                .metadata = nullptr,
                .watermark = transcoding.firstImage != nullptr ? &m_firstImage : nullptr,
                .backgroundImage = transcoding.secondImage != nullptr ? &m_secondImage : nullptr,
                .audioSampleRate = transcoding.audioSampleRate,
                .audioBitrate = transcoding.audioBitrate,
                .audioChannels = transcoding.audioChannels,
                .audioCodecProfile = kAudioCodecProfile};
}

void TTTTranscoding::log(corvane::log::Site site) const {
    for (const TTTRtc::TranscodingUser& user : m_users) {
        LOG_AT(site, corvane::log::Level::Info)
            << " uid: " << user.uid << " alpha: " << user.alpha << " audioChannel: " << user.audioChannel
            << " height: " << user.height << " width: " << user.width << " x: " << user.x << " y: " << user.y
            << " zOrder: " << user.zOrder;
    }
    const TTTRtc::LiveTranscoding& r = m_record;
    LOG_AT(site, corvane::log::Level::Info)
        << " audioBitrate: " << r.audioBitrate << " audioChannels: " << r.audioChannels
        << " audioCodecProfile: " << r.audioCodecProfile << " audioSampleRate: " << r.audioSampleRate
        << " backgroundColor: " << r.backgroundColor << " height: " << r.height
        << " userCount: " << r.userCount << " videoBitrate: " << r.videoBitrate
        << " videoCodecProfile: " << r.videoCodecProfile << " videoCodecType: " << r.videoCodecType
        << " videoFramerate: " << r.videoFramerate << " videoGop: " << r.videoGop;
}

void storeTranscoding(const LiveTranscoding& given, LiveTranscoding& stored,
                      std::array<TranscodingImage, 2>& images, std::array<std::string, 2>& imageUrls) {
    stored.width = given.width;
    stored.height = given.height;
    stored.videoBitrate = given.videoBitrate;
    stored.videoFramerate = given.videoFramerate;
    stored.videoGop = given.videoGop;
    stored.videoExtra = given.videoExtra;
    stored.audioSampleRate = given.audioSampleRate;
    stored.audioBitrate = given.audioBitrate;
    stored.audioChannels = given.audioChannels;
    keepImage(given.firstImage, images[kFirstImage], imageUrls[kFirstImage], stored.firstImage);
    keepImage(given.secondImage, images[kSecondImage], imageUrls[kSecondImage], stored.secondImage);
    // Each layout names all its users: an earlier call's users do not stay.
    stored.users = given.users;
}

int TTTRelayConfiguration::build(BaseRtcEngine& engine, const char* sourceToken,
                                 const char** destinationTokens, int count, corvane::log::Site site) {
    m_rooms = corvane::adapters::decodeRelayTokens(engine, sourceToken, destinationTokens, count);
    if (m_rooms.status == corvane::adapters::RelayDecodeStatus::SameRoom) {
        LOG_AT(site, corvane::log::Level::Error)
            << "setChannelMediaRelayConfiguration failed: destination channel ID [" << m_rooms.clashingRoom
            << "] equals source channel ID [" << m_rooms.source.roomId << "]";
    }
    if (m_rooms.status != corvane::adapters::RelayDecodeStatus::Decoded) {
        return corvane::adapters::relayResultOf(m_rooms.status);
    }
    // The vendor joins the rooms of a relay with its own credentials: no token is handed over.
    m_source = {.channelName = m_rooms.source.roomId.c_str(), .token = nullptr, .uid = 0};
    for (std::size_t i = 0; i < m_rooms.destinations.size(); ++i) {
        const corvane::adapters::RelayRoom& room = m_rooms.destinations[i];
        m_destinations[i] = {.channelName = room.roomId.c_str(), .token = nullptr, .uid = room.userId};
    }
    m_record = {.srcInfo = &m_source,
                .destInfos = m_destinations.data(),
                .destCount = static_cast<int>(m_rooms.destinations.size())};
    return 0;
}

}  // namespace rtc
