/*
 * Runs the logo stage frame by frame with a fixed step and checks its timing, skipping, layers,
 * choice of pictures and handling of bad times. The fixture prepares the settings and one picture;
 * a test may replace or add files, but has to do so before makeLoop, since the loop finds its
 * pictures when it is created. The tests then step with frame or updatesToFinish and read the
 * state and alpha of the loop's screens. The steps and times are exact binary fractions, which is
 * why alphas can be compared for equality.
 */
#include "app/logo/LogoLoop.h"
#include "app/logo/LogoScreen.h"

#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Fade.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FixedStepTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Logo::Screen;

// The logo stage over files in memory, stepping 0.125 s a frame; by default one picture that
// appears for 1 s, stays 2 s and disappears in 1 s, 0.25 s after a skip.
class LogoStageTest : public test::ButtonFixture
{
protected:
    // The fade is created before any loop, because the first test reads its value right after the
    // loop is made.
    LogoStageTest()
    {
        root->setTimer(&timer);
        resources.addIni("config/common/fade.ini", "[COMMON]\n");
        UI::createControl<Fade>(root);
        putTimes("appear = 1\ndisplay = 2\ndisappear = 1\nbreak = 0.25\n");
        putPicture("branding/splash1.png");
    }
    ~LogoStageTest() override { deleteControls(); }

    // The second text lands under [COMMON] because that section is written last. A later call
    // replaces the whole file, so a test can override the times set by the constructor.
    void putTimes(const std::string& times, const std::string& common = std::string())
    {
        resources.addIni("config/logo.ini",
                         "[PICTURE]\nalign_hor = CENTER\nalign_ver = CENTER\n[TIME]\n" + times + "[COMMON]\n" + common);
    }
    // A picture needs both entries: the file manager answers whether it exists, and the resource
    // manager supplies its texture.
    void putPicture(const std::string& name)
    {
        files.setFile(RBS::String::fromUtf8(name), "picture");
        resources.addTexture(name, 1024, 768);
    }
    Logo::Loop* makeLoop()
    {
        loop = UI::createControl<Logo::Loop>(root);
        return loop;
    }
    // Updates until the loop has finished, at most the limit; how many it took.
    int updatesToFinish(int limit = 200)
    {
        // Counting starts at 1 for the first update made here, so updates made earlier by the test
        // are not included. The -1 after the limit fails each caller's check.
        for (int update = 1; update <= limit; ++update)
        {
            frame();
            if (loop->isFinished())
                return update;
        }
        return -1;
    }
    // A left click through the input, without an update.
    void click()
    {
        driver.pressButton(0);
        driver.frame();
        driver.releaseButton(0);
        driver.frame();
    }

    test::FixedStepTimer timer{clock, 0.125f};
    test::FakeFileManager files;
    Logo::Loop* loop = nullptr;
};

TEST_F(LogoStageTest, APictureFadesInStaysAndFadesOutOneFramePerStateChangeThenTheStageFinishes)
{
    makeLoop();
    EXPECT_EQ(Fade::getValue(), 255.0f) << "no fade cover over the pictures";
    ASSERT_EQ(loop->getScreens().size(), 1u);
    const Screen& screen = *loop->getScreens()[0];
    EXPECT_EQ(screen.getPictureName(), "branding/splash1.png");
    // The first update only turns the picture from its start state to appearing, so it is visible
    // while its alpha is still 0. It is also the one taken off the 38 below.
    frame();
    EXPECT_EQ(screen.getState(), Screen::STATE_APPEARING);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.getAlpha(), 0.0f);
    // 8 steps to alpha 1, a frame to turn to showing, 17 to pass 2 s, 8 to alpha 0, one to be done,
    // one more for the stage.
    EXPECT_EQ(updatesToFinish(), 38 - 1);
    EXPECT_EQ(screen.getState(), Screen::STATE_DONE);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(LogoStageTest, AClickFadesThePictureOutWithTheBreakTimeAndTheNextOneStartsNormally)
{
    putPicture("branding/splash2.png");
    makeLoop();
    ASSERT_EQ(loop->getScreens().size(), 2u);
    const Screen& first = *loop->getScreens()[0];
    // The first update leaves alpha at 0 and the next four add 0.125 each, which gives 0.5.
    for (int update = 0; update < 5; ++update)
        frame();
    ASSERT_EQ(first.getAlpha(), 0.5f);
    click();
    EXPECT_EQ(first.getState(), Screen::STATE_DISAPPEARING);
    frame();
    EXPECT_EQ(first.getAlpha(), 0.0f) << "0.125 s of a 0.25 s fade from 0.5";
    frame();
    EXPECT_EQ(first.getState(), Screen::STATE_DONE) << "two updates after the click";
    // The update that ends the first picture also moves the stage on, but the second picture is
    // not updated until the next frame, so none of its 38 updates is used up yet.
    EXPECT_EQ(loop->getCurrentScreen(), 1u);
    EXPECT_EQ(loop->getScreens()[1]->getState(), Screen::STATE_START);
    EXPECT_EQ(updatesToFinish(), 38) << "the second picture takes its full time";
}

TEST_F(LogoStageTest, AnUnbreakablePictureIgnoresClicksAndKeys)
{
    putTimes("appear = 1\ndisplay = 2\ndisappear = 1\nbreak = 0.25\n", "breakable = 0\n");
    makeLoop();
    // One update brings the picture out of its start state, so the input below meets a picture
    // that is already appearing.
    frame();
    for (int update = 0; update < 12; ++update)
    {
        click();
        tap(os::eScanCode::Escape);
    }
    EXPECT_NE(loop->getScreens()[0]->getState(), Screen::STATE_DISAPPEARING);
    EXPECT_FALSE(loop->isFinished());
}

