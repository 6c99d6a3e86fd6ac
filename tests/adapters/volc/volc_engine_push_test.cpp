// Transcoding and CDN push of the adapter of engine type 8: the parameter object the vendor gets,
// one task per address, and the push events as the application sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "adapters/volc/volc_fixture.h"

namespace corvane::test {
namespace {

// A plain substring search, so one expected string may span several neighbouring arguments as long
// as their order and spacing match.
bool hasArg(const sim::control::Call& call, const std::string& arg) {
    return call.args.find(arg) != std::string::npos;
}

// The push states that reach the application, as "url state error".
class PushEvents : public rtc::IRTCEngineEventHandler {
  public:
    void onRtmpStreamingStateChanged(const char* url, rtc::RTMP_STREAM_PUBLISH_STATE state,
                                     rtc::RTMP_STREAM_PUBLISH_ERROR error) override {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(std::string(url) + " " + std::to_string(state) + " " + std::to_string(error));
        m_changed.notify_all();
    }
    // Searches the whole history, not just new events: one that arrived before the call is found
    // at once. A string can therefore be awaited reliably only the first time it is expected.
    bool waitFor(const std::string& event) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] {
            return std::find(m_seen.begin(), m_seen.end(), event) != m_seen.end();
        });
    }
    // Returns a copy made under the lock, which the caller can read while further events arrive.
    std::vector<std::string> seen() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_seen;
};

// The task id of a start or stop call.
std::string taskOf(const sim::control::Call& call) {
    // The 5 skips "task=" itself, so "task=7, room=4711" gives "7". When no comma follows, find
    // returns npos and the oversized length makes substr run to the end of the text. The call has
    // to contain "task=".
    const std::size_t begin = call.args.find("task=") + 5;
    return call.args.substr(begin, call.args.find(',', begin) - begin);
}

class VolcEnginePush : public VolcTest {
  protected:
    // The base has to run first, because it provides the engine used here. The layout is one the
    // adapter accepts, with two users side by side on a 640-wide canvas, the second starting at x
    // 320; tests change single values from there.
    void SetUp() override {
        VolcTest::SetUp();
        m_engine->registerEventHandler(&m_push);
        ASSERT_TRUE(m_engine->joinRoom());
        m_transcoding.audioSampleRate = 44100;
        m_transcoding.audioChannels = 2;
        m_transcoding.width = 640;
        m_transcoding.height = 360;
        // 255 is 0x0000ff and reaches the vendor as background=#0000ff.
        m_transcoding.videoExtra = 255;
        m_transcoding.users = {{.uid = kUserId, .width = 320, .height = 180},
                               {.uid = 99, .x = 320, .width = 320}};
    }
    void TearDown() override {
        // m_push belongs to this derived fixture and is destroyed before the engine in the base,
        // so the engine must let go of it first.
        m_engine->registerEventHandler(nullptr);
        VolcTest::TearDown();
    }

    PushEvents m_push;
    rtc::LiveTranscoding m_transcoding;
};

TEST_F(VolcEnginePush, TranscodingIsRefusedForAudioAndCanvasesItCannotUse) {
    struct Row {
        const char* what;
        // The lambdas in the rows capture nothing, which is what lets them convert to a plain
        // function pointer.
        void (*change)(rtc::LiveTranscoding&);
    };
    const std::vector<Row> rows{
        {"16 kHz", [](rtc::LiveTranscoding& t) { t.audioSampleRate = 16000; }},
        {"no channel", [](rtc::LiveTranscoding& t) { t.audioChannels = 0; }},
        {"six channels", [](rtc::LiveTranscoding& t) { t.audioChannels = 6; }},
        {"no canvas width", [](rtc::LiveTranscoding& t) { t.width = 0; }},
        {"negative canvas height", [](rtc::LiveTranscoding& t) { t.height = -1; }},
    };
    for (const Row& row : rows) {
        // A fresh copy per row, so that a refusal can be put down to the one value that the row
        // changes.
        rtc::LiveTranscoding transcoding = m_transcoding;
        row.change(transcoding);
        EXPECT_FALSE(m_engine->setLiveTranscoding(&transcoding, 0)) << row.what;
    }
    EXPECT_FALSE(m_engine->setLiveTranscoding(nullptr, 0));
    // A refused layout is not kept: after all the calls above, a push still finds no transcoding
    // set.
    EXPECT_FALSE(m_engine->addPublishStreamUrl("rtmp://cdn/a", true));
    EXPECT_EQ(messagesOf("addPublishStreamUrl"), std::vector<std::string>{"WARN not set transcode param"});

    // The canvas matters only when there are regions to place on it, so width 0 passes without
    // users. The row also marks the accepted side of the audio limits: 48000 Hz and five channels
    // pass, where 16000 Hz and six channels were refused.
    rtc::LiveTranscoding empty = m_transcoding;
    empty.users.clear();
    empty.width = 0;
    empty.audioSampleRate = 48000;
    empty.audioChannels = 5;
    EXPECT_TRUE(m_engine->setLiveTranscoding(&empty, 0)) << "no region divides by the canvas";
}

