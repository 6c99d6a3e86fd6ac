// The facade's lifecycle and registrations: what it hands an adapter, what it keeps, and what it
// releases when it goes.
#include "facade/rtc_engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "common/log.h"
#include "diagnostics/log/log_config.h"
#include "diagnostics/log/log_sink.h"
#include "diagnostics/log/log_uploader.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"
#include "support/recording_adapter.h"

namespace corvane::test {
namespace {

using corvane::log::logConfig;
using testing::_;
using testing::AllOf;
using testing::AnyNumber;
using testing::InSequence;
using testing::Ne;
using testing::NotNull;
using testing::Return;

using Adapter = testing::StrictMock<RecordingAdapter>;

class Facade : public LogTest {};

// Joins each level and message with one space, so a line with an empty message comes out as "INFO
// " with a trailing space. The tests compare against exactly that form, and dropping the space
// here would break them.
std::vector<std::string> messagesOf(const std::string& method) {
    std::vector<std::string> result;
    for (const LogLine& line : LogCapture::linesOf(method)) {
        result.push_back(line.level + " " + line.message);
    }
    return result;
}

// Turns a number into a pointer that serves only as an identity: the tests compare it and no
// object stands behind it. Different numbers, such as 0x10 and 0x11, stand for different
// observers. Code that calls through such a pointer would crash.
template <typename T>
T* fake(std::uintptr_t value) {
    return reinterpret_cast<T*>(value);
}

// Adapter is a strict mock, so a call without a matching expectation fails the test. This admits
// the null registrations and the destruction that come when an engine lets its adapter go, any
// number of times including none, for tests that check something else.
void allowTeardown(Adapter& adapter) {
    EXPECT_CALL(adapter, registerEventHandler(nullptr)).Times(AnyNumber());
    EXPECT_CALL(adapter, registerVideoFrameObserver(nullptr)).Times(AnyNumber());
    EXPECT_CALL(adapter, registerAudioFrameObserver(nullptr)).Times(AnyNumber());
    EXPECT_CALL(adapter, destroyed()).Times(AnyNumber());
}

TEST_F(Facade, StartsWithoutAdapterAndWithEngineTypeMinusOne) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    EXPECT_EQ(engine.getEngineImpl(), nullptr);
    EXPECT_EQ(engine.getEngineType(), -1);
    // The query logs its entry line with an empty message and, unlike the registrations below, no
    // warning about the missing adapter.
    EXPECT_EQ(messagesOf("rtc::RTCEngine::getEngineType"), std::vector<std::string>{"INFO "});
    // The comparison is by address: the engine hands out the shared configuration object itself,
    // not a copy.
    EXPECT_EQ(engine.getLogConfig(), &logConfig());
}

TEST_F(Facade, RegistrationsBeforeAnAdapterAreKeptWithAWarning) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    rtc::IRTCEngineEventHandler handler;

    engine.registerEventHandler(&handler);
    // The observer registrations return false while there is no adapter, yet the pointers are
    // kept, as the hand-over further down shows.
    EXPECT_FALSE(engine.registerVideoFrameObserver(fake<rtc::IVideoFrameObserver>(0x10)));
    EXPECT_FALSE(engine.registerAudioFrameObserver(fake<rtc::IAudioFrameObserver>(0x20)));

    // Each call logs two lines in this order: its entry line with an empty message, then the
    // warning.
    const std::vector<std::string> warned{"INFO ", "WARN not init engine."};
    EXPECT_EQ(messagesOf("rtc::RTCEngine::registerEventHandler"), warned);
    EXPECT_EQ(messagesOf("rtc::RTCEngine::registerVideoFrameObserver"), warned);
    EXPECT_EQ(messagesOf("rtc::RTCEngine::registerAudioFrameObserver"), warned);

    // The expectations are set in the callback because the hand-over takes place during the
    // installation. Set afterwards, they would come too late for the strict mock.
    installRecordingAdapter(engine, [&](Adapter& adapter) {
        // The sequence covers every expectation created while this object lives, including those
        // made inside allowTeardown. The log function therefore has to come first, then the
        // handler and the two observers, and the null registrations only after them.
        const InSequence inOrder;
        EXPECT_CALL(adapter, registerLogFunc(_, rtc::RTC_LOG_INFO));
        EXPECT_CALL(adapter, registerEventHandler(&handler));
        EXPECT_CALL(adapter, registerVideoFrameObserver(fake<rtc::IVideoFrameObserver>(0x10)));
        EXPECT_CALL(adapter, registerAudioFrameObserver(fake<rtc::IAudioFrameObserver>(0x20)));
        allowTeardown(adapter);
    });
}

