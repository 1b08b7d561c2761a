/*
 * Checks how the tutorial arrow and circle are placed, shown, released and deleted, with small
 * settings registered by the fixture before a marker is created. The tests call setup first, since
 * it gives the place, the shape and the reference count that the later calls work from. Time moves
 * only when a test asks for it, and two steps cover one full appear or disappear, so a marker can
 * be examined half way as well as at the end. Hidden and deleted are separate results: visibility
 * tells the first, a search of the root's children the second.
 */
#include "engine/ui/PictureFX.h"
#include "game/interface/TutorialArrow.h"
#include "game/interface/TutorialCircle.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/CurveFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both markers' files: the panel appears and disappears along alpha curves of 0.25 s with sounds
// that no marker may play; the picture is "icon.png". Frames of 0.125 s on the application clock.
class TutorialMarkersTest : public test::ButtonFixture
{
protected:
    TutorialMarkersTest()
    {
        // Alpha runs from 0 to 255 in the curves, while getAlpha() reports the full value as 1.0.
        resources.addCurveSet("marker.curve", test::curveFile({{"in", {{"alpha", {{0.0f, 0.0f}, {0.25f, 255.0f}}}}},
                                                               {"out", {{"alpha", {{0.0f, 255.0f}, {0.25f, 0.0f}}}}}}));
        // Both markers get the same sound keys, so a marker that played either one would show up
        // in namedSounds().
        const std::string common = "[COMMON]\nvisible = 0\ncurve = marker.curve\nappear_folder = in\n"
                                   "disappear_folder = out\nappear_sound = up.wav\ndisappear_sound = down.wav\n";
        resources.addIni("config/game/interface/tutorial_arrow.ini",
                         common + "[ARROW_PANEL]\nposition = 0, -20\n[ARROW]\npicture = icon.png\n");
        resources.addIni("config/game/interface/tutorial_circle.ini",
                         common + "[CIRCLE_PANEL]\n[CIRCLE]\npicture = icon.png\n");
    }

    void step()
    {
        // A frame of 100 ms at speed 1.25 advances the application clock by 125 ms, half the
        // length of either curve.
        clock.setAppSpeed(1.25f);
        frame(100);
    }
    // An arrow pointing down at the place, shown to the end of its appear.
    Game::TutorialArrow& shownArrow(int count)
    {
        auto* arrow = UI::createControl<Game::TutorialArrow>(root);
        arrow->setup(Vector2(300.0f, 200.0f), DIRECTION_DOWN, count);
        arrow->appear(false);
        step();
        step();
        // The ASSERT macros need a function returning void, so this helper, which returns the
        // arrow, uses EXPECT_TRUE.
        EXPECT_TRUE(arrow->isReady());
        return *arrow;
    }
    // The marker is still a child of the root once the deleted controls are gone.
    bool alive(const UI::cControl& marker)
    {
        // Deleted controls are flushed first, otherwise one waiting for deletion could still be
        // found. The search compares addresses only, because the marker may be gone by then and
        // must not be read.
        UI::flushDeletedControls();
        for (const UI::cControl* child : root->getChildren())
            if (child == &marker)
                return true;
        return false;
    }
};

TEST_F(TutorialMarkersTest, ArrowTurnsItsHolderByDirectionAndTakesItsPlaceOnAppear)
{
    // Down is the unturned holder; the other angles are turns from it.
    const struct
    {
        eDirection direction;
        float angle;
    } cases[] = {{DIRECTION_LEFT, 90.0f}, {DIRECTION_RIGHT, 270.0f}, {DIRECTION_UP, 180.0f}, {DIRECTION_DOWN, 0.0f}};
    for (const auto& c : cases)
    {
        auto* arrow = UI::createControl<Game::TutorialArrow>(root);
        ASSERT_FALSE(arrow->isVisible()) << "hidden until its owner brings it";
        EXPECT_EQ(arrow->getHolder()->getPosition(), Vector2(0.0f, -20.0f)) << "the holder's section";
        arrow->setup(Vector2(40.0f, 60.0f), c.direction, 1);
        EXPECT_EQ(arrow->getHolder()->getAngle(), c.angle) << c.direction;
        arrow->appear(false);
        EXPECT_EQ(arrow->getPosition(), Vector2(40.0f, 60.0f));
        EXPECT_EQ(arrow->getPicture()->getShowState(), cPictureFX::SHOW_STATE_SHOWN);
        deleteControls();
    }
    EXPECT_TRUE(namedSounds().empty());
}

