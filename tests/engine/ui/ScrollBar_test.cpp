/*
 * Drives a scroll bar with simulated mouse input and direct calls, then compares its value, the
 * slider's place, its state and the events it fired. A test builds its bar from an ini made in
 * memory, queues moves, presses and releases on the driver, and runs frames in which the bar
 * reacts to them. The listener in the fixture collects the events of the bars a test makes. Many
 * expected numbers follow from one mapping: the slider's line is 200 units long, so in a range of
 * 0 to 100 one value takes 2 units.
 */
#include "engine/ui/ScrollBar.h"

#include "tests/common/ButtonFixture.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::messageOf;
using UI::cScrollBar;

// Counts a bar's events.
struct sHeard
{
    std::vector<int> values;
    int dragStarts = 0;
    int dragEnds = 0;
    void onChange(cScrollBar* bar) { values.push_back(bar->getValue()); }
    void onDragStart(cScrollBar*) { ++dragStarts; }
    void onDragEnd(cScrollBar*) { ++dragEnds; }
    // The delegates point back at this object, so it has to outlive any event the bar can still
    // fire.
    void listenTo(cScrollBar& bar)
    {
        bar.onChange.add(new MethodDelegate1<sHeard, void, cScrollBar*>(this, &sHeard::onChange));
        bar.onDragStart.add(new MethodDelegate1<sHeard, void, cScrollBar*>(this, &sHeard::onDragStart));
        bar.onDragEnd.add(new MethodDelegate1<sHeard, void, cScrollBar*>(this, &sHeard::onDragEnd));
    }
};

// A bar at (100, 300) whose parts come from "parts.ini": the slider (hit on 6 x 6) runs from
// (0, 0) to (200, 0) of the bar's space, the track takes clicks from -5 to 205 in x, minus sits at (-30, 0) and plus
// at (230, 0).
class ScrollBar : public test::ButtonFixture
{
protected:
    static std::string faces(const char* texture)
    {
        std::string keys;
        for (const char* state : {"normal", "hover", "pressed", "disabled"})
            keys += std::string("texture_") + state + " = " + texture + "\n";
        return keys;
    }
    cScrollBar* makeBar(const std::string& common,
                        const std::string& slider = "position_begin = 0, 0\nposition_end = 200, 0\n")
    {
        resources.addIni("parts.ini", "[COMMON]\n" + common +
                                          "[BACKGROUND]\npicture = track.png\nactive_rect = -5, -10, 205, 10\n"
                                          "[BUTTON_SLIDER]\nsize = 6, 6\n" +
                                          faces("slider.png") + slider + "[BUTTON_MINUS]\nposition = -30, 0\n" +
                                          faces("minus.png") + "[BUTTON_PLUS]\nposition = 230, 0\n" +
                                          faces("plus.png"));
        auto* bar = loadControl<cScrollBar>("scrollbar_ini = parts.ini\nposition = 100, 300\n");
        // Listening starts after the load, so the starting value from the keys is not among the
        // heard ones.
        heard.listenTo(*bar);
        frame();
        return bar;
    }
    // A point of the bar's space on the screen.
    static Vector2 screen(float x, float y = 0) { return Vector2(100 + x, 300 + y); }

    sHeard heard;
};

TEST_F(ScrollBar, SetValueClampsAndFiresOnlyOnAChange)
{
    cScrollBar* bar = makeBar("range = 0, 10\nvalue = 3\n");
    EXPECT_EQ(bar->getValue(), 3);
    EXPECT_FLOAT_EQ(bar->getSliderButton()->getPosition().x, 60);
    // 15 is clamped to the maximum 10, and the second call finds 10 already set, so two calls give
    // one event.
    bar->setValue(15);
    bar->setValue(15);
    EXPECT_EQ(heard.values, std::vector<int>{10});
    EXPECT_EQ(bar->getSliderButton()->getPosition(), Vector2(200, 0));

    bar->setValue(7);
    // Lowering the maximum pulls the value 7 down to 0 and fires. Raising it to 10 again changes
    // no value and fires nothing, while the new minimum lifts 0 to 4.
    bar->setMax(0);
    EXPECT_EQ(bar->getValue(), 0);
    EXPECT_EQ(bar->getSliderButton()->getPosition(), Vector2(0, 0)) << "no range: at the beginning";
    bar->setMax(10);
    bar->setMin(4);
    EXPECT_EQ(bar->getValue(), 4);
    EXPECT_EQ(heard.values, (std::vector<int>{10, 7, 0, 4}));
}

