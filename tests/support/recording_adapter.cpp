#include "support/recording_adapter.h"

#include <memory>

#include "facade/rtc_engine.h"

namespace corvane::test {

testing::StrictMock<RecordingAdapter>& installRecordingAdapter(
    rtc::RTCEngine& engine, const std::function<void(testing::StrictMock<RecordingAdapter>&)>& prepare) {
    auto adapter = std::make_unique<testing::StrictMock<RecordingAdapter>>();
    testing::StrictMock<RecordingAdapter>& recording = *adapter;
    if (prepare) {
        prepare(recording);
    } else {
        using testing::_;
        using testing::AnyNumber;
        EXPECT_CALL(recording, registerLogFunc(_, _)).Times(AnyNumber());
        EXPECT_CALL(recording, registerEventHandler(_)).Times(AnyNumber());
        EXPECT_CALL(recording, registerVideoFrameObserver(_)).Times(AnyNumber());
        EXPECT_CALL(recording, registerAudioFrameObserver(_)).Times(AnyNumber());
        EXPECT_CALL(recording, destroyed()).Times(AnyNumber());
    }
    corvane::facade::installAdapterForTesting(engine, std::move(adapter));
    return recording;
}

}  // namespace corvane::test
