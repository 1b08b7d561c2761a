/*
 * Tests a loading screen that shows its progress on a bar, appears and disappears along alpha
 * curves, and can change a tip at every show. Each screen is built from an ini written just
 * before, since the control reads its layout while it is being made. Showing and hiding only start
 * a transition, so tests that need its end run 12 frames, a little over the half second of the
 * curves. The reference counts of the bar's pictures tell whether a screen still holds them.
 */
#include "engine/ui/LoadVisualizer.h"

#include "engine/ui/ControlFactory.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "tests/common/CurveFixture.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The section name matters, as the screen looks up its bar by it. Tests append other sections to
// this text, so it must end with a line break.
const char* const kBar =
    "[PROGRESS_LOADING]\ncontrol = progress_bar\npic_background = back.png\npic_progress = bar.png\n"
    "rect = 0, 0, 200, 20\nposition = 512, 400\n";

class LoadVisualizer : public test::CurveFixture
{
protected:
    // The pictures and curves are registered before any screen is made, because the layout names
    // them.
    LoadVisualizer()
    {
        resources.addTexture("back.png", 256, 32);
        resources.addTexture("bar.png", 256, 32);
        resources.addCurveSet("loader.curve", test::curveFile({{"appear", {{"alpha", {{0, 0}, {0.5f, 255}}}}},
                                                               {"disappear", {{"alpha", {{0, 255}, {0.5f, 0}}}}}}));
    }

    // The text passed in follows the [COMMON] keys and must open with its own section header, or
    // its keys would join that section. A later call replaces the ini of the earlier one.
    cLoadVisualizer* makeScreen(const std::string& controls = kBar)
    {
        resources.addIni("config/common/loader.ini",
                         std::string("[COMMON]\nvisible = 0\ncurve = loader.curve\n"
                                     "appear_folder = appear\ndisappear_folder = disappear\n") +
                             controls);
        return UI::createControl<cLoadVisualizer>(root);
    }
    int references(const std::string& name) { return resources.references[name]; }
};

TEST_F(LoadVisualizer, ShowsTheShareDoneOnItsBar)
{
    cLoadVisualizer* screen = makeScreen();
    // A total of 0 means there is nothing to load and counts as done, giving 1.0 where a plain
    // division would have 0 / 0.
    const struct
    {
        unsigned done, total;
        float progress;
    } cases[] = {{0, 0, 1.0f}, {3, 4, 0.75f}, {0, 4, 0.0f}, {4, 4, 1.0f}};
    for (const auto& c : cases)
    {
        screen->setProgress(c.done, c.total);
        EXPECT_FLOAT_EQ(screen->getProgressBar()->getProgress(), c.progress) << c.done << " of " << c.total;
    }
}

TEST_F(LoadVisualizer, IsShownAndHiddenOnlyOnceItsCurvesHaveEnded)
{
    cLoadVisualizer* screen = makeScreen();
    // The bar is filled while the screen is hidden, so that the 0 read after show can only come
    // from the show itself.
    screen->setProgress(4, 4);
    EXPECT_TRUE(screen->isHidden());
    screen->show();
    EXPECT_EQ(screen->getProgressBar()->getProgress(), 0) << "empty whatever the last load reached";
    EXPECT_FALSE(screen->getProgressBar()->getBar()->isVisible());
    // During a transition the screen is neither shown nor hidden. Code that waits must ask for the
    // state it needs and cannot take one as the opposite of the other.
    EXPECT_FALSE(screen->isShown());
    EXPECT_FALSE(screen->isHidden());
    frames(12);
    EXPECT_TRUE(screen->isShown());
    screen->hide();
    EXPECT_FALSE(screen->isHidden());
    EXPECT_FALSE(screen->isShown());
    frames(12);
    EXPECT_TRUE(screen->isHidden());
}

TEST_F(LoadVisualizer, HoldsItsBarsPicturesThroughTheUnloadOfTheirGroup)
{
    cLoadVisualizer* screen = makeScreen();
    EXPECT_EQ(references("back.png"), 1);
    EXPECT_EQ(references("bar.png"), 1);
    // A group holding both pictures is loaded and unloaded while the screen exists.
    for (const char* name : {"back.png", "bar.png"})
        resources.load(name);
    for (const char* name : {"back.png", "bar.png"})
        resources.unload(name);
    // The group's load and unload cancel out and leave the screen's own reference, so the pictures
    // stay held while the screen exists.
    EXPECT_EQ(references("back.png"), 1);
    EXPECT_EQ(references("bar.png"), 1);
    UI::deleteControl(screen);
    // The references are gone right after the delete call, with no frame in between.
    EXPECT_EQ(references("back.png"), 0);
    EXPECT_EQ(references("bar.png"), 0);
}

