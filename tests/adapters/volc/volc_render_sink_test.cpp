// The render sinks of engine type 8: pictures a peer sends, turned, padded or of odd size, reach the
// application's observer upright with the right pixels; the registry keeps and reuses the sinks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "adapters/volc/volc_fixture.h"
#include "adapters/volc/volc_frame_recorder.h"
#include "adapters/volc/volc_rtc_video_sink.h"
#include "adapters/volc/volc_video_sink_registry.h"

namespace corvane::test {
namespace {

// The same user in two forms: the simulator takes the number, the engine's sink methods take the
// decimal text. The two must be changed together.
constexpr sim::UserId kPeer = 77;
constexpr const char* kPeerId = "77";
// 238 in decimal, above the 0 to 199 that makePlane gives visible pixels, so a padding byte copied
// into a picture cannot pass for a pixel.
constexpr std::uint8_t kPadding = 0xEE;

// One plane of a test picture: every visible pixel its own value, the row padding marked.
struct Plane {
    int width;
    int height;
    int stride;
    std::vector<std::uint8_t> bytes;  // stride x height

    std::uint8_t at(int row, int column) const {
        return bytes[static_cast<std::size_t>(row * stride + column)];
    }
};

// The whole buffer starts as padding and then the visible part of each row is overwritten, so
// stride must be at least width. With seed 10, the pixel at row 1, column 2 is 10 + 31 + 14 = 55.
Plane makePlane(int width, int height, int stride, int seed) {
    Plane plane{.width = width,
                .height = height,
                .stride = stride,
                .bytes = std::vector<std::uint8_t>(static_cast<std::size_t>(stride * height), kPadding)};
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            plane.bytes[static_cast<std::size_t>(row * stride + column)] =
                static_cast<std::uint8_t>((seed + row * 31 + column * 7) % 200);
        }
    }
    return plane;
}

// The plane as a viewer sees it after turning it clockwise, rows packed.
std::vector<std::uint8_t> turned(const Plane& plane, int degrees) {
    // A quarter turn exchanges the sides: a 6x4 plane turned by 90 or 270 degrees comes out 4x6,
    // while 180 keeps 6x4.
    const bool swaps = degrees == 90 || degrees == 270;
    const int width = swaps ? plane.height : plane.width;
    const int height = swaps ? plane.width : plane.height;
    std::vector<std::uint8_t> out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            switch (degrees) {
                case 90:
                    // For 6x4, the first output pixel is read from row 3, column 0: the bottom
                    // left corner moves to the top left, and the output row then climbs the source
                    // column.
                    out.push_back(plane.at(plane.height - 1 - x, y));
                    break;
                case 180:
                    out.push_back(plane.at(plane.height - 1 - y, plane.width - 1 - x));
                    break;
                case 270:
                    // The other quarter turn begins at the top right corner: for 7x5 the first
                    // output pixel comes from row 0, column 6.
                    out.push_back(plane.at(x, plane.width - 1 - y));
                    break;
                default:
                    out.push_back(plane.at(y, x));
                    break;
            }
        }
    }
    return out;
}

// Owns the pixels that a view made by viewOf points into, so it has to outlive that view.
struct Picture {
    sim::VideoShape shape;
    Plane planes[3];
};

// The seeds 10, 60 and 120 set the three planes apart, so a swap of U and V shows up in the
// comparison. Strides are taken from the shape, because the stride argument may be 0, and the
// chroma planes have their own.
Picture makePicture(int width, int height, int stride, int degrees) {
    const sim::VideoShape shape{
        .width = width, .height = height, .stride = stride, .rotation = static_cast<sim::Rotation>(degrees)};
    return {.shape = shape,
            .planes = {makePlane(width, height, shape.lumaStride(), 10),
                       makePlane(shape.chromaWidth(), shape.chromaHeight(), shape.chromaStride(), 60),
                       makePlane(shape.chromaWidth(), shape.chromaHeight(), shape.chromaStride(), 120)}};
}

// Copies pointers, not pixels. Passing a temporary picture inside the deliverVideo call works
// because the temporary lives until that whole statement ends.
sim::VideoView viewOf(const Picture& picture, std::int64_t timestampMs) {
    sim::VideoView view{.shape = picture.shape, .timestampMs = timestampMs};
    for (int plane = 0; plane < 3; ++plane) {
        view.planes[plane] = picture.planes[plane].bytes.data();
        view.strides[plane] = picture.planes[plane].stride;
    }
    return view;
}

class VolcRenderSink : public VolcTest {
  protected:
    void SetUp() override {
        // The base goes first, as the lines after it use the engine and the simulator it prepares.
        VolcTest::SetUp();
        sim::control::setManualClock(true);  // no camera or echo pictures in between
        ASSERT_TRUE(m_engine->joinRoom());
        ASSERT_TRUE(m_engine->registerVideoFrameObserver(&m_frames));
    }
    void TearDown() override {
        // m_frames belongs to this derived fixture and is destroyed before the members of
        // VolcTest, so the engine has to let go of the observer here.
        m_engine->registerVideoFrameObserver(nullptr);
        VolcTest::TearDown();
    }

