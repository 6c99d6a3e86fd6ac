#include "base/base_rtc_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bitset>
#include <chrono>
#include <cstring>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "common/settings.h"
#include "diagnostics/system/system_info.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"
#include "support/loopback_server.h"
#include "support/test_adapter.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

using nlohmann::json;
using settings::Setting;

class Recorder : public rtc::IRTCEngineEventHandler {
  public:
    std::vector<std::string> events;
    std::vector<std::string> payloads;
    std::function<void()> onJoined;

    void onJoinedRoom(unsigned uid, const char* room) override {
        events.push_back("joined " + std::to_string(uid) + " " + room);
        if (onJoined) {
            onJoined();
        }
    }
    void onUserMuteAudio(unsigned uid, bool muted) override {
        events.push_back("mute " + std::to_string(uid) + " " + std::to_string(muted));
    }
    void onAudioVolume(unsigned uid, unsigned volume) override {
        events.push_back("volume " + std::to_string(uid) + " " + std::to_string(volume));
    }
    void onAudioVolume(unsigned uid, unsigned volume, int vad) override {
        events.push_back("volume " + std::to_string(uid) + " " + std::to_string(volume) + " " +
                         std::to_string(vad));
    }
    void onSeiTimestampArrived(unsigned uid, unsigned long long timestamp) override {
        events.push_back("sei " + std::to_string(uid) + " " + std::to_string(timestamp));
    }
    void onStreamMessage(unsigned uid, const char* data, unsigned length) override {
        events.push_back("stream " + std::to_string(uid) + " " + std::to_string(length));
        // The byte after the payload is always there and zero.
        payloads.emplace_back(data, length + 1);
    }
    void onRTCMessage(unsigned uid, const char* message, unsigned long long timestamp) override {
        events.push_back("rtc " + std::to_string(uid) + " " + std::to_string(timestamp) + " " + message);
    }
};

class EngineBase : public LogTest {
  protected:
    TestAdapter engine{8};
    Recorder handler;
};

TEST_F(EngineBase, StartsWithTheLibraryVersionAndTheStreamTag) {
    int build = 0;
    EXPECT_STREQ(engine.getVersion(&build), "3.26.0.515");
    EXPECT_EQ(build, 1);
    EXPECT_STREQ(engine.getVersion(nullptr), "3.26.0.515");
    EXPECT_STREQ(engine.getSdkVersion(), "3.26.0.515");
    EXPECT_EQ(engine.getVideoDeviceManager(), nullptr);
    unsigned long long sei = 1;
    EXPECT_FALSE(engine.getCurSeiTimestamp(sei));
    EXPECT_EQ(sei, 0U);
}

TEST_F(EngineBase, HandlerMayCallOperationsThatRaiseEvents) {
    engine.registerEventHandler(&handler);
    handler.onJoined = [&] {
        engine.onUserMuteAudio(7, true);
        engine.registerEventHandler(&handler);
    };
    engine.onJoinChannelSuccess("room", 42, 120);
    EXPECT_EQ(handler.events, (std::vector<std::string>{"joined 42 room", "mute 7 1"}));
    EXPECT_EQ(engine.myUserId(), 42U);

    // No handler, no call; a null channel stops at its warning.
    engine.registerEventHandler(nullptr);
    engine.onJoinChannelSuccess(nullptr, 1, 0);
    engine.onUserMuteAudio(7, false);
    EXPECT_EQ(handler.events.size(), 2U);
    EXPECT_EQ(engine.myUserId(), 42U);
}

TEST_F(EngineBase, VolumesGiveTheLocalVoiceActivityOnly) {
    engine.registerEventHandler(&handler);
    const rtc::SpeakerVolume speakers[] = {{0, 30, 1, 0}, {55, 40, 1, 0}};
    engine.onAudioVolumeIndication(speakers, 2, 0);
    EXPECT_EQ(handler.events,
              (std::vector<std::string>{"volume 0 30", "volume 0 30 1", "volume 55 40", "volume 55 40 0"}));
}

TEST_F(EngineBase, RemoteStreamsFollowOfflineAndLeave) {
    engine.setRemoteStream(7, rtc::RemoteStream::Audio, true);
    engine.setRemoteStream(7, rtc::RemoteStream::Video, true);
    engine.setRemoteStream(3, rtc::RemoteStream::Video, true);
    EXPECT_EQ(engine.remoteStreams().at(7).to_ulong(), 3U);
    EXPECT_EQ(engine.remoteStreams().at(3).to_ulong(), 2U);
    engine.setAllRemoteStreams(rtc::RemoteStream::Video, false);
    EXPECT_EQ(engine.remoteStreams(), (std::map<unsigned, std::bitset<16>>{{3, 0}, {7, 1}}));
    engine.onUserOffline(7);
    EXPECT_EQ(engine.remoteStreams().count(7), 0U);
    engine.onLeaveChannel({});
    EXPECT_TRUE(engine.remoteStreams().empty());
}