TEST_F(LoadVisualizer, ALayoutWithoutTheProgressBarIsTheLayoutsLookupError)
{
    // The first layout has a progress bar under another name, the second has the right name on a
    // picture. Each must give its own error.
    const struct
    {
        const char* controls;
        const char* message;
    } cases[] = {{"[PROGRESS]\ncontrol = progress_bar\npic_background = back.png\npic_progress = bar.png\n",
                  "Can't find the control with name 'PROGRESS_LOADING'."},
                 {"[PROGRESS_LOADING]\ncontrol = picture\npic_background = back.png\npic_progress = bar.png\n",
                  "Can't cast the control 'PROGRESS_LOADING' to the desired type."}};
    // makeScreen fails before it returns a pointer, so the loop reaches the unfinished screen as
    // the last child of the root.
    for (const auto& c : cases)
    {
        EXPECT_EQ(test::messageOf([&] { makeScreen(c.controls); }),
                  std::string("Error in file 'config/common/loader.ini'.\r\n") + c.message);
        // The screen that failed stays in the tree until its owner deletes it.
        UI::deleteControl(root->getChildren().back());
        frame();
    }
    EXPECT_EQ(references("back.png"), 0) << "the failed screens let their pictures go";
}

// Each show puts the next of the tip text's keys on it, round and round, so that two loads in a row
// show two tips; a layout without a tip list leaves its text alone.
TEST_F(LoadVisualizer, EachShowTakesTheNextTipOfItsList)
{
    // The tip's section asks for the class text, so its creator must be registered before the
    // screen is made. It is taken out again at the end of the test.
    UI::registerControlCreator<UI::cText>("text");
    for (const char* key : {"tip_01", "tip_02", "tip_03", "tip_09"})
        strings.strings[key] = std::string("Text of ") + key;
    // The list has a space before a comma and a comma at its end. Spaces are trimmed and the empty
    // last entry is dropped, which leaves three keys.
    cLoadVisualizer* screen = makeScreen(std::string(kBar) + "[TIP_LOADING]\ncontrol = text\nstring = tip_09\n"
                                                             "strings = tip_01 , tip_02,tip_03,\n");
    ASSERT_NE(screen->getTipText(), nullptr);
    const std::vector<RBS::String> keys = {"tip_01", "tip_02", "tip_03"};
    EXPECT_EQ(screen->getTipKeys(), keys);
    // Wherever the clock lets a run start, shows in a row go through every key in turn.
    std::vector<std::string> shown;
    // The first tip is not fixed, so the checks compare the shows with each other: neighbours
    // differ, and the fourth equals the first because three keys have gone round.
    for (int load = 0; load < 4; ++load)
    {
        screen->show();
        frames(12);
        shown.push_back(screen->getTipText()->getTextKey().toStdString());
        EXPECT_EQ(screen->getTipText()->getText().toStdString(), "Text of " + shown.back());
        screen->hide();
        frames(12);
    }
    for (const std::string& key : shown)
        EXPECT_TRUE(std::find(keys.begin(), keys.end(), RBS::String(key)) != keys.end()) << key;
    for (size_t load = 1; load < shown.size(); ++load)
        EXPECT_NE(shown[load], shown[load - 1]) << "two loads in a row show the same tip";
    EXPECT_EQ(shown[3], shown[0]) << "three keys come round again at the fourth load";
    // The index wraps by the number of keys: 4 with three keys is 1, the second key.
    const struct
    {
        size_t next;
        const char* key;
    } cases[] = {{0, "tip_01"}, {2, "tip_03"}, {4, "tip_02"}};
    for (const auto& c : cases)
    {
        screen->setNextTip(c.next);
        // There is no hide between these shows, and each still takes its tip.
        screen->show();
        EXPECT_EQ(screen->getTipText()->getTextKey().toStdString(), c.key) << "next " << c.next;
    }
    UI::deleteControl(screen);
    frame();

    // Without the strings key there is nothing to step through, so show must not replace the text
    // the layout has set.
    cLoadVisualizer* plain = makeScreen(std::string(kBar) + "[TIP_LOADING]\ncontrol = text\nstring = tip_09\n");
    plain->show();
    EXPECT_EQ(plain->getTipText()->getTextKey().toStdString(), "tip_09") << "no list: the layout's own text";
    UI::unregisterControlCreator("text");
}

} // namespace
