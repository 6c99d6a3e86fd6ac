// Null texts, records, arrays and buffers and negative counts from the application: each call
// answers its failure value, or treats a null text as empty, and never crashes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "contract/contract_fixture.h"

namespace corvane::contract {
namespace {

struct NullCase {
    const char* name;
    std::function<bool(rtc::IRTCEngine&)> refused;  // true when the call answered its failure value
};

bool micRefuses(rtc::IRTCEngine& engine, const std::function<bool(rtc::IMicManager&)>& call) {
    rtc::IMicManager* manager = engine.getMicManager();
    return manager != nullptr && call(*manager);
}

bool cameraRefuses(rtc::IRTCEngine& engine, const std::function<bool(rtc::IVideoDeviceManager&)>& call) {
    rtc::IVideoDeviceManager* manager = engine.getVideoDeviceManager();
    if (manager == nullptr) {
        manager = engine.getNewVideoDeviceManager();
    }
    return manager != nullptr && call(*manager);
}

bool playoutRefuses(rtc::IRTCEngine& engine, const std::function<bool(rtc::IPlayoutManager&)>& call) {
    rtc::IPlayoutManager* manager = engine.getPlayoutManager();
    return manager != nullptr && call(*manager);
}

const std::string& someToken() {
    static const std::string token = "not.a-token";
    return token;
}

using NullInputsTest = ContractTest;

TEST_P(NullInputsTest, NullAndNegativeArgumentsAnswerTheFailureValue) {
    joinMainRoom();
    const char* oneToken[] = {someToken().c_str()};
    const NullCase cases[] = {
        {"stream message without data",
         [this](rtc::IRTCEngine& e) { return !messageSent(e.sendStreamMessage(nullptr, 4, 0)); }},
        {"external audio without a frame",
         [](rtc::IRTCEngine& e) { return e.pushExternalAudioFrame(nullptr) != 0; }},
        {"external audio of a source without a frame",
         [](rtc::IRTCEngine& e) { return e.pushExternalAudioFrame(nullptr, 1) != 0; }},
        {"transcoding without a record",
         [](rtc::IRTCEngine& e) { return !e.setLiveTranscoding(nullptr, 0); }},
        {"relay without a source",
         [&](rtc::IRTCEngine& e) { return e.startChannelMediaRelay(nullptr, oneToken, 1) < 0; }},
        {"relay update without destinations",
         [&](rtc::IRTCEngine& e) { return e.updateChannelMediaRelay(oneToken[0], nullptr, 1) < 0; }},
        {"channel without a token",
         [](rtc::IRTCEngine& e) { return e.initChannelToken(nullptr, nullptr) == nullptr; }},
        {"token reading without a token",
         [](rtc::IRTCEngine& e) {
             unsigned long long roomId = 0;
             unsigned long long userId = 0;
             return !e.parseToken(nullptr, roomId, userId);
         }},
        {"microphone id into no buffer",
         [&](rtc::IRTCEngine& e) {
             return micRefuses(e, [](rtc::IMicManager& m) { return !m.getCurDeviceID(nullptr); });
         }},
        {"microphone selected by no id",
         [&](rtc::IRTCEngine& e) {
             return micRefuses(e, [](rtc::IMicManager& m) { return !m.setCurDeviceID(nullptr); });
         }},
        {"camera listed into no buffers",
         [&](rtc::IRTCEngine& e) {
             return cameraRefuses(
                 e, [](rtc::IVideoDeviceManager& m) { return !m.getDevice(0, nullptr, nullptr); });
         }},
        {"speaker information into no buffers",
         [&](rtc::IRTCEngine& e) {
             return playoutRefuses(
                 e, [](rtc::IPlayoutManager& m) { return !m.getCurDeviceInfo(nullptr, nullptr); });
         }},
        {"all speakers into no buffers",
         [&](rtc::IRTCEngine& e) {
             return playoutRefuses(
                 e, [](rtc::IPlayoutManager& m) { return m.getAllDeviceInfo(nullptr, nullptr) <= 0; });
         }},
    };
    for (const NullCase& c : cases) {
        EXPECT_TRUE(c.refused(*engine)) << c.name;
    }
}

TEST_P(NullInputsTest, NullTextsAndRecordsOfCallsWithoutAResultAreHarmless) {
    joinMainRoom();
    engine->setRemoteVolume(kEchoUser, 50, nullptr);
    engine->setupRemoteVideo(kEchoUser, nullptr, nullptr);
    engine->pushExternalVideoFrame(nullptr);
    EXPECT_EQ(engine->enableLoopbackRecording(false, nullptr), 0);
    EXPECT_NE(engine->getVersion(nullptr), nullptr);
    const std::string payload = "still in the room";
    EXPECT_TRUE(
        messageSent(engine->sendStreamMessage(payload.data(), static_cast<unsigned>(payload.size()), 0)));
    EXPECT_TRUE(events.log.waitFor("onStreamMessage " + std::to_string(kEchoUser) + " " + payload));
}

CORVANE_CONTRACT_SUITE(NullInputsTest);

}  // namespace
}  // namespace corvane::contract
