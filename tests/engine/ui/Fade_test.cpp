/*
 * Drives a fade control built from an ini one frame at a time and reads its state back through
 * static calls. A value of 255 leaves the scene visible and 0 covers it, while the cover's alpha
 * runs the other way, from 0 to 1. The static calls act on the one existing control, so every test
 * makes it before setting a value or starting a fade.
 */
#include "engine/ui/Fade.h"

#include "engine/ui/ControlFactory.h"
#include "tests/common/CurveFixture.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class FadeTest : public test::CurveFixture
{
protected:
    FadeTest() { resources.addTexture("cover.png", 8, 8); }

    // The ini is registered before the control is made, because the control reads it during its
    // creation.
    Fade* makeFade(const std::string& fadeTime = "2", UI::cControl* parent = nullptr)
    {
        resources.addIni("config/common/fade.ini",
                         "[COMMON]\npicture = cover.png\ndeep = 20000\nfade_time = " + fadeTime + "\n");
        return UI::createControl<Fade>(parent ? parent : root);
    }
    void run(float seconds)
    {
        // Rounding instead of cutting keeps a quotient just under a whole number, which float
        // division can give, from losing a frame.
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i)
            frame();
    }
};

TEST_F(FadeTest, StartsWithTheSceneFullyVisible)
{
    Fade* fade = makeFade();
    EXPECT_EQ(Fade::getValue(), 255);
    EXPECT_EQ(fade->getAlpha(), 0);
    EXPECT_EQ(fade->getEffectiveDepth(), 20000) << "its ini is loaded";
    EXPECT_EQ(test::messageOf([&] { UI::createControl<Fade>(root); }), "Object already exists.");
    EXPECT_TRUE(drawSprites().empty()) << "a transparent cover is not drawn";
    Fade::setValue(254);
    EXPECT_EQ(drawSprites().size(), 1u);
}

TEST_F(FadeTest, FadesOutInTheGivenTimeOrTheDefaultOneThenStops)
{
    // A fade of 0 seconds falls back to the ini's fade_time, here 2.
    const struct
    {
        float seconds;
        float duration;
    } cases[] = {{0.5f, 0.5f}, {0.0f, 2.0f}};
    makeFade("2");
    for (const auto& c : cases)
    {
        Fade::setValue(255);
        Fade::fadeOut(c.seconds);
        run(c.duration * 0.5f);
        EXPECT_NEAR(Fade::getValue(), 127.5f, 0.01f) << c.seconds;
        // One frame short of the end the value must still be above 0. The two frames after it
        // finish the sweep and run past its end.
        run(c.duration * 0.5f - kFrame);
        EXPECT_GT(Fade::getValue(), 0) << c.seconds;
        frames(2);
        EXPECT_EQ(Fade::getValue(), 0) << c.seconds;
        EXPECT_FALSE(Fade::getInstance()->isFading());
    }
}

TEST_F(FadeTest, KeepsItsValueWithinTheRange)
{
    Fade* fade = makeFade();
    // 51 gives an alpha of 1 - 51 / 255 = 0.8, and values outside 0..255 are clamped first.
    const struct
    {
        float value;
        float alpha;
        float read;
    } cases[] = {{300, 0, 255}, {-10, 1, 0}, {51, 0.8f, 51}};
    for (const auto& c : cases)
    {
        Fade::setValue(c.value);
        EXPECT_FLOAT_EQ(fade->getAlpha(), c.alpha) << c.value;
        EXPECT_NEAR(Fade::getValue(), c.read, 1e-3f) << c.value;
    }
}

TEST_F(FadeTest, AFadeInTurnsBackFromWhereTheFadeOutIs)
{
    makeFade();
    Fade::fadeOut(1);
    run(0.2f);
    // The jump to 100 replaces what the fade-out reached. From there 0.2 s at 255 per second adds
    // 51, giving 151, so the speed does not depend on the distance left.
    Fade::setValue(100);
    Fade::fadeIn(1);
    run(0.2f);
    EXPECT_NEAR(Fade::getValue(), 151, 0.01f) << "a full sweep takes the given second";
    run(1.0f);
    EXPECT_EQ(Fade::getValue(), 255);
}

TEST_F(FadeTest, RunsOnTheApplicationClockWhileTheGameIsPaused)
{
    // The fade hangs under a control on a paused timer. If it took its parent's clock, the value
    // would stay at 255.
    UI::cControl* level = makeLive(root, "level");
    Timer* timer = clock.getTimer("level");
    timer->setPaused(true);
    level->setTimer(timer);
    makeFade("1", level);
    Fade::fadeOut(0);
    run(0.5f);
    EXPECT_NEAR(Fade::getValue(), 127.5f, 0.01f);
}

TEST_F(FadeTest, AFadeTimeOfZeroOrBelowGivesInstantFades)
{
    for (const char* fadeTime : {"0", "-1"})
    {
        Fade* fade = makeFade(fadeTime);
        Fade::fadeOut(0);
        frame();
        EXPECT_EQ(Fade::getValue(), 0) << fadeTime;
        Fade::fadeIn(0);
        frame();
        EXPECT_EQ(Fade::getValue(), 255) << fadeTime;
        EXPECT_TRUE(std::isfinite(fade->getAlpha()));
        // One frame of 0.05 s is a tenth of the half second, so 25.5 of 255 is gone.
        Fade::fadeOut(0.5f);
        frame();
        EXPECT_NEAR(Fade::getValue(), 229.5f, 0.01f) << "a given time still applies";
        // A second fade is refused while one exists, so this one goes before the next round makes
        // its own.
        UI::deleteControl(fade);
        frame();
    }
}

} // namespace
