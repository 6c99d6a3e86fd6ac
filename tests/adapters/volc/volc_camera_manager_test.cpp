// The camera manager of engine type 8 over a scripted vendor device manager.
#include "adapters/volc/volc_camera_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "volc_fake_devices.h"

namespace corvane::test {
namespace {

using Text = std::array<char, bytertc::kMaxDeviceIdLength>;

// Three cameras with "cam1" current. "cam1" is also the beginning of "cam10", which is what the
// matching tests rely on. The manager is declared after the vendor it points to, so it is
// destroyed first.
class VolcCameraManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vendor.cameras = {audioDevice("cam1", "Front Camera"), audioDevice("cam10", "Document Camera"),
                          audioDevice("cam2", "Rear Camera")};
        vendor.currentCamera = "cam1";
        manager = std::make_unique<VolcCameraManager>(&vendor);
    }
    // Looks for the message as a part of any line of the method, so the expected text may leave
    // out what surrounds it.
    static bool logged(const std::string& method, const std::string& message) {
        for (const auto& line : LogCapture::linesOf("VolcCameraManager::" + method)) {
            if (line.message.find(message) != std::string::npos) return true;
        }
        return false;
    }

    LogCapture log;
    FakeDevices vendor;
    std::unique_ptr<VolcCameraManager> manager;
};

TEST_F(VolcCameraManagerTest, AnIdIsMatchedExactlyBeforeAnyListedIdThatItContains) {
    struct Case {
        const char* requested;
        const char* selected;  // null: refused
    };
    const Case cases[] = {
        {"cam10", "cam10"},         // "cam1" is contained in it, but "cam10" is listed itself
        {"cam2#extra", "cam2"},     // a request that carries more than the id
        {"usb-cam1-port", "cam1"},  // the first listed id that it contains
        {"webcam", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        // Emptied for each request, so that the comparison below sees the calls of this request
        // alone.
        vendor.calls.clear();
        // "usb-cam1-port" contains "cam1" but not "cam10", so it selects "cam1". "webcam" contains
        // none of the listed ids and must be refused without a vendor call.
        EXPECT_EQ(manager->setCurDeviceID(c.requested), c.selected != nullptr);
        if (c.selected != nullptr) {
            EXPECT_EQ(vendor.calls,
                      (std::vector<std::string>{std::string("setVideoCaptureDevice ") + c.selected}));
        } else {
            EXPECT_TRUE(vendor.calls.empty());
            // The id is written out because "webcam" is the only refused row; another refused row
            // would need its own text here.
            EXPECT_TRUE(logged("setCurDeviceID", "not found deviceId: webcam"));
        }
    }
}

TEST_F(VolcCameraManagerTest, ACameraWithoutAnIdIsNeverChosen) {
    // The camera without an id stands first, so a containment search that did not skip it would
    // pick it before reaching "cam2".
    vendor.cameras = {audioDevice("", "Broken Camera"), audioDevice("cam2", "Rear Camera")};
    manager = std::make_unique<VolcCameraManager>(&vendor);
    EXPECT_TRUE(manager->setCurDeviceID("cam2"));
    EXPECT_EQ(vendor.calls.back(), "setVideoCaptureDevice cam2");
    // Every request contains the empty text: only the listed id may match by containment.
    EXPECT_TRUE(manager->setCurDeviceID("usb-cam2-port"));
    EXPECT_EQ(vendor.calls.back(), "setVideoCaptureDevice cam2");
    vendor.calls.clear();
    EXPECT_FALSE(manager->setCurDeviceID("webcam"));
    EXPECT_TRUE(vendor.calls.empty());
}

TEST_F(VolcCameraManagerTest, AnIndexPastTheListFailsBeforeTheBuffersAreLookedAt) {
    // The list holds indexes 0 to 2, so 3 is the first one past it. Both buffers are null as well,
    // and the logged message shows which check came first; index 0 then gets as far as the buffer
    // check.
    EXPECT_FALSE(manager->getDevice(3, nullptr, nullptr));
    EXPECT_TRUE(logged("getDevice", "index is invailed."));
    EXPECT_FALSE(manager->getDevice(0, nullptr, nullptr));
    EXPECT_TRUE(logged("getDevice", "deviceID or deviceName is nullptr."));
    Text name{};
    Text id{};
    ASSERT_TRUE(manager->getDevice(2, name.data(), id.data()));
    EXPECT_STREQ(name.data(), "Rear Camera");
    // Selecting the current camera again asks the vendor again.
    EXPECT_TRUE(manager->setCurDevice(0));
    // The one recorded call comes from setCurDevice: the getDevice calls above leave no entry, and
    // "cam1" being current already does not suppress the request.
    EXPECT_EQ(vendor.calls, (std::vector<std::string>{"setVideoCaptureDevice cam1"}));
}

TEST_F(VolcCameraManagerTest, AnArrivalBecomesCurrentAndARemovedCurrentCameraGivesWayToTheNextAccepted) {
    // The vendor lists the new camera before the manager is told, so the id can be found when
    // deviceAdded looks for it.
    vendor.cameras.push_back(audioDevice("cam-usb", "USB Camera"));
    EXPECT_TRUE(manager->deviceAdded("cam-usb"));
    EXPECT_EQ(vendor.currentCamera, "cam-usb");
    EXPECT_FALSE(manager->deviceAdded("cam-usb"));  // already current

    EXPECT_FALSE(manager->deviceRemoved("cam2"));  // not the current one
    EXPECT_EQ(vendor.currentCamera, "cam-usb");

    // The camera leaves the vendor's list before the notice. With "cam1" refused, the manager has
    // to go on to the next entry, "cam10", instead of giving up at the first refusal.
    vendor.cameras.pop_back();
    vendor.refusedIds = {"cam1"};
    EXPECT_TRUE(manager->deviceRemoved("cam-usb"));
    EXPECT_EQ(vendor.currentCamera, "cam10");
    EXPECT_TRUE(
        logged("deviceRemoved", "camera dev removed,set device id: cam10 device name:Document Camera"));

    // "cam10" is the current camera at this point, so its removal does call for a replacement;
    // with an empty list there is none and the result is false.
    vendor.cameras.clear();
    EXPECT_FALSE(manager->deviceRemoved("cam10"));
    EXPECT_TRUE(logged("deviceRemoved", "no camera device!"));
    // The list has changed several times by now, yet one collection is left alive, so replaced
    // ones do not pile up.
    EXPECT_EQ(vendor.liveCollections, 1);
}

TEST_F(VolcCameraManagerTest, AFailedEnumerationIsTriedAgainAndNoManagerMeansFailure) {
    // One enumeration fails, and the count is still 3 afterwards: the failure is not kept as an
    // empty list.
    vendor.failedEnumerations = 1;
    manager = std::make_unique<VolcCameraManager>(&vendor);
    EXPECT_EQ(manager->getDeviceCount(), 3);

    // Without a vendor manager the count is 0 and the other calls here answer false instead of
    // reaching through the null pointer.
    VolcCameraManager none(nullptr);
    Text id{};
    EXPECT_EQ(none.getDeviceCount(), 0);
    EXPECT_FALSE(none.getCurDeviceID(id.data()));
    EXPECT_FALSE(none.setCurDevice(0));
    EXPECT_FALSE(none.setCurDeviceID("cam1"));
    EXPECT_FALSE(none.deviceAdded("cam1"));
    EXPECT_FALSE(none.deviceRemoved("cam1"));
    // This manager does have a vendor, so the refusal comes from the null id itself.
    EXPECT_FALSE(manager->setCurDeviceID(nullptr));
}

}  // namespace
}  // namespace corvane::test
