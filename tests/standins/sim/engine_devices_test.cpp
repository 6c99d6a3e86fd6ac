/*
 * Checks the simulated machine's devices through the engine itself, without an SDK interface on
 * top. The device lists belong to the machine and are changed through the control functions, while
 * the current choice belongs to one engine. Changes are reported as events on another thread, so
 * tests wait on a recorder before they read them. A reset before and after each test undoes what
 * it plugged in or removed.
 */
#include <gtest/gtest.h>

#include "sim_recorder.h"

namespace {

using simtest::Recorder;
namespace control = sim::control;

const sim::DeviceKind kKinds[] = {sim::DeviceKind::Microphone, sim::DeviceKind::Speaker,
                                  sim::DeviceKind::Camera};

class SimDevices : public ::testing::Test {
  protected:
    void SetUp() override {
        control::reset();
        recorder.attach(engine, {sim::kind::DeviceChanged});
    }
    void TearDown() override { control::reset(); }

    // Declared before the engine so that it is destroyed after it, and is still there for events
    // delivered until the engine ends.
    Recorder recorder;
    sim::Engine engine{"test"};
};

TEST_F(SimDevices, TwoOfEachKindWithTheFirstAsDefault) {
    for (auto kind : kKinds) {
        SCOPED_TRACE(sim::deviceKindName(kind));
        auto list = engine.devices(kind);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_NE(list[0].id, list[1].id);
        EXPECT_FALSE(list[0].name.empty());
        EXPECT_EQ(engine.currentDevice(kind), list[0]);
    }
}

TEST_F(SimDevices, AChoiceHoldsPerEngineAndAnUnknownIdIsRefused) {
    sim::Engine other{"other"};
    auto cameras = engine.devices(sim::DeviceKind::Camera);
    EXPECT_FALSE(engine.selectDevice(sim::DeviceKind::Camera, "no-such-camera"));
    // A camera's id is unknown among microphones: an id is looked up within its kind.
    EXPECT_FALSE(engine.selectDevice(sim::DeviceKind::Microphone, cameras[1].id));
    ASSERT_TRUE(engine.selectDevice(sim::DeviceKind::Camera, cameras[1].id));
    EXPECT_EQ(engine.currentDevice(sim::DeviceKind::Camera), cameras[1]);
    // The choice made on the first engine leaves the other on its default.
    EXPECT_EQ(other.currentDevice(sim::DeviceKind::Camera), cameras[0]);
}

TEST_F(SimDevices, HotPlugIsReportedToEveryEngine) {
    Recorder otherRecorder;
    sim::Engine other{"other"};
    otherRecorder.attach(other, {sim::kind::DeviceChanged});
    const sim::Device headset{.id = "mic-usb", .name = "Plugged Headset"};

    control::addDevice(sim::DeviceKind::Microphone, headset);
    ASSERT_TRUE(recorder.waitForKind(sim::kind::DeviceChanged));
    ASSERT_TRUE(otherRecorder.waitForKind(sim::kind::DeviceChanged));
    EXPECT_EQ(engine.devices(sim::DeviceKind::Microphone).size(), 3u);
    // The headset is made the current microphone, so that unplugging it also tests what happens to
    // a choice.
    ASSERT_TRUE(engine.selectDevice(sim::DeviceKind::Microphone, headset.id));

    EXPECT_TRUE(control::removeDevice(sim::DeviceKind::Microphone, headset.id));
    // The device is already gone, so the second removal reports false and sends no further event
    // that the indexes below would have to allow for.
    EXPECT_FALSE(control::removeDevice(sim::DeviceKind::Microphone, headset.id));
    // Waits for two events in total, the addition and the removal.
    ASSERT_TRUE(recorder.waitForKind(sim::kind::DeviceChanged, 2));

    auto changes = recorder.events(sim::kind::DeviceChanged);
    EXPECT_EQ(changes[0].event.args.text("kind"), "microphone");
    EXPECT_EQ(changes[0].event.args.text("id"), headset.id);
    EXPECT_EQ(changes[0].event.args.text("name"), headset.name);
    EXPECT_EQ(changes[0].event.args.text("state"), sim::state::Added);
    EXPECT_EQ(changes[1].event.args.text("state"), sim::state::Removed);
    EXPECT_NE(changes[0].thread, std::this_thread::get_id());
    // The unplugged choice gives way to the default.
    EXPECT_EQ(engine.currentDevice(sim::DeviceKind::Microphone),
              engine.devices(sim::DeviceKind::Microphone)[0]);
}

TEST_F(SimDevices, ResetRestoresTheMachinesDevices) {
    // Leaves three speakers and one camera, so the reset has to both take away and put back to
    // reach two of each.
    control::addDevice(sim::DeviceKind::Speaker, {.id = "hdmi", .name = "Monitor"});
    ASSERT_TRUE(control::removeDevice(sim::DeviceKind::Camera, "camera-1"));
    control::reset();
    for (auto kind : kKinds) EXPECT_EQ(engine.devices(kind).size(), 2u);
}

TEST_F(SimDevices, WithNoDeviceOfAKindThereIsNoCurrentOne) {
    auto cameras = engine.devices(sim::DeviceKind::Camera);
    // The list was fetched before the loop and must keep its entries while the machine's devices
    // disappear.
    for (const auto& camera : cameras.devices()) {
        ASSERT_TRUE(control::removeDevice(sim::DeviceKind::Camera, camera.id));
    }
    EXPECT_FALSE(engine.currentDevice(sim::DeviceKind::Camera));
}

}  // namespace