// A layer of a splash that counts its updates.
class CountingLayer : public UI::cControl
{
public:
    explicit CountingLayer(UI::cControl* parent) : UI::cControl(parent) {}
    void update() override
    {
        ++updates;
        UI::cControl::update();
    }
    int updates = 0;
};

TEST_F(LogoStageTest, ASplashsLayoutFileGivesItLayersThatStandStillUntilItStartsAndFadeWithIt)
{
    // The class name has to be known before makeLoop, because the layers are created together with
    // the loop.
    UI::registerControlCreator<CountingLayer>("counting_layer");
    putPicture("branding/splash2.png");
    files.setFile("config/logo/splash2.ini", "layers");
    resources.addIni("config/logo/splash2.ini", "[COMMON]\n[LAYER]\ncontrol = counting_layer\n");
    makeLoop();
    ASSERT_EQ(loop->getScreens().size(), 2u);
    EXPECT_TRUE(loop->getScreens()[0]->getChildren().empty()) << "splash1 has no layout file";
    ASSERT_EQ(loop->getScreens()[1]->getChildren().size(), 1u);
    const auto* layer = dynamic_cast<const CountingLayer*>(loop->getScreens()[1]->getChildren()[0]);
    ASSERT_NE(layer, nullptr);
    // The first picture takes 37 updates (see above); the second's layer waits for them.
    for (int update = 0; update < 37; ++update)
        frame();
    EXPECT_EQ(layer->updates, 0) << "the layer moved before its picture showed";
    ASSERT_EQ(loop->getCurrentScreen(), 1u);
    // Five updates, as for the first picture: one to start and four steps of 0.125 give alpha 0.5.
    for (int update = 0; update < 5; ++update)
        frame();
    EXPECT_GT(layer->updates, 0);
    EXPECT_EQ(loop->getScreens()[1]->getAlpha(), 0.5f);
    EXPECT_EQ(layer->getFinalAlpha(), 0.5f) << "the layer fades with its picture";
    // Deletion is deferred, so it is flushed here while the layer's class is still registered. The
    // name is then taken back so that it does not leak into other tests.
    UI::deleteControl(loop);
    UI::flushDeletedControls();
    UI::unregisterControlCreator("counting_layer");
}

TEST_F(LogoStageTest, PicturesAreNumberedWithoutGapsAndAPngGoesBeforeAJpeg)
{
    // Number 1 now exists as a PNG and as a JPEG, and must still give one screen.
    putPicture("branding/splash1.jpg");
    putPicture("branding/splash3.png");
    makeLoop();
    ASSERT_EQ(loop->getScreens().size(), 1u) << "splash3 lies past the gap";
    EXPECT_EQ(loop->getScreens()[0]->getPictureName(), "branding/splash1.png");
}

TEST_F(LogoStageTest, WithTheLogoOffOrNoPictureTheStageFinishesAfterOneUpdateShowingNothing)
{
    // With the logo switched off the screens are still built, which is why the first one can be
    // examined below, but none is shown.
    settings->set("Game", "show_logo", "0");
    makeLoop();
    EXPECT_EQ(updatesToFinish(), 1);
    EXPECT_FALSE(loop->getScreens()[0]->isVisible());
    UI::deleteControl(loop);
    UI::flushDeletedControls();

    settings->set("Game", "show_logo", "1");
    // Only the file entry goes and the texture stays, so it is the file manager that decides
    // whether a picture exists.
    files.remove("branding/splash1.png");
    makeLoop();
    EXPECT_TRUE(loop->getScreens().empty());
    EXPECT_EQ(updatesToFinish(), 1);
}

TEST_F(LogoStageTest, ANegativeOrNaNTimeCountsAsZeroWithAWarningSoAnUnbreakableLogoStillEnds)
{
    // The reader leaves 0 for a text that is no number ("nan"); a negative time is read.
    const char* const cases[][2] = {{"appear", "-1"}, {"disappear", "-0.5"}, {"display", "-2"}, {"appear", "nan"}};
    for (const auto& [key, value] : cases)
    {
        SCOPED_TRACE(key);
        std::string times;
        // Writes the four times with the normal values, except for the one under test. For the
        // case "display" the text becomes appear = 1, display = -2, disappear = 1, break = 0.25.
        for (const auto& [name, normal] : {std::pair{"appear", "1"}, std::pair{"display", "2"},
                                           std::pair{"disappear", "1"}, std::pair{"break", "0.25"}})
            times += std::string(name) + " = " + (std::string(name) == key ? value : normal) + "\n";
        // Unbreakable, so no skip could end the picture: the stage has to finish through its times
        // alone.
        putTimes(times, "breakable = 0\n");
        logs.clear();
        makeLoop();
        EXPECT_GT(updatesToFinish(), 0) << "the logo ends";
        std::vector<std::string> expected;
        // Only the cases with a minus sign reach the stage as a bad number. "nan" arrives as 0, so
        // no warning is expected for it.
        if (value[0] == '-')
            expected.push_back(std::string("WARNING 'config/logo.ini' [TIME]: ") + key + " = " + value +
                               " is negative or not a number; 0 is taken.");
        EXPECT_EQ(logs.warnings("game"), expected);
        UI::deleteControl(loop);
        UI::flushDeletedControls();
    }
}

} // namespace