    // Sends the peer's picture and waits for it at the observer.
    SeenFrame sendAndReceive(const Picture& picture, std::int64_t timestampMs = 1) {
        // Without the clearing, waitFor could be satisfied by an earlier picture and return before
        // this one arrived.
        m_frames.clear();
        sim::control::deliverVideo(kRoomId, kPeer, viewOf(picture, timestampMs));
        EXPECT_TRUE(m_frames.waitFor(FrameKind::Render, 1));
        const std::vector<SeenFrame> seen = m_frames.frames(FrameKind::Render);
        // A failed wait does not end the test, so an empty list is possible here and yields a
        // default frame instead of a call to back() on nothing.
        return seen.empty() ? SeenFrame{} : seen.back();
    }

    FrameRecorder m_frames;
};

struct PictureCase {
    int width;
    int height;
    int stride;  // 0: as wide as the picture
    int degrees;
};

TEST_F(VolcRenderSink, PeersPicturesArriveUprightWithTheirPixels) {
    ASSERT_TRUE(m_engine->addRemoteUserVideoSink(kPeerId, 0));
    // The cases mix quarter and half turns, padded and tight rows, and odd sides. A 5x3 picture
    // needs chroma planes of 3x2, since halves are rounded up, and the last case covers the path
    // without a turn.
    const PictureCase cases[] = {
        {.width = 6, .height = 4, .stride = 8, .degrees = 90},
        {.width = 5, .height = 3, .stride = 7, .degrees = 90},
        {.width = 5, .height = 3, .stride = 0, .degrees = 180},
        {.width = 7, .height = 5, .stride = 9, .degrees = 270},
        {.width = 5, .height = 3, .stride = 8, .degrees = 0},
    };
    for (const PictureCase& row : cases) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height) + " stride " +
                     std::to_string(row.stride) + " turned " + std::to_string(row.degrees));
        const Picture picture = makePicture(row.width, row.height, row.stride, row.degrees);
        const SeenFrame seen = sendAndReceive(picture, 2345);
        const bool swaps = row.degrees == 90 || row.degrees == 270;
        EXPECT_EQ(seen.uid, kPeer);
        EXPECT_EQ(seen.width, swaps ? row.height : row.width);
        EXPECT_EQ(seen.height, swaps ? row.width : row.height);
        EXPECT_EQ(seen.rotation, 0);
        EXPECT_EQ(seen.renderTimeMs, 2345);
        for (int plane = 0; plane < 3; ++plane) {
            // turned() returns packed rows without padding, so this checks the direction of the
            // turn and the skipping of padding in one comparison, plane by plane.
            EXPECT_EQ(seen.pixels[plane], turned(picture.planes[plane], row.degrees)) << "plane " << plane;
        }
        if (row.degrees == 0) {
            // An upright picture is handed over in place, at the vendor's strides.
            EXPECT_EQ(seen.strides[0], picture.shape.lumaStride());
            EXPECT_EQ(seen.strides[1], picture.shape.chromaStride());
            continue;
        }
        // Taken from the width after the turn: 5x3 turned by 90 degrees is 3 wide, which gives a
        // chroma stride of 2, where the unturned width would give 3.
        const int chromaWidth = (seen.width + 1) / 2;
        EXPECT_EQ(seen.strides[0], seen.width);
        EXPECT_EQ(seen.strides[1], chromaWidth);
        EXPECT_EQ(seen.strides[2], chromaWidth);
        // Packed one after another: U after the luma, V after U's ((w+1)/2) x ((h+1)/2) bytes.
        EXPECT_EQ(seen.planes[1] - seen.planes[0], row.width * row.height);
        // The unturned sides serve as well, since a turn swaps the factors and not the product:
        // for 5x3, U begins 15 bytes after the luma and V another 3 x 2 = 6 bytes on.
        EXPECT_EQ(seen.planes[2] - seen.planes[1], ((row.width + 1) / 2) * ((row.height + 1) / 2));
    }
}

TEST_F(VolcRenderSink, ATurnedPictureOfTheUsualSizeIsLaidOutAsDocumented) {
    ASSERT_TRUE(m_engine->addRemoteUserVideoSink(kPeerId, 0));
    const SeenFrame seen = sendAndReceive(makePicture(640, 360, 0, 90));
    EXPECT_EQ(seen.width, 360);
    EXPECT_EQ(seen.height, 640);
    EXPECT_EQ(seen.strides[0], 360);
    EXPECT_EQ(seen.strides[1], 180);
    // The luma takes 360 x 640 = 230400 bytes. U adds 180 x 320 = 57600, so V begins at 288000.
    EXPECT_EQ(seen.planes[1] - seen.planes[0], 230400);
    EXPECT_EQ(seen.planes[2] - seen.planes[0], 288000);
}

