// External frames pushed through the public interface (the facade and the adapter of each engine
// type, initialised on its vendor), against the application pushing the same frame to the same
// vendor engine itself: for engine types 1 and 7 a frame record on the stack, for engine type 8
// the vendor's frame builder, which copies the picture, and the push. The two sides alternate push
// by push in one loop, each with its allocations counted, beside a copy of the same bytes, which
// is what a copy of ours would cost.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/ttt/ttt_engine.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "adapters/volc/volc_vendor_ptr.h"
#include "bench_support.h"
#include "facade/rtc_engine.h"
#include "sim/control.h"

namespace corvane::bench {
namespace {

using Clock = std::chrono::steady_clock;
using Nanoseconds = std::chrono::duration<double, std::nano>;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr std::size_t kLuma = std::size_t{kWidth} * kHeight;
constexpr std::size_t kPictureBytes = kLuma * 3 / 2;
constexpr int kI420 = 1;
constexpr int kRawMemory = 1;
constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
constexpr int kSamplesPer10Ms = kSampleRate / 100;
constexpr int kBytesPerSample = 2;
constexpr std::size_t kSampleBytes = std::size_t{kSamplesPer10Ms} * kChannels * kBytesPerSample;
constexpr unsigned kUserId = 1234;
// The stand-ins record every call; their record is cleared this often, outside the timing. Its
// room, grown once before the timing, is kept, so that its growth never counts on either side.
constexpr long kPushesBetweenResets = 64;

std::vector<std::uint8_t>& pixels() {
    static std::vector<std::uint8_t> picture(kPictureBytes, 0x80);
    return picture;
}

std::array<std::int16_t, kSamplesPer10Ms * kChannels>& samples() {
    static std::array<std::int16_t, kSamplesPer10Ms * kChannels> buffer{};
    return buffer;
}

rtc::ExternalVideoFrame applicationPicture() {
    return {
        .type = kRawMemory, .format = kI420, .buffer = pixels().data(), .stride = kWidth, .height = kHeight};
}

rtc::ExternalAudioFrame applicationSound() {
    return {.samples = kSamplesPer10Ms,
            .bytesPerSample = kBytesPerSample,
            .channels = kChannels,
            .samplesPerSec = kSampleRate,
            .buffer = samples().data()};
}

// A facade with `adapter` installed, as an initialisation leaves it; the log is set up again when
// it goes, since a facade takes the application's log function with it.
template <typename Adapter>
class PushingEngine {
  public:
    explicit PushingEngine(std::unique_ptr<Adapter> made)
        : m_facade(std::make_unique<rtc::RTCEngine>()), m_adapter(made.get()) {
        corvane::facade::installAdapterForTesting(*m_facade, std::move(made));
    }
    ~PushingEngine() {
        m_facade.reset();
        installQuietLog();
    }
    PushingEngine(const PushingEngine&) = delete;
    PushingEngine& operator=(const PushingEngine&) = delete;

    rtc::RTCEngine& facade() { return *m_facade; }
    Adapter& adapter() { return *m_adapter; }

