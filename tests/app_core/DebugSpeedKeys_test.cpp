#include "app/DebugSpeedKeys.h"

#include "engine/base/ManualTime.h"
#include "engine/platform/CheatManager.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/InputDriver.h"
#include "tests/common/JournalControl.h"
#include "tests/common/RecordingLogManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The keys on the real input, subscribed through the tree's root, with the cheat manager made on a
// command line with or without "-use-cheats"; F11 may switch cheats.
class DebugSpeedKeys : public test::ControlTreeFixture
{
protected:
    DebugSpeedKeys() { settings.set("Debug", "enable_debug_features", "1"); }

    void makeCheats(bool enabled)
    {
        if (enabled)
            platform.options.insert("-use-cheats");
        cheats = std::make_unique<cCheatManager>();
    }
    // One press and release of the key, one input frame each; the game and application speeds then.
    std::pair<float, float> press(os::eScanCode key)
    {
        driver.pressKey(key);
        driver.frame();
        driver.releaseKey(key);
        driver.frame();
        return {clock.getGameSpeed(), clock.getAppSpeed()};
    }

    test::RecordingLogManager logs;
    test::FakeSettings settings;
    test::FakePlatform platform;
    cManualTime clock;
    test::InputDriver driver;
    std::unique_ptr<cCheatManager> cheats;
    cDebugSpeedKeys keys;
};

TEST_F(DebugSpeedKeys, ToggleEachClocksSpeedWhileCheatsAreOn)
{
    makeCheats(true);
    keys.subscribe(*root);
    using Speeds = std::pair<float, float>;
    EXPECT_EQ(press(os::eScanCode::PageUp), Speeds(0.05f, 1.0f));
    EXPECT_EQ(press(os::eScanCode::PageDown), Speeds(20.0f, 1.0f)) << "the keys' flags are apart";
    EXPECT_EQ(press(os::eScanCode::PageUp), Speeds(1.0f, 1.0f));
    EXPECT_EQ(press(os::eScanCode::Insert), Speeds(1.0f, 0.05f));
    EXPECT_EQ(press(os::eScanCode::Delete), Speeds(1.0f, 20.0f));
    EXPECT_EQ(press(os::eScanCode::Delete), Speeds(1.0f, 1.0f));

    keys.unsubscribe(*root);
    EXPECT_EQ(press(os::eScanCode::PageDown), Speeds(1.0f, 1.0f));
}

TEST_F(DebugSpeedKeys, StayAwayWhenCheatsWereOffAtSubscription)
{
    makeCheats(false);
    keys.subscribe(*root);
    cheats->toggle();
    ASSERT_TRUE(cheats->isEnabled());
    EXPECT_EQ(press(os::eScanCode::PageUp).first, 1.0f);
    EXPECT_EQ(press(os::eScanCode::Insert).second, 1.0f);
}

TEST_F(DebugSpeedKeys, LeaveNoListenerWhenCheatsWentOffBeforeUnsubscription)
{
    makeCheats(true);
    {
        cDebugSpeedKeys shortLived;
        shortLived.subscribe(*root);
        cheats->toggle();
        shortLived.unsubscribe(*root);
    }
    // A listener left behind would call the gone object here (ASan).
    EXPECT_EQ(press(os::eScanCode::PageUp).first, 1.0f);
}

} // namespace