std::string message(const rtc::message::Tag& tag, std::uint64_t timeMs, const std::string& payload) {
    std::string bytes(reinterpret_cast<const char*>(tag.data()), tag.size());
    const std::uint64_t wire = rtc::hostToNetwork64(timeMs);
    bytes.append(reinterpret_cast<const char*>(&wire), sizeof wire);
    return bytes + payload;
}

TEST_F(EngineBase, DeliversInBandMessages) {
    engine.registerEventHandler(&handler);
    const std::string sei = message(rtc::message::kSeiTimestampTag, 123456, "");
    const std::string stream = message(rtc::message::kStreamMessageTag, 1, "0123456789");
    const std::string longStream = message(rtc::message::kStreamMessageTag, 1, std::string(1500, 'x'));
    const std::string rtcMessage = message(rtc::message::kRtcMessageTag, 77, "hello");
    const std::string shortStream = stream.substr(0, 20);

    engine.onSeiTimestampMessage(5, sei.data(), static_cast<int>(sei.size()));
    engine.onStreamMessage(5, 0, stream.data(), static_cast<int>(stream.size()));
    engine.onStreamMessage(5, 0, longStream.data(), static_cast<int>(longStream.size()));
    engine.onRTCMessage(5, 0, rtcMessage.data(), static_cast<int>(rtcMessage.size()));
    // Short, null or of another kind: dropped.
    engine.onStreamMessage(5, 0, shortStream.data(), static_cast<int>(shortStream.size()));
    engine.onStreamMessage(5, 0, nullptr, 100);
    engine.onRTCMessage(5, 0, stream.data(), static_cast<int>(stream.size()));
    engine.onSeiTimestampMessage(5, stream.data(), static_cast<int>(stream.size()));

    EXPECT_EQ(handler.events,
              (std::vector<std::string>{"sei 5 123456", "stream 5 10", "stream 5 1024", "rtc 5 77 hello"}));
    EXPECT_EQ(handler.payloads[0], std::string("0123456789") + '\0');
    EXPECT_EQ(handler.payloads[1], std::string(1024, 'x') + '\0');
    unsigned long long now = 0;
    EXPECT_TRUE(engine.getCurSeiTimestamp(now));
    EXPECT_GE(now, 123456U);
}

TEST_F(EngineBase, SendsStreamMessagesBehindTheTag) {
    std::vector<std::string> sent;
    auto send = [&](const char* bytes, std::size_t size) {
        sent.emplace_back(bytes, size);
        return 5;
    };
    EXPECT_EQ(engine.sendBuiltStreamMessage("abc", 3, 0x0102030405060708ULL, send), 5);
    EXPECT_EQ(engine.sendBuiltStreamMessage(std::string(1001, 'x').c_str(), 1001, 0, send), -114);
    EXPECT_EQ(engine.sendBuiltStreamMessage(nullptr, 3, 0, send), -1);
    ASSERT_EQ(sent.size(), 1U);
    const std::string& data = sent[0];
    ASSERT_EQ(data.size(), 27U);
    EXPECT_EQ(std::memcmp(data.data(), rtc::message::kStreamMessageTag.data(), 16), 0);
    EXPECT_EQ(static_cast<unsigned char>(data[16]), 0x01);
    EXPECT_EQ(static_cast<unsigned char>(data[23]), 0x08);
    EXPECT_EQ(data.substr(24), "abc");
}

class EngineTime : public LogTest {
  protected:
    void SetUp() override {
        LogTest::SetUp();
        settings::setForTesting(Setting::TimeServiceHost, "127.0.0.1:" + std::to_string(service.port()));
    }
    void TearDown() override {
        settings::setForTesting(Setting::TimeServiceHost, "");
        LogTest::TearDown();
    }
    LoopbackServer service;
};

