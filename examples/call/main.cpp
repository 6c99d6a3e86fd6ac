// A whole call in one file: make a token, join a room, watch the events, receive frames, get a
// message back from the room's echo user and leave.
//
//     call [engine-type]      (engine type 1 by default)
//
// Exits with 0 when every step of the call succeeded, else with 1.
#include <corvane/corvane.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr unsigned kMyUser = 1001;
constexpr const char* kRoom = "example-room";
constexpr auto kStepTimeout = std::chrono::seconds(5);

// Tokens are compact web tokens: base64url of a header, of a JSON payload and of a signature.
std::string base64Url(const std::string& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned bits = 0;
    int bitCount = 0;
    for (const char c : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        bitCount += 8;
        while (bitCount >= 6) {
            bitCount -= 6;
            out.push_back(kAlphabet[(bits >> bitCount) & 0x3F]);
        }
    }
    if (bitCount > 0) {
        out.push_back(kAlphabet[(bits << (6 - bitCount)) & 0x3F]);
    }
    return out;
}

// Your service issues these; here we make one: the engine type, the room, the user, the plan and
// the engine's own application id and join token.
std::string makeToken(int engineType) {
    const std::string payload = "{\"type\":" + std::to_string(engineType) + ",\"roomStr\":\"" + kRoom +
                                "\",\"user\":" + std::to_string(kMyUser) +
                                ",\"planid\":1,\"appid\":\"example-app\",\"token\":\"example-join-token\"}";
    return base64Url("{\"alg\":\"HS256\",\"typ\":\"JWT\"}") + "." + base64Url(payload) + "." +
           base64Url("example-signature");
}

// Callbacks come on the engine's threads: this handler prints them and lets main() wait for them.
class CallEvents : public rtc::IRTCEngineEventHandler {
  public:
    void onJoinedRoom(unsigned int uid, const char* roomId) override {
        mark(joined, "joined room " + std::string(roomId) + " as user " + std::to_string(uid));
    }
    void onUserJoined(unsigned int uid) override {
        mark(peerJoined, "user " + std::to_string(uid) + " is in the room");
    }
    void onStreamMessage(unsigned int uid, const char* data, unsigned int length) override {
        mark(messageBack,
             "message from user " + std::to_string(uid) + ": \"" + std::string(data, length) + "\"");
    }
    void onLeaveRoom() override { mark(left, "left the room"); }
    void onError(rtc::RTC_RET_CODE code, const char* message) override {
        std::printf("  error %d: %s\n", static_cast<int>(code), message);
    }

    // Waits until `flag` is set; false after kStepTimeout.
    bool waitFor(const bool& flag) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, kStepTimeout, [&] { return flag; });
    }

    bool joined = false, peerJoined = false, messageBack = false, left = false;

  private:
    void mark(bool& flag, const std::string& what) {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::printf("  event: %s\n", what.c_str());
        flag = true;
        m_changed.notify_all();
    }

    std::mutex m_mutex;  // guards the flags
    std::condition_variable m_changed;
};

// Frames come on the engine's media threads; keep these callbacks short.
class FrameCounter : public rtc::IVideoFrameObserver {
  public:
    bool onCaptureVideoFrame(rtc::VideoFrame&) override {
        ++local;
        return true;
    }
    bool onRenderVideoFrame(unsigned int, rtc::VideoFrame& frame) override {
        width = frame.width;
        height = frame.height;
        ++remote;
        return true;
    }
    bool onScaleRenderVideoFrame(rtc::VideoFrame&) override { return true; }
    bool onPreEncodeVideoFrame(rtc::VideoFrame&) override { return true; }
    bool onEncodedVideoFrame(rtc::EncodedVideoFrameInfo*) override { return true; }

    std::atomic<int> local{0}, remote{0}, width{0}, height{0};
};

// The library's own log: only its errors, on standard error.
void logErrors(const char* line) { std::fputs(line, stderr); }

bool step(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    return ok;
}

bool waitForFrames(const FrameCounter& frames) {
    const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
    while ((frames.local == 0 || frames.remote == 0) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return frames.local > 0 && frames.remote > 0;
}

bool makeCall(rtc::IRTCEngine& engine, CallEvents& events, FrameCounter& frames, int engineType) {
    if (!step(engine.initWithToken(makeToken(engineType).c_str(), nullptr) == 0, "initialise from a token") ||
        !step(engine.joinRoom() && events.waitFor(events.joined), "join the room") ||
        !step(events.waitFor(events.peerJoined), "meet the echo user") ||
        !step(waitForFrames(frames), "receive frames")) {
        return false;
    }
    std::printf("  frames: %d local, %d remote of %dx%d\n", frames.local.load(), frames.remote.load(),
                frames.width.load(), frames.height.load());
    const std::string hello = "hello, room";
    // Some engines answer a sent message with a positive count; only a negative result is a failure.
    const bool sent = engine.sendStreamMessage(hello.data(), static_cast<unsigned>(hello.size()), 0) >= 0;
    return step(sent && events.waitFor(events.messageBack), "get a message back") &&
           step(engine.leaveRoom() && events.waitFor(events.left), "leave the room");
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);  // each line as it happens, also into a pipe
    const int engineType = argc > 1 ? std::atoi(argv[1]) : 1;
    std::printf("call on engine type %d\n", engineType);

    registerLogFunc(logErrors, rtc::RTC_LOG_ERROR);
    rtc::IRTCEngine* engine = getRtcEngineInstance();
    CallEvents events;
    FrameCounter frames;
    engine->registerEventHandler(&events);  // kept for the engine that initialisation makes
    engine->registerVideoFrameObserver(&frames);

    const bool ok = makeCall(*engine, events, frames, engineType);

    engine->registerVideoFrameObserver(nullptr);
    engine->registerEventHandler(nullptr);
    releaseRtcEngineInstance();
    std::printf("%s\n", ok ? "call succeeded" : "call failed");
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