// A handler or observer that the application replaced may be gone: a later adapter gets the latest.
TEST_F(Facade, ANewAdapterGetsTheLatestRegistrationsNeverReplacedOnes) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    rtc::IRTCEngineEventHandler first;
    rtc::IRTCEngineEventHandler second;
    engine.registerEventHandler(&first);
    engine.registerVideoFrameObserver(fake<rtc::IVideoFrameObserver>(0x10));
    engine.registerAudioFrameObserver(fake<rtc::IAudioFrameObserver>(0x20));
    Adapter& current = installRecordingAdapter(engine);

    // These expectations are added after the installation, so they cover only the replacements
    // made below and not the first hand-over.
    EXPECT_CALL(current, registerEventHandler(&second));
    EXPECT_CALL(current, registerVideoFrameObserver(fake<rtc::IVideoFrameObserver>(0x11)))
        .WillOnce(Return(true));
    EXPECT_CALL(current, registerAudioFrameObserver(nullptr)).WillOnce(Return(true));
    // Drops the lines of the first registration, which was made without an adapter and so logged a
    // warning. The check below then sees only the line of the second call.
    LogCapture::clear();
    engine.registerEventHandler(&second);
    EXPECT_TRUE(engine.registerVideoFrameObserver(fake<rtc::IVideoFrameObserver>(0x11)));
    // A null observer is an ordinary registration: it is forwarded, the adapter's result is
    // returned, and null becomes the latest value, which the next adapter receives in place of
    // 0x20.
    EXPECT_TRUE(engine.registerAudioFrameObserver(nullptr));
    EXPECT_EQ(messagesOf("rtc::RTCEngine::registerEventHandler"), std::vector<std::string>{"INFO "});

    // The strict mock makes this a check in both directions: the second adapter has to get the
    // latest values, and a call with the first handler, 0x10 or 0x20 would fail the test.
    installRecordingAdapter(engine, [&](Adapter& next) {
        EXPECT_CALL(next, registerLogFunc(_, _));
        EXPECT_CALL(next, registerEventHandler(&second));
        EXPECT_CALL(next, registerVideoFrameObserver(fake<rtc::IVideoFrameObserver>(0x11)));
        EXPECT_CALL(next, registerAudioFrameObserver(nullptr)).Times(2);  // handed over, then the teardown's
        EXPECT_CALL(next, registerEventHandler(nullptr));
        EXPECT_CALL(next, registerVideoFrameObserver(nullptr));
        EXPECT_CALL(next, destroyed());
    });
}

TEST_F(Facade, ReleasesItsAdapterInOrderAndClosesTheLogDestinations) {
    // Allocated on the heap so that the test decides when the destructor runs and can look at the
    // logging state afterwards.
    auto* engine = new rtc::RTCEngine;
    // The capture function is registered through the engine and no LogCapture object is used, so
    // that the null found in the configuration at the end can be put down to the engine's
    // destructor.
    engine->registerLogFunc(LogCapture::function(), rtc::RTC_LOG_INFO);
    rtc::IRTCEngineEventHandler handler;
    engine->registerEventHandler(&handler);
    engine->registerVideoFrameObserver(fake<rtc::IVideoFrameObserver>(0x10));
    engine->registerAudioFrameObserver(fake<rtc::IAudioFrameObserver>(0x20));
    std::vector<std::string> linesAtDeletion;
    installRecordingAdapter(*engine, [&](Adapter& adapter) {
        EXPECT_CALL(adapter, registerLogFunc(_, _));
        EXPECT_CALL(adapter, registerEventHandler(&handler));
        EXPECT_CALL(adapter, registerVideoFrameObserver(fake<rtc::IVideoFrameObserver>(0x10)));
        EXPECT_CALL(adapter, registerAudioFrameObserver(fake<rtc::IAudioFrameObserver>(0x20)));
        // Only the expectations from here on are ordered. The four above, for the hand-over, may
        // be met in any order among themselves.
        const InSequence inOrder;
        EXPECT_CALL(adapter, registerEventHandler(nullptr));
        EXPECT_CALL(adapter, registerVideoFrameObserver(nullptr));
        EXPECT_CALL(adapter, registerAudioFrameObserver(nullptr));
        // Takes a snapshot of the destructor's lines at the moment the adapter goes. It holds the
        // first two lines but not "engineImpl deleted!", which shows that the last line is logged
        // after the deletion and not before it.
        EXPECT_CALL(adapter, destroyed()).WillOnce([&] {
            linesAtDeletion = messagesOf("rtc::RTCEngine::~RTCEngine");
        });
    });
    // Puts something into the uploader's buffer. Without the assertion that it is not empty, the
    // final check for zero bytes could pass without anything having been discarded.
    LOG_INFO << "queued for upload";
    ASSERT_GT(LogUploader::getInstance()->bufferedBytes(), 0U);

    delete engine;

    EXPECT_EQ(linesAtDeletion,
              (std::vector<std::string>{"INFO start release engineImpl", "INFO start delete engineImpl"}));
    // The third line still reaches the capture function, so the destructor clears the function
    // only after its last message.
    EXPECT_EQ(messagesOf("rtc::RTCEngine::~RTCEngine"),
              (std::vector<std::string>{"INFO start release engineImpl", "INFO start delete engineImpl",
                                        "INFO engineImpl deleted!"}));
    EXPECT_EQ(logConfig().logFunc.load(), nullptr);
    EXPECT_EQ(LogUploader::getInstance()->bufferedBytes(), 0U);
}

TEST_F(Facade, ForwardsRegistrationsMadeWithAnAdapterWithoutAWarning) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    Adapter& adapter = installRecordingAdapter(engine);
    // A mocked function returning bool gives false by default, so returning true here shows that
    // the caller receives the adapter's own answer.
    EXPECT_CALL(adapter, registerVideoFrameObserver(fake<rtc::IVideoFrameObserver>(0x10)))
        .WillOnce(Return(true));

    EXPECT_TRUE(engine.registerVideoFrameObserver(fake<rtc::IVideoFrameObserver>(0x10)));
    EXPECT_EQ(messagesOf("rtc::RTCEngine::registerVideoFrameObserver"), std::vector<std::string>{"INFO "});
}

}  // namespace
}  // namespace corvane::test