TEST_F(TutorialMarkersTest, CircleScalesItsHolder)
{
    auto* circle = UI::createControl<Game::TutorialCircle>(root);
    circle->setup(Vector2(10.0f, 20.0f), Vector2(2.0f, 0.5f), 1);
    EXPECT_EQ(circle->getHolder()->getScale(), Vector2(2.0f, 0.5f));
    EXPECT_EQ(circle->getHolder()->getAngle(), 0.0f);
    EXPECT_EQ(circle->getReferences(), 1);
    circle->appear(false);
    EXPECT_EQ(circle->getPosition(), Vector2(10.0f, 20.0f));
}

TEST_F(TutorialMarkersTest, ReleaseHidesOnTheLastReferenceWithoutSoundAndKeepsTheMarker)
{
    Game::TutorialArrow& arrow = shownArrow(2);
    // The count goes from 2 to 1 here and changes nothing on screen; the second release brings it
    // to 0 and starts the disappear.
    arrow.release();
    EXPECT_TRUE(arrow.isReady()) << "one target still refers to it";
    EXPECT_TRUE(arrow.isVisible());
    arrow.release();
    EXPECT_FALSE(arrow.isReady()) << "disappearing";
    step();
    step();
    EXPECT_FALSE(arrow.isVisible());
    EXPECT_TRUE(alive(arrow)) << "hidden, not deleted";
    EXPECT_TRUE(namedSounds().empty());
}

TEST_F(TutorialMarkersTest, RemoveWhileAppearingPlaysTheDisappearThenDeletes)
{
    auto* arrow = UI::createControl<Game::TutorialArrow>(root);
    arrow->setup(Vector2(), DIRECTION_LEFT, 1);
    arrow->appear(false);
    step();
    ASSERT_FALSE(arrow->isReady()) << "appearing";
    // One step in, the appear is only half done. The removal completes it, so the disappear starts
    // from full alpha and takes its own two steps before the marker is deleted.
    arrow->remove();
    EXPECT_FALSE(arrow->isReady()) << "disappearing";
    EXPECT_EQ(arrow->getAlpha(), 1.0f) << "the appear ran to its end first";
    EXPECT_TRUE(alive(*arrow));
    step();
    EXPECT_TRUE(alive(*arrow)) << "half way out";
    step();
    EXPECT_FALSE(alive(*arrow));
    EXPECT_TRUE(namedSounds().empty());
}

TEST_F(TutorialMarkersTest, RemoveOfAHiddenMarkerDeletesItAtOnce)
{
    // Released to hidden, never shown, and removed while its disappear runs.
    Game::TutorialArrow& released = shownArrow(1);
    // With a count of 1 this single release starts the disappear, and two steps finish it, so the
    // removal meets a marker with nothing left to play.
    released.release();
    step();
    step();
    released.remove();
    EXPECT_FALSE(alive(released));

    auto* never = UI::createControl<Game::TutorialCircle>(root);
    never->setup(Vector2(), Vector2(1.0f, 1.0f), 0);
    never->remove();
    EXPECT_FALSE(alive(*never));

    Game::TutorialArrow& leaving = shownArrow(1);
    // Called directly, without a release, and stopped after one of its two steps. Unlike a running
    // appear, a running disappear gives the removal nothing more to wait for.
    leaving.disappear(false);
    step();
    leaving.remove();
    EXPECT_FALSE(alive(leaving)) << "the running disappear ends at once";
}

} // namespace
