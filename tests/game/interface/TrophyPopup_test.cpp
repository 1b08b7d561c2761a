#include "game/interface/TrophyPopup.h"

#include "engine/ui/CloudButton.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/CurveFile.h"
#include "tests/game/interface/TrophyRoomLook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A popup under the root; frames of 0.125 s on the application clock, each before the hover step.
class TrophyPopupTest : public test::ButtonFixture
{
protected:
    // A frame whose application step is the seconds given (a tenth of a second at the speed).
    void step(float seconds)
    {
        clock.setAppSpeed(seconds * 10.0f);
        frame(100);
    }
    Game::TrophyPopup& make(const std::string& showDelay, const std::string& panelKeys = std::string())
    {
        test::addTrophyRoomLook(resources, showDelay, panelKeys);
        popup = UI::createControl<Game::TrophyPopup>(root);
        return *popup;
    }
    // Hover steps of the pattern ('h' hovered, '.' not), one frame each; the frames on which the
    // popup was visible, counted from 1.
    std::vector<int> shownFrames(const std::string& pattern)
    {
        std::vector<int> shown;
        for (size_t i = 0; i < pattern.size(); ++i)
        {
            step(0.125f);
            popup->setHovered(pattern[i] == 'h');
            if (popup->isVisibleInTree())
                shown.push_back(int(i) + 1);
        }
        return shown;
    }

    Game::TrophyPopup* popup = nullptr;
};

TEST_F(TrophyPopupTest, ShortHoversAddUpToTheDelayAndLeavingHidesIt)
{
    const struct
    {
        const char* delay;
        const char* pattern;
        std::vector<int> shown;
    } cases[] = {
        // 3 frames of 0.125 s, a break, then the fourth reaches 0.5.
        {"0.5", "hhh.h", {5}},
        {"0.5", "hhhh..", {4}},
        {"0.5", "hhh", {}},
        // A delay of 0: the first hovered frame.
        {"0", ".h", {2}},
        // The timer starts again once the popup came up.
        {"0.25", "hh.hh", {2, 5}},
    };
    for (const auto& c : cases)
    {
        make(c.delay);
        EXPECT_FALSE(popup->isVisibleInTree());
        EXPECT_EQ(shownFrames(c.pattern), c.shown) << c.delay << " " << c.pattern;
        deleteControls();
    }
}

TEST_F(TrophyPopupTest, NeitherComesUpWhileDisappearingNorGoesWhileAppearing)
{
    // Appear and disappear take 0.25 s each, two frames.
    resources.addCurveSet("popup.curve", test::curveFile({{"in", {{"alpha", {{0.0f, 0.0f}, {0.25f, 255.0f}}}}},
                                                          {"out", {{"alpha", {{0.0f, 255.0f}, {0.25f, 0.0f}}}}}}));
    make("0.25", "curve = popup.curve\nappear_folder = in\ndisappear_folder = out\n");
    popup->appear(false);
    step(0.125f);
    popup->setHovered(false);
    EXPECT_TRUE(popup->isVisibleInTree()) << "still appearing";
    EXPECT_FALSE(popup->isReady());
    step(0.125f);
    step(0.125f);
    ASSERT_TRUE(popup->isReady());
    popup->setHovered(false);
    ASSERT_FALSE(popup->isReady()) << "disappearing";
    // Hovered while disappearing: no hover time counts until the popup is hidden.
    step(0.125f);
    popup->setHovered(true);
    EXPECT_EQ(popup->getHoverTime(), 0.0f);
    step(0.125f);
    ASSERT_FALSE(popup->isVisibleInTree());
    popup->setHovered(true);
    EXPECT_EQ(popup->getHoverTime(), 0.125f);
    EXPECT_FALSE(popup->isVisibleInTree());
    step(0.125f);
    popup->setHovered(true);
    EXPECT_TRUE(popup->isVisibleInTree());
}

TEST_F(TrophyPopupTest, TheCloudSitsCentredOnThePositionWithItsLowerEdgeThere)
{
    make("0.5");
    popup->place(Vector2(120.0f, 80.0f));
    popup->setText("Brave cleaner");
    const UI::cCloudButton& cloud = *popup->getBackground();
    EXPECT_EQ(cloud.getText().toUtf8(), "Brave cleaner");
    ASSERT_GT(cloud.getFullSize().y, 0.0f);
    EXPECT_EQ(cloud.getPosition(), Vector2(0.0f, -cloud.getFullSize().y / 2.0f));
    EXPECT_EQ(popup->getRest().position, Vector2(120.0f, 80.0f));
    EXPECT_FLOAT_EQ(popup->getShowDelay(), 0.5f);
}

} // namespace