TEST_F(VolcEnginePush, OneTaskPerAddressCarriesTheCurrentLayout) {
    ASSERT_TRUE(m_engine->setLiveTranscoding(&m_transcoding, 0));
    ASSERT_TRUE(m_engine->addPublishStreamUrl("rtmp://cdn/a", true));
    const auto starts = vendorCalls("startPushMixedStreamToCDN");
    ASSERT_EQ(starts.size(), 1U);
    EXPECT_TRUE(hasArg(starts[0],
                       "room=4711 user=1234 url=rtmp://cdn/a canvas=640x360 background=#0000ff "
                       "regions=1234,99"))
        << starts[0].args;

    // Adding an address that is already being pushed updates its running task, with the layout set
    // last, instead of starting a second one. The new layout and the repeated add together lead to
    // a single update call.
    m_transcoding.users.pop_back();
    ASSERT_TRUE(m_engine->setLiveTranscoding(&m_transcoding, 0));
    ASSERT_TRUE(m_engine->addPublishStreamUrl("rtmp://cdn/a", false));
    const auto updates = vendorCalls("updatePushMixedStreamToCDN");
    ASSERT_EQ(updates.size(), 1U);
    EXPECT_EQ(taskOf(updates[0]), taskOf(starts[0]));
    EXPECT_TRUE(hasArg(updates[0], "regions=1234")) << updates[0].args;
    EXPECT_EQ(vendorCalls("startPushMixedStreamToCDN").size(), 1U);

    ASSERT_TRUE(m_engine->addPublishStreamUrl("rtmp://cdn/b", true));
    const auto both = vendorCalls("startPushMixedStreamToCDN");
    ASSERT_EQ(both.size(), 2U);
    // The address decides the task: a second address gets an id of its own, a number from 0 to 100
    // sent as text.
    EXPECT_NE(taskOf(both[0]), taskOf(both[1]));
    for (const auto& start : both) {
        const int id = std::stoi(taskOf(start));
        EXPECT_GE(id, 0);
        EXPECT_LE(id, 100);
    }

    // The stop has to name the id that the start used. It also forgets the address, which is why
    // removing it again fails with a warning.
    ASSERT_TRUE(m_engine->removePublishStreamUrl("rtmp://cdn/a"));
    const auto stops = vendorCalls("stopPushStreamToCDN");
    ASSERT_EQ(stops.size(), 1U);
    EXPECT_EQ(taskOf(stops[0]), taskOf(both[0]));
    EXPECT_FALSE(m_engine->removePublishStreamUrl("rtmp://cdn/a"));
    EXPECT_EQ(messagesOf("removePublishStreamUrl").back(), "WARN not find this published url");
}