  private:
    std::unique_ptr<rtc::RTCEngine> m_facade;
    Adapter* m_adapter;  // owned by the facade
};

// Times `vendor` (the application's own push) and `ours` (the same push through the library)
// alternately, and a copy of `bytes` bytes. Counters: vendor_ns, push_ns, copy_ns; extra_ns, what
// ours adds to the vendor's push; "allocs", the allocations of ours beyond the vendor's, per push.
template <typename Vendor, typename Ours>
void pushInTurn(benchmark::State& state, std::size_t bytes, Vendor&& vendor, Ours&& ours) {
    // Starting a new log file belongs to the lines that the pushes write now and then; it allocates.
    const UnlimitedLogFile unlimited;
    std::vector<std::uint8_t> copied(bytes);
    Nanoseconds vendorTime{0};
    Nanoseconds oursTime{0};
    Nanoseconds copyTime{0};
    long vendorAllocations = 0;
    long oursAllocations = 0;
    for (long push = 0; push < kPushesBetweenResets; ++push) {
        vendor();
        ours();
    }
    sim::control::reset();
    long pushes = 0;
    for (auto _ : state) {
        if (++pushes % kPushesBetweenResets == 0) {
            sim::control::reset();
        }
        // Each side goes first every other time: the first push after the copy meets colder caches.
        const bool vendorFirst = pushes % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool vendorTurn = (turn == 0) == vendorFirst;
            AllocationCount counting;
            const auto start = Clock::now();
            if (vendorTurn) {
                vendor();
            } else {
                ours();
            }
            const Nanoseconds took = Clock::now() - start;
            (vendorTurn ? vendorTime : oursTime) += took;
            (vendorTurn ? vendorAllocations : oursAllocations) += counting.stop();
        }
        const auto copyStart = Clock::now();
        std::memcpy(copied.data(), pixels().data(), bytes);
        benchmark::ClobberMemory();
        copyTime += Clock::now() - copyStart;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["vendor_ns"] = vendorTime.count() / iterations;
    state.counters["push_ns"] = oursTime.count() / iterations;
    state.counters["copy_ns"] = copyTime.count() / iterations;
    state.counters["extra_ns"] = (oursTime - vendorTime).count() / iterations;
    state.counters["allocs"] = static_cast<double>(oursAllocations - vendorAllocations) / iterations;
}

// Engine type 1, initialised on its vendor, with both external sources on.
std::unique_ptr<rtc::AgoraRtcEngine> agoraAdapter() {
    sim::control::reset();
    auto adapter = std::make_unique<rtc::AgoraRtcEngine>();
    adapter->initWithEngineInfo("", "bench-app", "bench-room", kUserId, 1);
    adapter->enableExternalVideoSource(true);
    adapter->enableExternalAudioSource(true, kSampleRate, kChannels);
    return adapter;
}

// The vendor's media engine of engine type 1, as the application would ask for it.
agora::media::IMediaEngine* agoraMedia(rtc::AgoraRtcEngine& adapter) {
    void* media = nullptr;
    adapter.vendorEngine()->queryInterface(agora::rtc::AGORA_IID_MEDIA_ENGINE, &media);
    return static_cast<agora::media::IMediaEngine*>(media);
}

void BM_AgoraPushVideo(benchmark::State& state) {
    PushingEngine engine(agoraAdapter());
    agora::media::IMediaEngine* media = agoraMedia(engine.adapter());
    media->setExternalVideoSource(true, false);  // as the adapter did on its own media engine
    rtc::ExternalVideoFrame frame = applicationPicture();
    agora::media::ExternalVideoFrame own{.type = agora::media::ExternalVideoFrame::kBufferRawData,
                                         .format = agora::media::ExternalVideoFrame::kFormatI420,
                                         .buffer = pixels().data(),
                                         .stride = kWidth,
                                         .height = kHeight};
    pushInTurn(
        state, kPictureBytes, [&] { media->pushVideoFrame(&own); },
        [&] { engine.facade().pushExternalVideoFrame(&frame); });
    media->release();
}
BENCHMARK(BM_AgoraPushVideo);

void BM_AgoraPushAudio(benchmark::State& state) {
    PushingEngine engine(agoraAdapter());
    agora::media::IMediaEngine* media = agoraMedia(engine.adapter());
    rtc::ExternalAudioFrame sound = applicationSound();
    agora::media::AudioFrame own{.samples = kSamplesPer10Ms,
                                 .bytesPerSample = kBytesPerSample,
                                 .channels = kChannels,
                                 .samplesPerSec = kSampleRate,
                                 .buffer = samples().data()};
    pushInTurn(
        state, kSampleBytes, [&] { media->pushAudioFrame(&own); },
        [&] { engine.facade().pushExternalAudioFrame(&sound); });
    media->release();
}
BENCHMARK(BM_AgoraPushAudio);

// Engine type 7, initialised on its vendor, with both external sources on.
std::unique_ptr<rtc::TTTEngine> tttAdapter() {
    sim::control::reset();
    auto adapter = std::make_unique<rtc::TTTEngine>();
    adapter->initWithEngineInfo("join", "bench-app", "bench-room", kUserId, 7);
    adapter->enableExternalVideoSource(true);
    adapter->enableExternalAudioSource(true, kSampleRate, kChannels);
    return adapter;
}

void BM_TttPushVideo(benchmark::State& state) {
    PushingEngine engine(tttAdapter());
    TTTRtc::IRtcEngine* vendor = engine.adapter().vendorEngine();
    rtc::ExternalVideoFrame frame = applicationPicture();
    const std::uint8_t* y = pixels().data();
    const TTTRtc::ExternalVideoFrame own{.yBuffer = y,
                                         .uBuffer = y + kLuma,
                                         .vBuffer = y + kLuma + kLuma / 4,
                                         .yStride = kWidth,
                                         .uStride = kWidth / 2,
                                         .vStride = kWidth / 2,
                                         .width = kWidth,
                                         .height = kHeight};
    pushInTurn(
        state, kPictureBytes, [&] { vendor->pushExternalVideoFrame(&own); },
        [&] { engine.facade().pushExternalVideoFrame(&frame); });
}
BENCHMARK(BM_TttPushVideo);

void BM_TttPushAudio(benchmark::State& state) {
    PushingEngine engine(tttAdapter());
    TTTRtc::IRtcEngine* vendor = engine.adapter().vendorEngine();
    rtc::ExternalAudioFrame sound = applicationSound();
    TTTRtc::ExternalAudioFrame own{.buffer = samples().data(),
                                   .length = static_cast<int>(kSampleBytes),
                                   .channels = kChannels,
                                   .samples = kSamplesPer10Ms,
                                   .samplesPerSec = kSampleRate};
    pushInTurn(
        state, kSampleBytes, [&] { vendor->pushExternalAudioFrame(0, &own); },
        [&] { engine.facade().pushExternalAudioFrame(&sound); });
}
BENCHMARK(BM_TttPushAudio);

// Engine type 8 takes a frame of its own builder, which copies the picture: the application would
// build it too. Engine type 8 serves no external audio.
void BM_VolcPushVideo(benchmark::State& state) {
    sim::control::reset();
    auto made = std::make_unique<rtc::VolcRtcEngine>();
    made->initWithEngineInfo("volc-join-token", "bench-app", "bench-room", kUserId, 8);
    made->enableExternalVideoSource(true);
    PushingEngine engine(std::move(made));
    bytertc::IRTCVideo* vendor = engine.adapter().vendorEngine();
    rtc::ExternalVideoFrame frame = applicationPicture();
    std::uint8_t* y = pixels().data();
    bytertc::VideoFrameData data{
        .pixel_format = bytertc::kVideoPixelFormatI420, .width = kWidth, .height = kHeight};
    data.plane_data[0] = y;
    data.plane_data[1] = y + kLuma;
    data.plane_data[2] = y + kLuma + kLuma / 4;
    data.plane_stride[0] = kWidth;
    data.plane_stride[1] = kWidth / 2;
    data.plane_stride[2] = kWidth / 2;
    pushInTurn(
        state, kPictureBytes,
        [&] {
            const rtc::VolcPtr<bytertc::IVideoFrame> built(bytertc::buildVideoFrame(data));
            vendor->pushExternalVideoFrame(built.get());
        },
        [&] { engine.facade().pushExternalVideoFrame(&frame); });
}
BENCHMARK(BM_VolcPushVideo);

}  // namespace
}  // namespace corvane::bench