TEST_F(VolcRenderSink, TurnedPicturesOfOneSizeReuseTheSinksBuffer) {
    ASSERT_TRUE(m_engine->addRemoteUserVideoSink(kPeerId, 0));
    const Picture picture = makePicture(6, 4, 0, 90);
    const SeenFrame first = sendAndReceive(picture);
    const SeenFrame second = sendAndReceive(picture);
    // Compares addresses alone: an equal luma pointer shows that the second turn wrote into the
    // memory of the first. An observer that wants to keep a picture therefore has to copy it
    // during the callback.
    EXPECT_EQ(first.planes[0], second.planes[0]);
}

TEST_F(VolcRenderSink, WithoutAnObserverAPictureIsDropped) {
    ASSERT_TRUE(m_engine->addRemoteUserVideoSink(kPeerId, 0));
    m_engine->registerVideoFrameObserver(nullptr);
    sim::control::deliverVideo(kRoomId, kPeer, viewOf(makePicture(6, 4, 0, 90), 1));
    // Lets the delivery finish while no observer is set. If the recorder were registered sooner, a
    // late picture could still reach it and the test would depend on timing.
    sim::control::settle(simEngine());
    m_engine->registerVideoFrameObserver(&m_frames);
    EXPECT_TRUE(m_frames.frames(FrameKind::Render).empty());
}

TEST_F(VolcRenderSink, ADetachedUserKeepsItsSinkForTheNextAttachment) {
    ASSERT_TRUE(m_engine->addRemoteUserVideoSink(kPeerId, 0));
    // Kept for its address, which is compared after the second attachment to show that the sink
    // was reused and not made again.
    rtc::VolcRtcVideoSink* sink = VolcVideoSinkRegistry::getInstance().findSink(kRoomId, kPeerId);
    ASSERT_NE(sink, nullptr);
    EXPECT_TRUE(m_engine->removeRemoteUserVideoSink(kPeerId, 0));
    sim::control::deliverVideo(kRoomId, kPeer, viewOf(makePicture(6, 4, 0, 0), 1));
    sim::control::settle(simEngine());
    EXPECT_TRUE(m_frames.frames(FrameKind::Render).empty());

    EXPECT_TRUE(m_engine->addRemoteUserVideoSink(kPeerId, 0));
    EXPECT_EQ(VolcVideoSinkRegistry::getInstance().findSink(kRoomId, kPeerId), sink);
    std::vector<std::string> attachments;
    for (const sim::control::Call& call : vendorCalls("setRemoteVideoSink")) {
        // The comma belongs to the pattern: without it, a longer id that begins with 77 would
        // match too.
        if (call.args.find("uid=77,") != std::string::npos)
            attachments.push_back(call.args);  // not the echo user's
    }
    // Detaching is the same vendor call with sink=false, so one attach, detach and attach again
    // gives three calls for the peer.
    EXPECT_EQ(attachments, (std::vector<std::string>{"room=4711, uid=77, index=0, sink=true, format=1",
                                                     "room=4711, uid=77, index=0, sink=false, format=1",
                                                     "room=4711, uid=77, index=0, sink=true, format=1"}));
    // The result is ignored on purpose: the wait inside is the check that pictures flow again
    // after the second attachment.
    sendAndReceive(makePicture(6, 4, 0, 0));
}

TEST_F(VolcRenderSink, SinkOperationsNeedTheRoomAndAKnownUser) {
    // Still in the room, but no sink was ever added for user 78. After leaveRoom even the peer is
    // refused, and the loop below checks that no refusal left a vendor call for uid 77.
    EXPECT_FALSE(m_engine->removeRemoteUserVideoSink("78", 0));
    ASSERT_TRUE(m_engine->leaveRoom());
    EXPECT_FALSE(m_engine->addRemoteUserVideoSink(kPeerId, 0));
    EXPECT_FALSE(m_engine->removeRemoteUserVideoSink(kPeerId, 0));
    for (const sim::control::Call& call : vendorCalls("setRemoteVideoSink")) {
        EXPECT_EQ(call.args.find("uid=77,"), std::string::npos) << call.args;
    }
}

TEST_F(VolcRenderSink, TheAdapterEmptiesTheRegistryWhenItGoes) {
    ASSERT_TRUE(m_engine->addRemoteUserVideoSink(kPeerId, 0));
    // The observer is withdrawn while there is still an engine to withdraw it from; the next line
    // destroys the engine.
    m_engine->registerVideoFrameObserver(nullptr);
    m_engine.reset();
    EXPECT_EQ(VolcVideoSinkRegistry::getInstance().findSink(kRoomId, kPeerId), nullptr);
    // TearDown calls m_engine again, so the test has to leave an engine behind.
    makeEngine();
}

}  // namespace
}  // namespace corvane::test