TEST_F(VolcEnginePush, WithEveryTaskIdInUseAPushIsRefused) {
    ASSERT_TRUE(m_engine->setLiveTranscoding(&m_transcoding, 0));
    // Ids 0 to 100 inclusive make 101 tasks that can run at once.
    constexpr int kTaskIds = 101;
    for (int i = 0; i < kTaskIds; ++i) {
        ASSERT_TRUE(m_engine->addPublishStreamUrl(("rtmp://cdn/" + std::to_string(i)).c_str(), true)) << i;
    }
    // A set drops duplicates, so its size reaches 101 only if no two tasks shared an id.
    std::set<std::string> tasks;
    for (const auto& start : vendorCalls("startPushMixedStreamToCDN")) {
        tasks.insert(taskOf(start));
    }
    EXPECT_EQ(tasks.size(), static_cast<std::size_t>(kTaskIds));
    // With no id left the refusal has to come before the vendor is asked, so the number of start
    // calls stays at 101.
    EXPECT_FALSE(m_engine->addPublishStreamUrl("rtmp://cdn/one-more", true));
    const auto lines = messagesOf("addPublishStreamUrl");
    EXPECT_EQ(lines.back().rfind("WARN ", 0), 0U) << lines.back();
    EXPECT_EQ(vendorCalls("startPushMixedStreamToCDN").size(), static_cast<std::size_t>(kTaskIds));
    // Removing any one address is enough, since its id returns to the pool and the address refused
    // above can take it.
    ASSERT_TRUE(m_engine->removePublishStreamUrl("rtmp://cdn/7"));
    EXPECT_TRUE(m_engine->addPublishStreamUrl("rtmp://cdn/one-more", true)) << "a freed id is used again";
}

TEST_F(VolcEnginePush, PushEventsReachTheApplicationMapped) {
    ASSERT_TRUE(m_engine->setLiveTranscoding(&m_transcoding, 0));
    ASSERT_TRUE(m_engine->addPublishStreamUrl("rtmp://cdn/a", true));
    // Vendor events name a push by this id, not by its address; the adapter has to translate it
    // back to the URL for the application.
    const std::string task = taskOf(vendorCalls("startPushMixedStreamToCDN").front());
    // The vendor's own report of the start comes on its thread; the counts below begin after it.
    ASSERT_TRUE(m_push.waitFor("rtmp://cdn/a 2 0"));
    struct Row {
        int event;
        int error;
        const char* expected;
    };
    // State and error are mapped separately: event 3 becomes state 4 with error 3 for 1094 but
    // error 4 for 1097. Values outside the tables fall to zero, so event 7 with error 5 arrives as
    // "0 0". The expected strings all differ, also from the start report awaited above, so no wait
    // can be met by an earlier row.
    const std::vector<Row> rows{
        {1, 0, "rtmp://cdn/a 1 0"},    {2, 1091, "rtmp://cdn/a 2 1"}, {3, 1094, "rtmp://cdn/a 4 3"},
        {3, 1097, "rtmp://cdn/a 4 4"}, {4, 1098, "rtmp://cdn/a 0 5"}, {7, 5, "rtmp://cdn/a 0 0"},
    };
    for (const Row& row : rows) {
        m_engine->onStreamMixingEvent(row.event, task.c_str(), row.error, 0);
        EXPECT_TRUE(m_push.waitFor(row.expected)) << row.expected;
    }
    // Taken once all the rows have arrived. An unknown or null task id has no address to report,
    // so the count must not grow.
    const std::size_t seen = m_push.seen().size();
    m_engine->onStreamMixingEvent(2, "no-such-task", 0, 0);
    m_engine->onStreamMixingEvent(2, nullptr, 0, 0);
    EXPECT_EQ(m_push.seen().size(), seen);
    EXPECT_EQ(messagesOf("onStreamMixingEvent").back(), "WARN Url is error");
}

TEST_F(VolcEnginePush, PushAddressesAreRefusedWithoutAnAddressOrAnEngine) {
    ASSERT_TRUE(m_engine->setLiveTranscoding(&m_transcoding, 0));
    EXPECT_FALSE(m_engine->addPublishStreamUrl(nullptr, true));
    EXPECT_FALSE(m_engine->removePublishStreamUrl(nullptr));
    EXPECT_EQ(messagesOf("addPublishStreamUrl"), std::vector<std::string>{"WARN url = nullptr"});
    // The new engine has no vendor engine behind it and knows nothing of the layout set above, so
    // the layout is set again; the pushes then fail for want of the engine and not of the layout.
    makeEngine();
    EXPECT_TRUE(m_engine->setLiveTranscoding(&m_transcoding, 0)) << "no engine is needed for the layout";
    EXPECT_FALSE(m_engine->addPublishStreamUrl("rtmp://cdn/a", true));
    EXPECT_FALSE(m_engine->removePublishStreamUrl("rtmp://cdn/a"));
}

}  // namespace
}  // namespace corvane::test
