// rtc::VolcRtcEngine: the small operations that several subjects of the class use.
#include <mutex>
#include <random>
#include <sstream>

#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"

namespace rtc {
namespace {

// This and kH264 are both 1 but belong to different scales: this one is compared with the
// application's frame format, the other with the vendor's codec type.
constexpr int kI420 = 1;
constexpr int kH264 = 1;
// These three numbers are what the application's observer receives as the frame type;
// pictureFrameType translates the vendor's picture types into them.
constexpr int kKeyFrame = 3;
constexpr int kDeltaFrame = 4;
constexpr int kUnknownFrame = 0;
// Push task ids are drawn from 0 to this, inclusive.
constexpr int kLargestTaskId = 100;
constexpr int kTaskIdCount = kLargestTaskId + 1;

constexpr int kSampleRates[] = {8000, 16000, 32000, 44100, 48000};
// Marks a field that matched no table entry. setPlaybackAudioFrameParameters tests for it through
// its own constant of -1, so the two values must stay equal.
constexpr int kNotSet = -1;

struct ChannelRow {
    int type;
    int channels;
};
constexpr ChannelRow kChannelRows[] = {{.type = 1, .channels = 1}, {.type = 2, .channels = 2}};

int pictureFrameType(bytertc::VideoPictureType type) {
    switch (type) {
        case bytertc::kVideoPictureTypeI:
            return kKeyFrame;
        case bytertc::kVideoPictureTypeP:
            return kDeltaFrame;
        default:
            return kUnknownFrame;
    }
}

}  // namespace

std::string VolcRtcEngine::describeEncoderConfig(const bytertc::VideoEncoderConfig& config) {
    std::ostringstream text;
    text << "w=" << config.width << " h=" << config.height << " fps=" << config.frame_rate
         << " max_bitrate=" << config.max_bitrate << " min_bitrate=" << config.min_bitrate
         << " perf=" << config.encoder_preference;
    return text.str();
}

// Describes one contiguous I420 buffer to the vendor: the luma plane, then two chroma planes of a
// quarter of its size, without gaps. The planes point into the caller's buffer; no pixels are
// copied here.
VolcPtr<bytertc::IVideoFrame> VolcRtcEngine::buildExternalVideoFrame(const ExternalVideoFrame* frame) {
    // A frame without pixels or with no area cannot be described to the vendor.
    if (frame == nullptr || frame->format != kI420 || frame->buffer == nullptr || frame->stride <= 0 ||
        frame->height <= 0) {
        return nullptr;
    }
    const int width = frame->stride;
    const int height = frame->height;
    // Widened before the multiplication. For a stride of 640 and a height of 480 the area is
    // 307200, so the second plane starts at byte 307200, the third at 384000, and the buffer must
    // hold 460800 bytes.
    const auto area = static_cast<std::ptrdiff_t>(width) * height;
    auto* luma = static_cast<std::uint8_t*>(frame->buffer);
    bytertc::VideoFrameData data{
        .pixel_format = bytertc::kVideoPixelFormatI420, .width = width, .height = height};
    data.plane_data[0] = luma;
    data.plane_data[1] = luma + area;
    data.plane_data[2] = data.plane_data[1] + area / 4;
    data.plane_stride[0] = width;
    data.plane_stride[1] = width / 2;
    data.plane_stride[2] = width / 2;
    return VolcPtr<bytertc::IVideoFrame>(bytertc::buildVideoFrame(data));
}

// Draws numbers until one is free. The id is not reserved here: the caller has to enter it in
// m_pushTasks before asking for the next one.
std::string VolcRtcEngine::generateTaskId() {
    static std::mutex generatorMutex;  // the generator is shared by every adapter
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> distribution(0, kLargestTaskId);
    // With all 101 ids in use the loop below would never end, so the empty text reports that none
    // is left.
    if (m_pushTasks.size() >= static_cast<std::size_t>(kTaskIdCount)) {
        return {};
    }
    std::lock_guard lock(generatorMutex);
    std::string id;
    do {
        id = std::to_string(distribution(generator));
    } while (m_pushTasks.contains(id));
    return id;
}

// Has no failure result of its own: a rate of 22050 leaves sample_rate at -1, and an unknown
// channel type does the same to channel. The caller must test both; samplesPerCall passes
// unchecked.
bytertc::AudioFormat VolcRtcEngine::makeAudioFormat(int sampleRate, int channelsType, int samplesPerCall) {
    bytertc::AudioFormat format{
        .sample_rate = kNotSet, .channel = kNotSet, .samples_per_call = samplesPerCall};
    for (const int rate : kSampleRates) {
        if (rate == sampleRate) {
            format.sample_rate = rate;
        }
    }
    for (const ChannelRow& row : kChannelRows) {
        if (row.type == channelsType) {
            format.channel = row.channels;
        }
    }
    return format;
}

void VolcRtcEngine::onLocalEncodedVideoFrame(bytertc::StreamIndex index,
                                             const bytertc::EncodedVideoFrameInfo& frame) {
    forwardEncodedVideoFrame(index, frame);
}

void VolcRtcEngine::forwardEncodedVideoFrame(bytertc::StreamIndex /*index*/,
                                             const bytertc::EncodedVideoFrameInfo& frame) {
    if (frame.codec_type != kH264) {
        return;
    }
    EncodedVideoFrameInfo info;
    info.frameType = pictureFrameType(frame.picture_type);
    info.width = frame.width;
    info.height = frame.height;
    info.buffer = frame.data;
    // A negative size would turn into a huge unsigned length, so it becomes 0.
    info.length = frame.size > 0 ? static_cast<unsigned>(frame.size) : 0;
    info.timestamp = frame.timestamp_us;
    // Held during the callback, so registerVideoFrameObserver on another thread returns only after
    // a running callback has ended. The info is a local, and the observer must not keep its
    // address.
    std::lock_guard lock(m_videoFrameObserverMutex);
    if (m_videoFrameObserver != nullptr) {
        m_videoFrameObserver->onEncodedVideoFrame(&info);
    }
}

}  // namespace rtc
