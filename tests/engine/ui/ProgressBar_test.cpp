/*
 * Checks how a progress bar cuts its bar picture to the progress and moves it so that the end it
 * grows from stays in place. A helper builds the control from an ini section through the layout,
 * with the direction put in by each test. The tests set a progress and read the bar's texture
 * rectangle and its position, which is relative to the control. Clamping, hiding, showing again
 * and an unknown direction are covered as well.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/ui/ControlLayout.h"
#include "tests/common/MessageOf.h"
#include "tests/common/PictureFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A 256 x 32 bar texture of which rect 0,0,200,20 is the full bar.
class ProgressBar : public test::PictureFixture
{
protected:
    ProgressBar()
    {
        resources.addTexture("back.png", 256, 32);
        bar = resources.addTexture("bar.png", 256, 32);
    }

    UI::cProgressBar* loadBar(const std::string& direction)
    {
        resources.addIni("bar.ini", "[BAR]\ncontrol = progress_bar\npic_background = back.png\npic_progress = bar.png\n"
                                    "rect = 0, 0, 200, 20\nposition = 500, 300\ndirection = " +
                                        direction + "\n");
        return UI::cControlLayout(root, *resources.getIni("bar.ini")).getProgressBar("BAR");
    }

    iTexture* bar;
};

TEST_F(ProgressBar, CutsTheBarAndKeepsItsFixedEndInPlace)
{
    // A quarter of 200 is 50. Rightward, the fixed left end is at -28 - 100 = -128, so the cut
    // piece is centred at -128 + 25 = -103. Leftward, the fixed right end is at 72 and the centre
    // at 72 - 25 = 47. The vertical bars do the same with a quarter of 20: -16 + 2.5 = -13.5
    // downward and 4 - 2.5 = 1.5 upward.
    const struct
    {
        const char* direction;
        Rect cut;
        Vector2 position;
        Vector2 fullEnd;
    } cases[] = {
        // The centre is (100 - 128, 10 - 16) = (-28, -6).
        {"rightward", {{0, 0}, {50, 20}}, {-103, -6}, {72, -6}},
        {"leftward", {{150, 0}, {200, 20}}, {47, -6}, {-128, -6}},
        {"downward", {{0, 0}, {200, 5}}, {-28, -13.5f}, {-28, 4}},
        {"upward", {{0, 15}, {200, 20}}, {-28, 1.5f}, {-28, -16}},
    };
    for (const auto& c : cases)
    {
        UI::cProgressBar* progress = loadBar(c.direction);
        EXPECT_EQ(progress->getCentre(), Vector2(-28, -6));
        progress->setProgress(0.25f);
        UI::cPicture* picture = progress->getBar();
        EXPECT_TRUE(picture->isVisibleInTree()) << c.direction;
        EXPECT_EQ(picture->getTextureRect().min, c.cut.min) << c.direction;
        EXPECT_EQ(picture->getTextureRect().max, c.cut.max) << c.direction;
        EXPECT_EQ(picture->getPosition(), c.position) << c.direction;
        // The point for full progress is the end opposite the fixed one and doesn't depend on the
        // 0.25 set above.
        EXPECT_EQ(progress->getProgressPoint(1.0f), c.fullEnd) << c.direction;
        UI::deleteControl(progress);
        UI::flushDeletedControls();
    }
}

TEST_F(ProgressBar, TheFixedEndLiesWhereTheWholePictureHasIt)
{
    UI::cProgressBar* progress = loadBar("rightward");
    progress->setProgress(0.25f);
    const auto sprites = drawSprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].texture, bar) << "the bar draws above the background";
    // The bar's left edge in game units: 500 + (-103) - 25 = 372, the whole picture's left edge.
    const Vector2 left = Vector2(-25, 0) * sprites[1].world;
    EXPECT_EQ(left.x, 500.0f - 128.0f);
    // Half the bar's 200 to the left of its centre: -28 - 100 = -128.
    EXPECT_EQ(progress->getProgressPoint(0.0f), Vector2(-128, -6)) << "the left end of rect";
}

TEST_F(ProgressBar, ProgressIsClampedAndNothingHidesTheBar)
{
    UI::cProgressBar* progress = loadBar("rightward");
    EXPECT_FALSE(progress->getBar()->isVisible()) << "hidden until there is progress";
    progress->setProgress(1.5f);
    EXPECT_EQ(progress->getProgress(), 1.0f);
    EXPECT_EQ(progress->getBar()->getTextureRect().max.x, 200.0f);
    for (float nothing : {0.0f, -1.0f})
    {
        // Makes the bar visible first, so that the check below proves the next call hides it.
        progress->setProgress(0.5f);
        progress->setProgress(nothing);
        EXPECT_EQ(progress->getProgress(), 0.0f);
        EXPECT_FALSE(progress->getBar()->isVisible()) << nothing;
    }
}

TEST_F(ProgressBar, ShowingAgainAppliesTheStoredProgress)
{
    UI::cProgressBar* progress = loadBar("rightward");
    progress->setProgress(0.5f);
    progress->hide();
    progress->getBar()->hide();
    // Both the control and its bar were hidden, yet showing the control is enough: it applies the
    // stored 0.5 again, which shows the bar with a cut of 0.5 * 200 = 100.
    progress->show();
    EXPECT_TRUE(progress->getBar()->isVisibleInTree());
    EXPECT_EQ(progress->getBar()->getTextureRect().max.x, 100.0f);
}

TEST_F(ProgressBar, AnUnknownDirectionIsAnErrorNamingIt)
{
    // The direction is read while the layout builds the control, so the error comes out of loadBar
    // and names the file as well as the section.
    EXPECT_EQ(test::messageOf([&] { loadBar("diagonal"); }),
              "Error in file 'bar.ini'.\r\nUnknown progress bar direction 'diagonal' in section 'BAR'.");
}

} // namespace