TEST_F(EngineTime, AlignsWithTheTimeServiceOnConstruction) {
    const LogCapture capture;
    service.respond(200, R"({"status":true,"data":{"timestamp":5000000}})");
    const auto before = static_cast<std::int64_t>(getCurrentTimeMs());
    TestAdapter engine{8};
    ASSERT_TRUE(service.waitForRequests(1));
    ASSERT_TRUE(LogCapture::waitFor([](const std::vector<LogLine>& lines) {
        return std::any_of(lines.begin(), lines.end(),
                           [](const LogLine& line) { return line.message.starts_with("server sei time="); });
    }));
    ASSERT_TRUE(engine.serverTimeNow().has_value());
    const auto elapsed = static_cast<std::int64_t>(getCurrentTimeMs()) - before;
    const std::int64_t server = static_cast<std::int64_t>(*engine.serverTimeNow());
    EXPECT_GE(server, 5000000);
    EXPECT_LE(server, 5000000 + elapsed);
    EXPECT_EQ(service.requests()[0].target, "/api/timestamp");

    // A time from the application replaces the service's.
    EXPECT_TRUE(engine.setServerTimestamp(9000000000ULL));
    EXPECT_GE(*engine.serverTimeNow(), 9000000000ULL);
}

TEST_F(EngineTime, ReleaseDoesNotWaitForATimeRequestInFlight) {
    service.respondWith(Reply::hang());
    const auto start = std::chrono::steady_clock::now();
    {
        TestAdapter engine{8};
        ASSERT_TRUE(service.waitForRequests(1));
    }
    // Well under the request's three tries of two seconds. (Where a shut-down socket does not wake
    // the read, the client abandons the request after its grace of two seconds.)
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

json tokenPayload() {
    return {{"type", 8},
            {"roomStr", "room-1"},
            {"user", 42},
            {"planid", 3},
            {"appid", "app-1"},
            {"token", "vendor-credential-XYZ"},
            {"urls", {{"logUpload", "http://logs.invalid/up"}, {"fullLogPc", "http://full.invalid/"}}}};
}

TEST_F(EngineBase, TokensFillTheIdentityAndARefusedOneStoresNothing) {
    const LogCapture capture;
    const std::string first = makeToken(tokenPayload());
    ASSERT_TRUE(engine.handleToken(first.c_str()));
    rtc::token::TokenState state = engine.tokenState();
    EXPECT_EQ(state.roomId, "room-1");
    EXPECT_EQ(state.myUserId, 42U);
    EXPECT_EQ(state.realToken, "vendor-credential-XYZ");
    EXPECT_EQ(state.logupload, "https://logs.invalid/up");

    json second = tokenPayload();
    second["roomStr"] = std::string(65, 'r');
    EXPECT_FALSE(engine.handleToken(makeToken(second).c_str()));
    EXPECT_FALSE(engine.handleToken("not.a.token"));
    EXPECT_FALSE(engine.handleToken(nullptr));
    EXPECT_EQ(engine.roomId(), "room-1");
    EXPECT_EQ(engine.tokenState().token, first);

    // A later token without a join token of its own never joins with the earlier one's.
    json third = tokenPayload();
    third.erase("token");
    third["appid"] = "app-2";
    ASSERT_TRUE(engine.handleToken(makeToken(third).c_str()));
    EXPECT_EQ(engine.tokenState().realToken, "app-2");

    for (const std::string& text : LogCapture::texts()) {
        EXPECT_EQ(text.find("vendor-credential-XYZ"), std::string::npos) << text;
        EXPECT_EQ(text.find(first), std::string::npos) << text;
    }
    // Only the refusal of an empty text is the entry's own; the reading's lines name the parse.
    const auto entry = LogCapture::linesOf("rtc::BaseRtcEngine::handleToken");
    ASSERT_EQ(entry.size(), 1U);
    EXPECT_EQ(entry[0].level + " " + entry[0].message, "ERROR token is empty!");
    const auto parse = LogCapture::linesOf("rtc::BaseRtcEngine::parseToken");
    ASSERT_FALSE(parse.empty());
    EXPECT_EQ(parse.front().message, "m_token: " + std::to_string(first.size()));
}

TEST_F(EngineBase, RelayTokensAndRelayInformation) {
    std::string room;
    std::int64_t user = 0;
    std::string realToken = "kept";
    json relay = {{"type", 3}, {"roomStr", "dst"}, {"user", 9}};
    ASSERT_TRUE(engine.parseTokenAll(makeToken(relay).c_str(), room, user, realToken));
    EXPECT_EQ(room, "dst");
    EXPECT_EQ(user, 9);
    EXPECT_EQ(realToken, "kept");
    EXPECT_FALSE(engine.parseTokenAll(nullptr, room, user, realToken));

    engine.addRelayInfo("A", "B", 7);
    engine.addRelayInfo("A", "B", 9);
    engine.addRelayInfo("A", "C", 8);
    engine.addRelayInfo("", "C", 8);
    EXPECT_EQ(engine.relayInfo().at("A"), (std::map<std::string, std::uint64_t>{{"B", 9}, {"C", 8}}));
    engine.removeRelayInfo("A");
    EXPECT_TRUE(engine.relayInfo().empty());
}

}  // namespace
}  // namespace corvane::test
