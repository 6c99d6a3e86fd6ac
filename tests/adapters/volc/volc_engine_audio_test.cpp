// Recorded audio of engine type 8: the recording format asked of the vendor, the records the
// application's observer gets, and the loopback mixed into its copy of each recorded frame.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "adapters/volc/volc_fixture.h"

namespace corvane::test {
namespace {

// Keeps the last recorded frame that reached the application.
class RecordedAudio : public rtc::IAudioFrameObserver {
  public:
    // Copying the record copies only its buffer pointer, so the samples are copied during the call
    // as well. Afterwards the buffer of last() serves for comparing addresses, not for reading.
    bool onRecordAudioFrame(rtc::AudioFrame& frame) override {
        std::lock_guard lock(m_mutex);
        m_last = frame;
        const auto* samples = static_cast<const std::int16_t*>(frame.buffer);
        // `samples` counts one channel, so the interleaved buffer holds samples times channels
        // values: 668 stereo samples are 1336 values.
        m_samples.assign(samples, samples + frame.samples * frame.channels);
        ++m_count;
        m_arrived.notify_all();
        return true;
    }
    bool onPlaybackAudioFrame(rtc::AudioFrame&) override { return true; }
    bool onMixedAudioFrame(rtc::AudioFrame&) override { return true; }
    bool onUserAudioFrame(unsigned int, rtc::AudioFrame&) override { return true; }
    bool onAudioFrameExtra(const char*, unsigned int, rtc::AudioFrame&) override { return true; }

    // The count runs from the start of the test and is not reset, so a caller passes the total it
    // expects: 1 to 4 for four frames, then 5 for the next.
    bool waitFor(int count) {
        std::unique_lock lock(m_mutex);
        return m_arrived.wait_for(lock, std::chrono::seconds(5), [&] { return m_count >= count; });
    }
    rtc::AudioFrame last() const {
        std::lock_guard lock(m_mutex);
        return m_last;
    }
    std::vector<std::int16_t> samples() const {
        std::lock_guard lock(m_mutex);
        return m_samples;
    }

  private:
    mutable std::mutex m_mutex;  // guards the members below
    std::condition_variable m_arrived;
    rtc::AudioFrame m_last;
    std::vector<std::int16_t> m_samples;
    int m_count = 0;
};

// Interleaved stereo of constant left and right values.
rtc::VolcPtr<bytertc::IAudioFrame> stereo(int rate, int perChannel, std::int16_t left, std::int16_t right) {
    std::vector<std::int16_t> samples;
    for (int k = 0; k < perChannel; ++k) {
        samples.push_back(left);
        samples.push_back(right);
    }
    // data_size is in bytes and covers both channels: 668 samples a channel make 1336 values,
    // which are 2672 bytes.
    return rtc::VolcPtr<bytertc::IAudioFrame>(bytertc::buildAudioFrame(
        {.sample_rate = rate,
         .channel = 2,
         .data = reinterpret_cast<std::uint8_t*>(samples.data()),
         .data_size = static_cast<std::int64_t>(samples.size() * sizeof(std::int16_t))}));
}

class VolcAudio : public VolcTest {
  protected:
    void SetUp() override {
        VolcTest::SetUp();
        // Taken after the base class has set up its engine, so that format requests made there are
        // not counted as the test's.
        m_mark = sim::control::calls().size();
    }
    void TearDown() override {
        // The observer is a member of this test, so the adapter has to let go of it while both
        // still exist. The base class tears down only afterwards.
        m_engine->registerAudioFrameObserver(nullptr);
        VolcTest::TearDown();
    }
    std::vector<std::string> callbacksSinceMark() {
        std::vector<sim::control::Call> all = sim::control::calls();
        std::vector<std::string> made;
        for (std::size_t i = m_mark; i < all.size(); ++i) {
            if (all[i].name == "enableAudioFrameCallback") made.push_back(all[i].args);
        }
        // Moves the mark on, so that each call returns only what was asked since the one before,
        // as the loops over rows need.
        m_mark = all.size();
        return made;
    }

