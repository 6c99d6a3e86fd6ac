/*
 * Turns the application's transcoding layouts and relay tokens into the vendor's records and
 * compares the results with what went in. The layout tests construct a converter and read its
 * record; the audio test looks at the returned verdict and the captured log. The relay tests pass
 * tokens made by relayToken through build(), then read the finished record or the adapter's
 * relayInfo(), which build() fills as it goes. That table shows how far a refused build got: it is
 * empty when there are too many destinations, but holds the earlier ones when a later destination
 * is at fault.
 */
#include "adapters/agora/agora_push_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agora_messages_fixture.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"
#include "support/test_adapter.h"

namespace corvane::test {
namespace {

TEST(AgoraTranscoding, CopiesTheLayoutFieldByField) {
    // Nearly every field has a value of its own, so that two fields swapped in the copy would be
    // noticed.
    rtc::TranscodingImage watermark{.url = "http://mark", .x = 1, .y = 2, .width = 3, .height = 4};
    rtc::LiveTranscoding from;
    from.width = 1280;
    from.height = 720;
    from.videoBitrate = 1500;
    from.videoFramerate = 24;
    from.videoGop = 48;
    from.videoExtra = 0x00ff00;
    from.audioSampleRate = 44100;
    from.audioBitrate = 96;
    from.audioChannels = 2;
    // This image must arrive as the vendor's background image, while the vendor's own watermark
    // field stays null, whatever the variable here is called.
    from.secondImage = &watermark;
    from.users = {{.uid = 7,
                   .x = 10,
                   .y = 20,
                   .width = 640,
                   .height = 360,
                   .zOrder = 2,
                   .alpha = 0.5,
                   .audioChannel = 1},
                  {.uid = 8}};

    const rtc::AgoraTranscoding made(from);
    const agora::rtc::LiveTranscoding& record = made.record();
    EXPECT_EQ(record.width, 1280);
    EXPECT_EQ(record.height, 720);
    EXPECT_EQ(record.videoBitrate, 1500);
    EXPECT_EQ(record.videoFramerate, 24);
    EXPECT_EQ(record.videoGop, 48);
    EXPECT_EQ(record.backgroundColor, 0x00ff00U);
    EXPECT_EQ(record.audioSampleRate, 44100);
    EXPECT_EQ(record.audioBitrate, 96);
    EXPECT_EQ(record.audioChannels, 2);
    EXPECT_EQ(record.watermark, nullptr);
    ASSERT_NE(record.backgroundImage, nullptr);
    EXPECT_STREQ(record.backgroundImage->url, "http://mark");
    EXPECT_EQ(record.backgroundImage->height, 4);
    ASSERT_EQ(record.userCount, 2U);
    const agora::rtc::TranscodingUser& first = record.transcodingUsers[0];
    EXPECT_EQ(first.uid, 7U);
    EXPECT_EQ(first.x, 10);
    EXPECT_EQ(first.y, 20);
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.height, 360);
    EXPECT_EQ(first.zOrder, 2);
    EXPECT_DOUBLE_EQ(first.alpha, 0.5);
    EXPECT_EQ(first.audioChannel, 1);
    // The second user shows that the copy moves on through the array and does not repeat the first
    // entry.
    EXPECT_EQ(record.transcodingUsers[1].uid, 8U);
}

TEST(AgoraTranscoding, NoUsersGiveNoArray) {
    const rtc::AgoraTranscoding made(rtc::LiveTranscoding{});
    EXPECT_EQ(made.record().userCount, 0U);
    // An empty user list must give a null pointer along with the count of 0, not a pointer to an
    // empty array.
    EXPECT_EQ(made.record().transcodingUsers, nullptr);
}

TEST_F(LogTest, TranscodingAudioOutsideTheVendorsRangeIsWarned) {
    struct Case {
        int sampleRate;
        int channels;
        const char* warning;  // null when accepted
    };
    // The cases sit at the edges of what is accepted: 5 channels pass while 6 and 0 do not, and
    // 32000 passes while 22050 does not. Each refused row has just one bad value, so a single
    // warning is expected.
    const Case cases[] = {
        {44100, 2, nullptr},
        {32000, 5, nullptr},
        {22050, 2, "audio sample rate error: 22050"},
        {48000, 6, "audio channels error: 6"},
        {48000, 0, "audio channels error: 0"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, as the checks below count the lines of this case alone.
        LogCapture capture;
        rtc::LiveTranscoding transcoding;
        transcoding.audioSampleRate = c.sampleRate;
        transcoding.audioChannels = c.channels;
        EXPECT_EQ(rtc::transcodingAudioAccepted(transcoding), c.warning == nullptr) << c.sampleRate;
        const auto lines = LogCapture::lines();
        if (c.warning != nullptr) {
            ASSERT_EQ(lines.size(), 1U);
            EXPECT_EQ(lines[0].level + " " + lines[0].message, std::string("WARN ") + c.warning);
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

class AgoraRelay : public LogTest {
  protected:
    int build(const std::vector<std::string>& destinations) {
        std::vector<const char*> texts;
        // Must be a reference: c_str() of a copy would dangle as soon as the loop moves on. The
        // pointers lead into `destinations` and hold for the duration of the call below.
        for (const std::string& text : destinations) {
            texts.push_back(text.c_str());
        }
        return configuration.build(engine, source.c_str(), texts.data(), static_cast<int>(texts.size()));
    }

    TestAdapter engine{1};
    std::string source = relayToken("A", 1);
    rtc::AgoraRelayConfiguration configuration;
};

TEST_F(AgoraRelay, SourceJoinsAsUserZeroAndDestinationsAsTheirTokensSay) {
    ASSERT_EQ(build({relayToken("B", 7), relayToken("C", 8)}), 0);
    const agora::rtc::ChannelMediaRelayConfiguration& record = configuration.record();
    ASSERT_NE(record.srcInfo, nullptr);
    EXPECT_STREQ(record.srcInfo->channelName, "A");
    EXPECT_STREQ(record.srcInfo->token, "join-A");
    // The source token names user 1, yet the record must say 0, whereas a destination keeps the
    // user of its token, such as 8 for "C".
    EXPECT_EQ(record.srcInfo->uid, 0U);
    ASSERT_EQ(record.destCount, 2);
    EXPECT_STREQ(record.destInfos[0].channelName, "B");
    EXPECT_STREQ(record.destInfos[1].channelName, "C");
    EXPECT_STREQ(record.destInfos[1].token, "join-C");
    EXPECT_EQ(record.destInfos[1].uid, 8U);
}

TEST_F(AgoraRelay, DestinationNamingTheSourceIsAnErrorOfTheCaller) {
    LogCapture capture;
    // The valid destination comes first on purpose, so that the build is already under way when it
    // meets the source's own channel. The result is -2, distinct from the -1 for too many
    // destinations.
    EXPECT_EQ(build({relayToken("B", 7), relayToken("A", 9)}), -2);
    std::vector<LogLine> errors = LogCapture::lines();
    // Only errors are counted; lines of other levels may be logged along the way.
    std::erase_if(errors, [](const LogLine& line) { return line.level != "ERROR"; });
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(
        errors[0].message,
        "setChannelMediaRelayConfiguration failed: destination channel ID [A] equals source channel ID [A]");
    EXPECT_TRUE(errors[0].method.ends_with("::build")) << errors[0].method;
    // "B" was recorded under the source "A" before the failure and stays there; the refused
    // destination is not added.
    EXPECT_EQ(engine.relayInfo().at("A").size(), 1U);
}

TEST_F(AgoraRelay, MoreDestinationsThanTheConfigurationHoldsAreRefusedBeforeAnyIsRecorded) {
    const std::string b = relayToken("B", 7);
    // Five destinations are one more than fit. The count has to be checked before any token is
    // recorded, or relayInfo() would not be empty below.
    EXPECT_EQ(build({b, relayToken("C", 8), relayToken("D", 9), relayToken("E", 10), relayToken("F", 11)}),
              -1);
    EXPECT_TRUE(engine.relayInfo().empty());
    // The same configuration object is used again after the refusal, and four destinations, the
    // most it holds, must still succeed.
    EXPECT_EQ(build({b, relayToken("C", 8), relayToken("D", 9), relayToken("E", 10)}), 0);
    EXPECT_EQ(configuration.record().destCount, 4);
}

}  // namespace
}  // namespace corvane::test
