#pragma once
// The vendor records of a CDN push layout and of a media relay, made alike for the engine and its
// channels. Each holds the storage that its record points into: keep it until the vendor call that
// takes the record has returned.

#include <array>
#include <string>
#include <vector>

#include "corvane/transcoding.h"
#include "ttt/ttt_engine.h"

namespace rtc {

class BaseRtcEngine;

// The vendor's byte-packed layout of the application's `LiveTranscoding`, field by field.
class TTTTranscoding {
  public:
    explicit TTTTranscoding(const LiveTranscoding& transcoding);
    TTTTranscoding(const TTTTranscoding&) = delete;
    TTTTranscoding& operator=(const TTTTranscoding&) = delete;

    const TTTRtc::LiveTranscoding& record() const noexcept { return m_record; }

  private:
    std::vector<TTTRtc::TranscodingUser> m_users;
    TTTRtc::RtcImage m_firstImage;
    TTTRtc::RtcImage m_secondImage;
    TTTRtc::LiveTranscoding m_record;
};

// The vendor's relay configuration of a source room and its destinations, decoded from their tokens.
class TTTRelayConfiguration {
  public:
    // The vendor's configuration holds this many destinations.
    static constexpr int kMaxDestinations = 4;

    TTTRelayConfiguration() = default;
    TTTRelayConfiguration(const TTTRelayConfiguration&) = delete;
    TTTRelayConfiguration& operator=(const TTTRelayConfiguration&) = delete;

    // Decodes the tokens through `engine`, which records each destination: 0, -1 for a token or
    // list that cannot be used, -2 for a destination that names the source room. The source
    // carries its room name only.
    int build(BaseRtcEngine& engine, const char* sourceToken, const char** destinationTokens, int count);
    const TTTRtc::ChannelMediaRelayConfiguration& record() const noexcept { return m_record; }

  private:
    std::string m_sourceRoom;
    std::array<std::string, kMaxDestinations> m_destinationRooms;
    TTTRtc::ChannelMediaInfo m_source;
    std::array<TTTRtc::ChannelMediaInfo, kMaxDestinations> m_destinations{};
    TTTRtc::ChannelMediaRelayConfiguration m_record;
};

}  // namespace rtc