    std::size_t m_mark = 0;
    RecordedAudio m_audio;
};

TEST_F(VolcAudio, TheRecordingFormatAsksForTheSamplesOfEachCall) {
    struct Row {
        unsigned rate;
        unsigned channels;
        int interval;
        int samples;
    };
    // The samples cover all channels: rate times milliseconds / 1000 times channels, so 48000 Hz
    // for 20 ms in stereo gives 960 * 2 = 1920, and 3 ms gives 144 * 2 = 288. The intervals 0 and
    // 1001 are not used as given; both yield 960, the amount for 10 ms.
    const Row rows[] = {{48000, 2, 0, 960}, {48000, 2, 1001, 960}, {48000, 2, 20, 1920},
                        {48000, 2, 3, 288}, {44100, 1, 10, 441},   {8000, 1, 100, 800}};
    for (const Row& row : rows) {
        m_engine->setAudioRecordedParam(row.rate, row.channels, row.interval);
        const std::string format = "sampleRate=" + std::to_string(row.rate) +
                                   ", channels=" + std::to_string(row.channels) +
                                   ", samplesPerCall=" + std::to_string(row.samples);
        // One setting makes two requests with the same format, for source 0 and then for source 4.
        EXPECT_EQ(callbacksSinceMark(),
                  (std::vector<std::string>{"source=0, " + format, "source=4, " + format}));
        // The format line is the last but one, because the line with the vendor's result follows
        // it. With fewer than two messages the index would wrap round and at() would throw.
        EXPECT_EQ(messagesOf("setAudioRecordedParam").at(messagesOf("setAudioRecordedParam").size() - 2),
                  "INFO sampleRate=" + std::to_string(row.rate) + " nChannel=" +
                      std::to_string(row.channels) + " nIntervalTime=" + std::to_string(row.interval) +
                      " samplePerCall=" + std::to_string(row.samples));
    }
    sim::control::force("enableAudioFrameCallback", -1);
    m_engine->setAudioRecordedParam(48000, 2, 10);
    EXPECT_EQ(messagesOf("setAudioRecordedParam").back(), "INFO  sampleRate=48000 ret = -1");
}

TEST_F(VolcAudio, AnUnknownRateOrChannelCountChangesNothing) {
    struct Row {
        unsigned rate;
        unsigned channels;
        std::string warning;
    };
    // With both values wrong, the last warning names the rate and not the channel count.
    const Row rows[] = {{22050, 2, "WARN invailed sampleRate: 22050"},
                        {48000, 3, "WARN invailed nChannel: 3"},
                        {22050, 3, "WARN invailed sampleRate: 22050"}};
    for (const Row& row : rows) {
        m_engine->setAudioRecordedParam(row.rate, row.channels, 10);
        EXPECT_EQ(messagesOf("setAudioRecordedParam").back(), row.warning);
        // A rejected setting must not reach the vendor, so neither source gets a new request.
        EXPECT_EQ(callbacksSinceMark(), std::vector<std::string>{});
    }
}

TEST_F(VolcAudio, RecordedFramesReachTheObserverAsRecords) {
    ASSERT_TRUE(m_engine->registerAudioFrameObserver(&m_audio));
    m_engine->setAudioRecordedParam(48000, 2, 10);
    ASSERT_TRUE(m_audio.waitFor(2));
    const rtc::AudioFrame frame = m_audio.last();
    EXPECT_EQ(frame.type, 0);
    // The record counts one channel: 10 ms at 48000 Hz are 480 samples, while the request to the
    // vendor counts both and asks for 960.
    EXPECT_EQ(frame.samples, 480);
    EXPECT_EQ(frame.bytesPerSample, 2);
    EXPECT_EQ(frame.channels, 2);
    EXPECT_EQ(frame.samplesPerSec, 48000);
}

// Frames of 15 ms at 44100 Hz hold 668 samples a channel, which is no whole number of milliseconds:
// the loopback is taken out of the ring by exactly the recorded frame's sample count, so that its
// left and right stay where they are frame after frame.
TEST_F(VolcAudio, LoopbackIsMixedIntoTheApplicationsCopyWithItsChannelsInPlace) {
    ASSERT_TRUE(m_engine->joinRoom());
    sim::control::setManualClock(true);  // only the test's frames
    sim::control::settle(simEngine());
    // The observer is registered last, after the clock was stopped, so its count starts with the
    // first frame the test hands in.
    m_engine->enableLoopbackRecording(true, "speakers");
    m_engine->setAudioRecordedParam(44100, 2, 15);
    ASSERT_TRUE(m_engine->registerAudioFrameObserver(&m_audio));
    constexpr int kPerChannel = 668;
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        // The two loopback channels have opposite signs so that a swap or a shift by one sample
        // shows: 100 + 7 = 107 on the left and -100 + 7 = -93 on the right.
        auto loopback = stereo(44100, kPerChannel, 100, -100);
        auto recorded = stereo(44100, kPerChannel, 7, 7);
        // The loopback has to go in first, because the recorded frame is mixed with what is
        // already waiting in the ring.
        m_engine->onRecordScreenAudioFrame(*loopback);
        m_engine->onRecordAudioFrame(*recorded);
        ASSERT_TRUE(m_audio.waitFor(frame));
        std::vector<std::int16_t> expected;
        for (int k = 0; k < kPerChannel; ++k) {
            expected.push_back(107);
            expected.push_back(-93);
        }
        EXPECT_EQ(m_audio.samples(), expected);
        EXPECT_NE(m_audio.last().buffer, recorded->data()) << "the application gets a copy";
        std::int16_t first = 0;
        std::memcpy(&first, recorded->data(), sizeof(first));
        EXPECT_EQ(first, 7) << "the vendor's frame is left as it was";
    }

    // With loopback off nothing is mixed, so no copy is needed and the observer gets the vendor's
    // own buffer, unlike in the loop above.
    m_engine->enableLoopbackRecording(false, "speakers");
    auto recorded = stereo(44100, kPerChannel, 7, 7);
    m_engine->onRecordAudioFrame(*recorded);
    ASSERT_TRUE(m_audio.waitFor(5));
    EXPECT_EQ(m_audio.last().buffer, recorded->data()) << "unmixed, the vendor's frame is lent";
}

}  // namespace
}  // namespace corvane::test