TEST_F(ScrollBar, AClickOnTheTrackJumpsToTheNearestValue)
{
    cScrollBar* bar = makeBar("range = 0, 100\n");
    // 101 / 200 * 100 = 50.5 rounds up to 51, and the slider then snaps to that value's place, 51
    // * 2 = 102, not to the click.
    clickAt(screen(101, 5));
    EXPECT_EQ(bar->getValue(), 51);
    EXPECT_EQ(bar->getSliderButton()->getPosition(), Vector2(102, 0));
    EXPECT_EQ(heard.dragStarts, 0) << "no drag";
    // -4 is before the line's beginning but inside the active rect, which starts at -5, so the
    // click counts and is clamped to 0.
    clickAt(screen(-4));
    EXPECT_EQ(bar->getValue(), 0);
    clickAt(screen(150, 15));
    EXPECT_EQ(bar->getValue(), 0) << "outside the active rect";
}

TEST_F(ScrollBar, AClickUnderAHoveredButtonIsTheButtons)
{
    cScrollBar* bar = makeBar("range = 0, 100\nvalue = 50\n");
    // On the slider (at 100), where a track click would give 51.
    clickAt(screen(102));
    EXPECT_EQ(bar->getValue(), 50);
}

TEST_F(ScrollBar, ATrackPressInTheFrameOfItsMoveIsTestedWhereItHappened)
{
    const struct
    {
        const char* name;
        Vector2 from;
        Vector2 to;
        int value;
    } cases[] = {
        {"from the hovered slider onto the track", screen(100), screen(20), 10},
        {"from the track onto the slider", screen(20), screen(102), 50},
    };
    for (const auto& c : cases)
    {
        cScrollBar* bar = makeBar("range = 0, 100\nvalue = 50\n");
        // The hover is settled at the old point first. A press judged by that old hover would go
        // to the wrong part: in the first case the slider would take it and 50 would stay, in the
        // second the track would replace 50.
        moveTo(c.from);
        driver.moveMouse(c.to);
        driver.pressButton(0);
        driver.releaseButton(0);
        frame();
        EXPECT_EQ(bar->getValue(), c.value) << c.name;
        UI::deleteControl(bar);
        UI::flushDeletedControls();
    }
}

TEST_F(ScrollBar, HoldingPlusStepsAtOnceAndThenEveryPeriodUpToTheMaximum)
{
    cScrollBar* bar = makeBar("range = 0, 12\nstep = 5\nscroll_period = 0.25\n");
    moveTo(screen(230));
    driver.pressButton(0);
    // Frames of 100 ms: a step at the press, then at each frame that completes 0.25 s (0.3 s).
    std::vector<int> values;
    for (int i = 0; i < 8; ++i)
    {
        frame(100);
        values.push_back(bar->getValue());
    }
    // 5 comes at the press, 10 three frames later, and 12 after three more, where 10 + 5 is
    // clamped to the maximum.
    EXPECT_EQ(values, (std::vector<int>{5, 5, 5, 10, 10, 10, 12, 12}));
    driver.releaseButton(0);
    frame(100);
    EXPECT_EQ(bar->getState(), cScrollBar::STATE_IDLE);

    moveTo(screen(-30));
    driver.pressButton(0);
    frame(100);
    EXPECT_EQ(bar->getValue(), 7) << "minus";
}

TEST_F(ScrollBar, AStepButtonClickedWithinOneFrameStepsOnce)
{
    const struct
    {
        const char* name;
        const char* common;
        Vector2 at;
        int value;
    } cases[] = {
        {"plus", "range = 0, 12\nvalue = 6\nstep = 5\n", screen(230), 11},
        {"minus", "range = 0, 12\nvalue = 6\nstep = 5\n", screen(-30), 1},
        {"a trackbar's hidden plus", "mode = trackbar\nrange = 0, 12\nvalue = 6\n", screen(230), 6},
    };
    for (const auto& c : cases)
    {
        cScrollBar* bar = makeBar(c.common);
        // The move, the press and the release come in one frame's events.
        driver.moveMouse(c.at);
        driver.pressButton(0);
        driver.releaseButton(0);
        frame(100);
        EXPECT_EQ(bar->getValue(), c.value) << c.name;
        frame(500);
        EXPECT_EQ(bar->getValue(), c.value) << c.name << ": one step only";
        EXPECT_EQ(bar->getState(), cScrollBar::STATE_IDLE) << c.name;
        UI::deleteControl(bar);
        UI::flushDeletedControls();
    }
}

