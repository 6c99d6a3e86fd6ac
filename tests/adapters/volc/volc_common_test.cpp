// The small shared rules of engine type 8: user ids from texts, room ids, refused-join states,
// audio formats and the vendor frame of an application's external frame.
#include "adapters/volc/volc_common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapters/volc/volc_rtc_engine.h"
#include "sim/live.h"

namespace rtc {
namespace {

TEST(VolcCommon, AUserIdIsTheValueOfTheLeadingDigitsAndZeroOtherwise) {
    struct Case {
        const char* text;
        unsigned expected;
    };
    // Digits count only from the very start, so a sign or a letter in front gives 0, while "12ab"
    // gives 12. 4294967295 is the largest value that fits 32 bits; one more gives 0 instead of
    // wrapping round or stopping at the maximum. A result of 0 therefore does not tell bad text
    // from a real 0.
    const std::vector<Case> cases = {
        {nullptr, 0},
        {"", 0},
        {"abc", 0},
        {"-5", 0},
        {"+5", 0},
        {"12ab", 12},
        {"4294967295", 4294967295u},
        {"4294967296", 0},
        {"99999999999999999999", 0},
        {"007", 7},
    };
    for (const Case& c : cases) {
        // A null char pointer must not be streamed, so the message names that case in words.
        EXPECT_EQ(uidFromString(c.text), c.expected) << (c.text ? c.text : "null");
    }
}

TEST(VolcCommon, ARoomIdHasOneTo128LettersDigitsAndMarks) {
    EXPECT_TRUE(isValidRoomId("Room_1@a.b-c\\d"));
    // 128 characters is the last length accepted and 129 the first refused.
    EXPECT_TRUE(isValidRoomId(std::string(128, 'x')));
    EXPECT_FALSE(isValidRoomId(std::string(129, 'x')));
    EXPECT_FALSE(isValidRoomId(""));
    EXPECT_FALSE(isValidRoomId("a b"));
    EXPECT_FALSE(isValidRoomId("a#b"));
    // The two bytes after "caf" are one accented letter in UTF-8. They lie outside ASCII and do
    // not count as letters.
    EXPECT_FALSE(isValidRoomId("caf\xc3\xa9"));
}

TEST(VolcCommon, OnlyTheRefusedJoinStatesCountAsAFailedJoin) {
    for (const int code : {-1001, -1012, -1014, -1017, -1018, -1025, -1026}) {
        EXPECT_TRUE(isJoinRoomFailureCode(code)) << code;
    }
    // The failure codes are a set and not a range: -1011 is no failed join although its neighbour
    // -1012 is one.
    for (const int code : {0, -1000, -1009, -1010, -1011, -1002}) {
        EXPECT_FALSE(isJoinRoomFailureCode(code)) << code;
    }
}

TEST(VolcCommon, AnAudioFormatTakesOnlyTheRatesAndChannelTypesTheVendorKnows) {
    // Each field is judged by itself: the unknown rate 22050 becomes -1, while the 2 channels and
    // 441 samples stay as given. Below, 3 channels become -1 beside a good rate.
    const bytertc::AudioFormat odd = VolcRtcEngine::makeAudioFormat(22050, 2, 441);
    EXPECT_EQ(odd.sample_rate, -1);
    EXPECT_EQ(odd.channel, 2);
    EXPECT_EQ(odd.samples_per_call, 441);
    const bytertc::AudioFormat mono = VolcRtcEngine::makeAudioFormat(48000, 3, 0);
    EXPECT_EQ(mono.sample_rate, 48000);
    EXPECT_EQ(mono.channel, -1);
    EXPECT_EQ(VolcRtcEngine::makeAudioFormat(8000, 1, 80).channel, 1);
}

TEST(VolcCommon, AnExternalI420FrameBecomesAVendorFrameOverItsThreePlanes) {
    // I420 holds one full plane and two of a quarter each, hence 3 / 2 bytes a pixel: 460800 for
    // 640x480. The half-width planes give the strides of 320.
    std::vector<std::uint8_t> pixels(640 * 480 * 3 / 2);
    ExternalVideoFrame frame{.type = 1, .format = 1, .buffer = pixels.data(), .stride = 640, .height = 480};
    {
        // The inner scope ends the pointer before live frames are counted, so the 0 below shows
        // that the vendor frame was given back.
        const VolcPtr<bytertc::IVideoFrame> built = VolcRtcEngine::buildExternalVideoFrame(&frame);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->width(), 640);
        EXPECT_EQ(built->height(), 480);
        EXPECT_EQ(built->planeStride(0), 640);
        EXPECT_EQ(built->planeStride(1), 320);
        EXPECT_EQ(built->planeStride(2), 320);
    }
    EXPECT_EQ(sim::liveCounts().frames, 0);
}

TEST(VolcCommon, AnExternalFrameWithoutPixelsOrAreaOrOfAnotherFormatIsNotConverted) {
    std::vector<std::uint8_t> pixels(64 * 64 * 3 / 2);
    struct Case {
        const char* name;
        ExternalVideoFrame frame;
    };
    // Each row differs from a convertible frame in one field only, so the null result can be
    // traced to that field.
    const std::vector<Case> cases = {
        {"another format", {.type = 1, .format = 2, .buffer = pixels.data(), .stride = 64, .height = 64}},
        {"no buffer", {.type = 1, .format = 1, .buffer = nullptr, .stride = 64, .height = 64}},
        {"no width", {.type = 1, .format = 1, .buffer = pixels.data(), .stride = 0, .height = 64}},
        {"negative height", {.type = 1, .format = 1, .buffer = pixels.data(), .stride = 64, .height = -2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VolcRtcEngine::buildExternalVideoFrame(&c.frame), nullptr) << c.name;
    }
    EXPECT_EQ(VolcRtcEngine::buildExternalVideoFrame(nullptr), nullptr);
}

TEST(VolcCommon, AnEncoderConfigurationReadsAsItsSixFields) {
    // The sixth field, encoder_preference, is printed under the name perf.
    const bytertc::VideoEncoderConfig config{.width = 640,
                                             .height = 360,
                                             .frame_rate = 15,
                                             .max_bitrate = 500,
                                             .min_bitrate = 0,
                                             .encoder_preference = 1};
    EXPECT_EQ(VolcRtcEngine::describeEncoderConfig(config),
              "w=640 h=360 fps=15 max_bitrate=500 min_bitrate=0 perf=1");
}

}  // namespace
}  // namespace rtc
