#pragma once
// The vendor records of a CDN push layout and of a media relay, made alike for the engine and its
// channels. Each holds the storage that its record points into: keep it until the vendor call that
// takes the record has returned.

#include <array>
#include <string>
#include <vector>

#include "adapters/shared/relay_tokens.h"
#include "common/log_site.h"
#include "corvane/transcoding.h"
#include "ttt/ttt_engine.h"

namespace rtc {

class BaseRtcEngine;

// The vendor's byte-packed layout of the application's `LiveTranscoding`, field by field. The
// vendor always gets the baseline codec profile and its default audio profile.
class TTTTranscoding {
  public:
    explicit TTTTranscoding(const LiveTranscoding& transcoding);
    TTTTranscoding(const TTTTranscoding&) = delete;
    TTTTranscoding& operator=(const TTTTranscoding&) = delete;

    const TTTRtc::LiveTranscoding& record() const noexcept { return m_record; }
    // One line per user, then one of the whole record, written as `site`.
    void log(corvane::log::Site site = LOG_SITE()) const;

  private:
    std::vector<TTTRtc::TranscodingUser> m_users;
    TTTRtc::RtcImage m_firstImage;
    TTTRtc::RtcImage m_secondImage;
    TTTRtc::LiveTranscoding m_record;
};

// Keeps `given` as the last layout of its holder (the engine or a channel): its numbers and users,
// and each image that it carries, copied into `images` and `imageUrls`, which the stored layout then
// points at; an image that `given` lacks keeps the earlier one. The user list is replaced, never
// added to. The holder's mutex covers all four.
void storeTranscoding(const LiveTranscoding& given, LiveTranscoding& stored,
                      std::array<TranscodingImage, 2>& images, std::array<std::string, 2>& imageUrls);

// The vendor's relay configuration of a source room and its destinations, decoded from their tokens.
class TTTRelayConfiguration {
  public:
    // The vendor's configuration holds this many destinations.
    static constexpr int kMaxDestinations = corvane::adapters::kMaxRelayDestinations;

    TTTRelayConfiguration() = default;
    TTTRelayConfiguration(const TTTRelayConfiguration&) = delete;
    TTTRelayConfiguration& operator=(const TTTRelayConfiguration&) = delete;

    // Decodes the tokens through `engine`, which records each destination: 0, -1 for a token or
    // list that cannot be used (more than the vendor's four destinations included, then with
    // nothing recorded), -2 after the caller's error line for a destination that names the source
    // room. The source carries its room name only; no token reaches the vendor.
    int build(BaseRtcEngine& engine, const char* sourceToken, const char** destinationTokens, int count,
              corvane::log::Site site = LOG_SITE());
    const TTTRtc::ChannelMediaRelayConfiguration& record() const noexcept { return m_record; }

  private:
    corvane::adapters::RelayRooms m_rooms;
    TTTRtc::ChannelMediaInfo m_source;
    std::array<TTTRtc::ChannelMediaInfo, kMaxDestinations> m_destinations{};
    TTTRtc::ChannelMediaRelayConfiguration m_record;
};

}  // namespace rtc