TEST_F(ScrollBar, ATrackbarHasNoStepButtons)
{
    cScrollBar* bar = makeBar("mode = trackbar\nrange = 0, 10\nvalue = 5\n");
    EXPECT_FALSE(bar->getPlusButton()->isVisible());
    EXPECT_FALSE(bar->getMinusButton()->isEnabled());
    // 230 is also past the track's active rect, which ends at 205, so neither a button nor the
    // track takes the press.
    moveTo(screen(230));
    driver.pressButton(0);
    frame(500);
    frame(500);
    EXPECT_EQ(bar->getValue(), 5);
}

TEST_F(ScrollBar, DraggingTheSliderMovesTheValueUntilReleaseOrDisable)
{
    cScrollBar* bar = makeBar("range = 0, 100\n");
    moveTo(screen(0));
    driver.pressButton(0);
    frame();
    EXPECT_EQ(bar->getState(), cScrollBar::STATE_DRAGGING);
    // The mouse is 3 units off the line, but only its place along the line counts: 100 / 200 * 100
    // = 50.
    moveTo(screen(100, 3));
    EXPECT_EQ(bar->getValue(), 50);
    moveTo(screen(400));
    EXPECT_EQ(bar->getValue(), 100);
    EXPECT_EQ(bar->getSliderButton()->getPosition(), Vector2(200, 0));
    driver.releaseButton(0);
    frame();
    EXPECT_EQ(heard.dragStarts, 1);
    EXPECT_EQ(heard.dragEnds, 1);
    moveTo(screen(0));
    EXPECT_EQ(bar->getValue(), 100) << "no longer dragging";

    // The slider stands at 200 now, so the second drag has to start there. Disabling the bar ends
    // the drag and fires its end, and the later release must not fire it again.
    moveTo(screen(200));
    driver.pressButton(0);
    frame();
    bar->disable();
    EXPECT_EQ(heard.dragEnds, 2);
    driver.releaseButton(0);
    frame();
    EXPECT_EQ(heard.dragEnds, 2);
}

TEST_F(ScrollBar, ABarWithoutALineOrRangeGivesItsMinimum)
{
    // Begin and end are the same point, so the line has no length to divide by and no direction. A
    // point then gives the minimum 2 instead of keeping 6.
    cScrollBar* flat = makeBar("range = 2, 10\nvalue = 6\n", "position_begin = 50, 0\nposition_end = 50, 0\n");
    EXPECT_EQ(flat->getOrientation(), cScrollBar::ORIENTATION_RIGHTWARD);
    flat->setValueFromPoint({120, 0});
    EXPECT_EQ(flat->getValue(), 2);
    EXPECT_EQ(flat->getSliderButton()->getPosition(), Vector2(50, 0));
    UI::deleteControl(flat);

    // Here the line has a length but the range is 4 - 4 = 0, so a click far along the track still
    // gives 4.
    cScrollBar* empty = makeBar("range = 4, 4\nvalue = 4\n");
    clickAt(screen(150));
    EXPECT_EQ(empty->getValue(), 4);
    EXPECT_EQ(empty->getSliderButton()->getPosition(), Vector2(0, 0));
}

TEST_F(ScrollBar, TakesItsOrientationFromTheSlidersLine)
{
    // The value is measured from the line's beginning: leftward, x = 50 is 150 of 200 units from
    // 200, so 75; upward, y = 30 is 70 of 100 units from 100, so 70.
    const struct
    {
        const char* line;
        cScrollBar::eOrientation orientation;
        Vector2 point;
        int value;
    } cases[] = {
        {"position_begin = 200, 0\nposition_end = 0, 0\n", cScrollBar::ORIENTATION_LEFTWARD, {50, 0}, 75},
        {"position_begin = 0, 0\nposition_end = 0, 100\n", cScrollBar::ORIENTATION_DOWNWARD, {0, 30}, 30},
        {"position_begin = 0, 100\nposition_end = 0, 0\n", cScrollBar::ORIENTATION_UPWARD, {0, 30}, 70},
    };
    for (const auto& c : cases)
    {
        cScrollBar* bar = makeBar("range = 0, 100\n", c.line);
        EXPECT_EQ(bar->getOrientation(), c.orientation) << c.line;
        bar->setValueFromPoint(c.point);
        EXPECT_EQ(bar->getValue(), c.value) << c.line;
        UI::deleteControl(bar);
    }
}

TEST_F(ScrollBar, APartsIniThatIsNotLoadedIsNamed)
{
    const std::string message = messageOf([&] { loadControl<cScrollBar>("scrollbar_ini = missing.ini\n"); });
    EXPECT_NE(message.find("missing.ini"), std::string::npos) << message;
}

} // namespace
