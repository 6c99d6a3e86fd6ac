#pragma once
// The vendor records of a CDN push layout and of a media relay, made once for the engine and its
// channels. Each holds the storage that its record points into: keep it until the vendor call
// that takes the record has returned.

#include <array>
#include <vector>

#include "adapters/shared/relay_tokens.h"
#include "agora/rtc_engine.h"
#include "common/log_site.h"
#include "corvane/transcoding.h"

namespace rtc {

class BaseRtcEngine;

// Whether the vendor takes the audio of `transcoding`; the caller's warning names what it does not.
bool transcodingAudioAccepted(const LiveTranscoding& transcoding, corvane::log::Site site = LOG_SITE());

// The vendor's layout of the application's `LiveTranscoding`, field by field.
class AgoraTranscoding {
  public:
    explicit AgoraTranscoding(const LiveTranscoding& transcoding);
    AgoraTranscoding(const AgoraTranscoding&) = delete;
    AgoraTranscoding& operator=(const AgoraTranscoding&) = delete;

    const agora::rtc::LiveTranscoding& record() const noexcept { return m_record; }

  private:
    std::vector<agora::rtc::TranscodingUser> m_users;
    agora::rtc::RtcImage m_watermark;
    agora::rtc::RtcImage m_backgroundImage;
    agora::rtc::LiveTranscoding m_record;
};

// The vendor's relay configuration of a source and its destinations, decoded from their tokens.
class AgoraRelayConfiguration {
  public:
    AgoraRelayConfiguration() = default;
    AgoraRelayConfiguration(const AgoraRelayConfiguration&) = delete;
    AgoraRelayConfiguration& operator=(const AgoraRelayConfiguration&) = delete;

    // Decodes the tokens through `engine`, which records each destination; 0, -1 for a token or
    // list that cannot be used, -2 (after the caller's error line) for a destination that names
    // the source room. The source joins with user 0.
    int build(BaseRtcEngine& engine, const char* sourceToken, const char** destinationTokens, int count,
              corvane::log::Site site = LOG_SITE());
    const agora::rtc::ChannelMediaRelayConfiguration& record() const noexcept { return m_record; }

  private:
    corvane::adapters::RelayRooms m_rooms;
    agora::rtc::ChannelMediaInfo m_source;
    std::array<agora::rtc::ChannelMediaInfo, corvane::adapters::kMaxRelayDestinations> m_destinations{};
    agora::rtc::ChannelMediaRelayConfiguration m_record;
};

}  // namespace rtc
