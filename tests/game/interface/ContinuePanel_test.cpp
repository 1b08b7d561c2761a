/*
 * Opens the panel shown after a level, over fake game services, and checks its texts, trophies,
 * medal, tip and buttons. Each test first sets what the fakes report, then opens the panel,
 * because the panel reads the level's medal and the recent trophies as it appears. The ini text is
 * built from sections that a test can vary or leave out. Timed effects are followed by stepping
 * the application clock and noting the frames in which something is visible.
 */
#include "game/interface/ContinuePanel.h"

#include "engine/base/Exception.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/Text.h"
#include "game/interface/TrophyPopup.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeCampaigns.h"
#include "tests/common/FakeFxMedal.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeLevelLoop.h"
#include "tests/common/FakeTips.h"
#include "tests/common/FakeTrophyManager.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/MessageOf.h"
#include "tests/game/interface/TrophyRoomLook.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The order must match the values of eMedal, since tests use the same number as an index here and
// as the medal won. "NONE" comes last, so the rounds before it each bring a medal.
const char* const kMedals[] = {"GOLD", "SILVER", "BRONZE", "NONE"};

// The level loop, telling the test when the level restarts.
class RestartWatchingLoop : public test::FakeLevelLoop
{
public:
    // The base class records the exit first, then the callback runs while the caller is still
    // inside the restart, so a test can look at the panel at that very moment. The check is needed
    // because calling an empty std::function throws.
    void restartLevel() override
    {
        test::FakeLevelLoop::restartLevel();
        if (onRestart)
            onRestart();
    }

    std::function<void()> onRestart;
};

// What the panel's ini varies by in these tests.
struct sPanelData
{
    // The numbers are kept as text so that a test can also write an empty value.
    std::string trophiesMaximum = "3";
    std::string trophyDelay = "1";
    std::string medalDelay = "0.5";
    std::string medalArea = "polygon = -20,-20, 20,-20, 20,20, -20,20\n";
    // Keys added to COMMON.
    std::string common;
    // Sections left out of the ini.
    std::vector<std::string> without;
};

// The panel at (512, 384) on level 12 with a score of 1000 and a total of 5400; the medal group at
// (-100, -50) of the panel, each medal at (10, 20) in it; the trophies' row at (0, 100), its step
// (60, 0), popups 40 above their icons at depth 50; trophies 3, 4, 8, 9 and 10 with icons t<n>.png
// and the earned texts "<n> done x<actions>"; the medal and the trophies appear along curves of 1 s;
// frames of 0.25 s on the application clock unless told otherwise.
class ContinuePanelTest : public test::ButtonFixture
{
protected:
    ContinuePanelTest()
    {
        strings.strings["level_number"] = "Level %1%";
        strings.strings["score_pattern"] = "Score %1%";
        strings.strings["total_pattern"] = "Total %1%";
        for (const char* medal : kMedals)
            strings.strings[std::string("medal_") + medal] = std::string("message ") + medal;
        // %1% takes the title and %2% the earned text, whose own %1% takes the number of actions.
        // Seven actions for the perky builder give "Title perky_builder: done x7".
        std::string trophyIni = "[COMMON]\nstring_template_trophy_earned = %1%: %2%\n";
        for (const char* name : {"brave_cleaner", "perky_builder", "good_farmer", "happy_lumberjack", "jolly_scabbler"})
        {
            // The sections carry the trophy's name in capitals, while the pictures and string keys
            // keep it in small letters.
            std::string section = name;
            for (char& c : section)
                c = char(std::toupper(c));
            trophyIni += "[TROPHY_" + section + "]\npicture_icon = icon_" + name + ".png\ntext_title = title_" + name +
                         "\ntext_earned = earned_" + name + "\n";
            resources.addTexture(std::string("icon_") + name + ".png", 40, 40);
            strings.strings[std::string("title_") + name] = std::string("Title ") + name;
            strings.strings[std::string("earned_") + name] = "done x%1%";
        }
        resources.addIni("config/trophy/trophies.ini", trophyIni);
        resources.addTexture("medal.png", 64, 64);
        // The scale curve is in percent: its end at 100 is a control scale of 1. The alpha curve
        // runs from 0 to 255.
        resources.addCurveSet("panel.curve",
                              test::curveFile({{"medal", {{"scale", {{0.0f, 50.0f}, {1.0f, 100.0f}}}}},
                                               {"trophy", {{"alpha", {{0.0f, 0.0f}, {1.0f, 255.0f}}}}}}));
        test::addTrophyRoomLook(resources, "0");
        level.score = 1000;
        campaigns.totalScore = 5400;
    }
    // The controls must go here, while the fakes below still exist. Members are destroyed before
    // the base class's destructor runs, so leaving this to the base would let the panel outlive
    // the services it uses.
    ~ContinuePanelTest() override { deleteControls(); }

    // Must run before a panel is created, since a panel reads its ini during construction.
    void putIni(const sPanelData& data = sPanelData())
    {
        // The map sorts the sections by name, so they don't reach the ini in the order written
        // here. MEDAL_GOLD, for example, comes before its parent PANEL_MEDALS, and the panel must
        // cope with a child listed first.
        std::map<std::string, std::string> sections = {
            {"COMMON", "position = 512, 384\n" + data.common},
            {"TEXT_LEVEL_NUM", "control = text\nfont = test\nstring = level_number\n"},
            {"BUTTON_CONTINUE", "control = button\n" + faceKeys() + "position = -100, 200\n"},
            {"BUTTON_RESTART", "control = button\n" + faceKeys() + "position = 100, 200\n"},
            {"LAST_TROPHIES_PANEL", "control = picture\nposition = 0, 100\ntrophy_position_offset = 60, 0\n"
                                    "show_trophies_num = " +
                                        data.trophiesMaximum + "\n"},
            {"TEXT_LAST_TROPHIES", "control = text\nfont = test\n"},
            {"TIP", "control = text\nfont = test\n"},
            {"PANEL_MEDALS", "control = picture\nposition = -100, -50\n"},
            {"TEXT_SCORE_CURRENT", "control = text\nfont = test\nstring = score_pattern\n"},
            {"TEXT_SCORE_TOTAL", "control = text\nfont = test\nstring = total_pattern\n"},
            {"TROPHY_HINT", "position = 0, -40\ndeep = 50\n"},
            {"TROPHY_APPEAR_EFFECT", "effect_delay = " + data.trophyDelay + "\ncurve = panel.curve\nfolder = trophy\n"},
            {"MEDAL_APPEAR_EFFECT", "effect_delay = " + data.medalDelay + "\ncurve = panel.curve\nfolder = medal\n"},
            {"TROPHY_TEMPLATE", faceKeys()},
            {"MEDAL_POLY", data.medalArea},
        };
        for (const char* medal : kMedals)
        {
            const std::string name = medal;
            sections["TEXT_MESSAGE_MEDAL_" + name] = "control = text\nfont = test\nstring = medal_" + name + "\n";
            sections["MEDAL_" + name] = "control = picture\nparent = PANEL_MEDALS\npicture = medal.png\n"
                                        "position = 10, 20\n";
            sections["EFFECT_MEDAL_" + name] = "emit_density = 10\n";
        }
        // Runs after the medal sections are added, so those can be left out as well. Erasing a
        // name that isn't there does nothing.
        for (const std::string& section : data.without)
            sections.erase(section);
        std::string text;
        for (const auto& [name, keys] : sections)
            text += "[" + name + "]\n" + keys;
        resources.addIni(Game::ContinuePanel::kFile, text);
    }
    // The panel is visible as soon as this returns. The member points at the newest panel only, so
    // a test that opens several in turn calls deleteControls() between them.
    Game::ContinuePanel& open(const sPanelData& data = sPanelData())
    {
        putIni(data);
        panel = UI::createControl<Game::ContinuePanel>(root);
        panel->appear(false);
        return *panel;
    }
    // A frame whose application step is the seconds given (a tenth of a second at the speed).
    void step(float seconds)
    {
        // A frame is 100 ms, so 0.25 s needs a speed of 2.5.
        clock.setAppSpeed(seconds * 10.0f);
        frame(100);
    }
    UI::cText& text(const char* name) const { return *panel->getLayout().getText(name); }
    UI::cControl& control(const std::string& name) const { return *panel->getLayout().findControl(name); }
    // The frames (from 1) of steps of the seconds given after which the test holds.
    template <class Test>
    std::vector<int> framesWhere(int count, float seconds, Test holds)
    {
        std::vector<int> frames;
        for (int i = 1; i <= count; ++i)
        {
            step(seconds);
            // The test is called exactly once a frame, after the step, so a lambda passed in may
            // keep its own frame count.
            if (holds())
                frames.push_back(i);
        }
        return frames;
    }

    // The 12 is the level whose number the title and the tip show.
    test::FakeUserData user{0, 12};
    test::FakeLevel level;
    RestartWatchingLoop loop;
    test::FakeTrophyManager trophies;
    test::FakeTips tips;
    test::FakeCampaigns campaigns{{{"normal", 40}}};
    test::FxMedalMaker stars;
    Game::ContinuePanel* panel = nullptr;
};

TEST_F(ContinuePanelTest, ShowsTheLevelAndBothScores)
{
    open();
    EXPECT_TRUE(panel->isVisibleInTree());
    EXPECT_EQ(text("TEXT_LEVEL_NUM").getText().toUtf8(), "Level 12");
    EXPECT_EQ(text("TEXT_SCORE_CURRENT").getText().toUtf8(), "Score 1000");
    EXPECT_EQ(text("TEXT_SCORE_TOTAL").getText().toUtf8(), "Total 5400");
}

TEST_F(ContinuePanelTest, TheFirstTrophiesEarnedUpToTheMaximumStandCentredWithTheirPopups)
{
    // Five are earned but the ini allows three, so the last two must be left out.
    trophies.recent = {TROPHY_BRAVE_CLEANER, TROPHY_PERKY_BUILDER, TROPHY_GOOD_FARMER, TROPHY_HAPPY_LUMBERJACK,
                       TROPHY_JOLLY_SCABBLER};
    trophies.actions[TROPHY_PERKY_BUILDER] = 7;
    open();
    const std::vector<UI::iButton*>& icons = panel->getTrophyIcons();
    const std::vector<Game::TrophyPopup*>& popups = panel->getTrophyPopups();
    // A wrong size has to stop the test here, because the loop below indexes both lists.
    ASSERT_EQ(icons.size(), 3u);
    ASSERT_EQ(popups.size(), 3u);
    const char* const pictures[] = {"icon_brave_cleaner.png", "icon_perky_builder.png", "icon_good_farmer.png"};
    const char* const texts[] = {"Title brave_cleaner: done x0", "Title perky_builder: done x7",
                                 "Title good_farmer: done x0"};
    for (size_t i = 0; i < 3; ++i)
    {
        // Three icons 60 apart are centred on the row's origin, so they stand at -60, 0 and 60.
        const float x = -60.0f + 60.0f * float(i);
        EXPECT_EQ(icons[i]->getParent(), &control("LAST_TROPHIES_PANEL"));
        EXPECT_EQ(icons[i]->getPosition(), Vector2(x, 0.0f));
        // The template brings a face of its own for each button state; the trophy's icon must
        // replace all four.
        for (const RBS::String& texture : {icons[i]->getTextureNormal(), icons[i]->getTextureHover(),
                                           icons[i]->getTexturePressed(), icons[i]->getTextureDisabled()})
            EXPECT_EQ(texture.toUtf8(), pictures[i]) << i;
        EXPECT_FALSE(icons[i]->isVisible()) << "waits for its turn";
        EXPECT_EQ(popups[i]->getParent(), &control("LAST_TROPHIES_PANEL"));
        // The popup stands at its icon's position plus the hint's offset of (0, -40).
        EXPECT_EQ(popups[i]->getPosition(), Vector2(x, -40.0f));
        EXPECT_EQ(popups[i]->getRest().position, Vector2(x, -40.0f));
        EXPECT_EQ(popups[i]->getDepth(), 50.0f);
        EXPECT_EQ(popups[i]->getBackground()->getText().toUtf8(), texts[i]);
        EXPECT_FALSE(popups[i]->isVisible());
    }
    EXPECT_TRUE(text("TEXT_LAST_TROPHIES").isVisible());
    EXPECT_FALSE(text("TIP").isVisible());
    // With trophies to show, the panel must not even ask for a tip.
    EXPECT_TRUE(tips.levels.empty());
}

TEST_F(ContinuePanelTest, WithoutATrophyToShowTheTipOfTheLevelShows)
{
    // There is nothing to show when no trophy was earned, when the maximum is 0 and when the
    // maximum is left empty, which counts as 0.
    const struct
    {
        const char* maximum;
        std::vector<eTrophy> earned;
    } cases[] = {
        {"3", {}},
        {"0", {TROPHY_BRAVE_CLEANER, TROPHY_PERKY_BUILDER}},
        {"", {TROPHY_BRAVE_CLEANER}},
    };
    for (const auto& c : cases)
    {
        trophies.recent = c.earned;
        sPanelData data;
        data.trophiesMaximum = c.maximum;
        open(data);
        EXPECT_TRUE(panel->getTrophyIcons().empty()) << c.maximum;
        EXPECT_FALSE(text("TEXT_LAST_TROPHIES").isVisible());
        EXPECT_TRUE(text("TIP").isVisible());
        EXPECT_EQ(text("TIP").getText().toUtf8(), "tip for level 12");
        deleteControls();
    }
}

TEST_F(ContinuePanelTest, TheTrophiesComeUpOneAfterAnotherAndGoWhenThePanelHides)
{
    trophies.recent = {TROPHY_BRAVE_CLEANER, TROPHY_PERKY_BUILDER, TROPHY_GOOD_FARMER};
    open();
    const std::vector<UI::iButton*> icons = panel->getTrophyIcons();
    // Each needs more than a second from the one before: 9 frames of 0.125 s.
    std::vector<int> comeUp;
    // The size of comeUp is also the index of the next icon awaited. The inner loop stops at the
    // first hidden icon, so an icon that comes up before its turn isn't counted until those before
    // it are visible.
    for (int i = 1; i <= 30; ++i)
    {
        step(0.125f);
        for (size_t k = comeUp.size(); k < icons.size() && icons[k]->isVisible(); ++k)
            comeUp.push_back(i);
    }
    EXPECT_EQ(comeUp, (std::vector<int>{9, 18, 27}));

    // Resting on the first icon brings its popup.
    moveTo(icons[0]->getWorldPosition());
    // The pointer has been moved, but the popup needs a frame to come up.
    step(0.125f);
    EXPECT_TRUE(panel->getTrophyPopups()[0]->isVisibleInTree());
    EXPECT_FALSE(panel->getTrophyPopups()[1]->isVisibleInTree());

    const size_t before = tree.getLiveControlCount();
    panel->hide();
    // Deleted controls stay alive until the flush, so the live count drops only after it.
    UI::flushDeletedControls();
    EXPECT_TRUE(panel->getTrophyIcons().empty());
    EXPECT_TRUE(panel->getTrophyPopups().empty());
    EXPECT_LT(tree.getLiveControlCount(), before);
}

TEST_F(ContinuePanelTest, OnlyTheMessageOfTheMedalWonShowsAndOnlyAMedalBringsStars)
{
    for (size_t won = 0; won < 4; ++won)
    {
        level.medal = eMedal(won);
        open();
        for (size_t medal = 0; medal < 4; ++medal)
        {
            EXPECT_EQ(control(std::string("TEXT_MESSAGE_MEDAL_") + kMedals[medal]).isVisible(), medal == won)
                << kMedals[won] << " " << kMedals[medal];
            // The message shows at once, but even the picture of the medal won stays hidden until
            // its delay has passed.
            EXPECT_FALSE(control(std::string("MEDAL_") + kMedals[medal]).isVisible());
        }
        if (won == MEDAL_NONE)
        {
            EXPECT_EQ(panel->getMedalPicture(), nullptr);
            EXPECT_EQ(panel->getMedalStars(), nullptr);
            // The list still holds the effects of the three rounds before, so 3 means that this
            // round made none.
            EXPECT_EQ(stars.made.size(), 3u);
            // Eight steps make 2 s, longer than the 0.5 s delay and the 1 s curve together, so a
            // medal that was merely late would be seen.
            for (int i = 0; i < 8; ++i)
                step(0.25f);
            for (const char* medal : kMedals)
                EXPECT_FALSE(control(std::string("MEDAL_") + medal).isVisible());
        }
        else
        {
            // One effect is added in each round and none is removed from the list, so the round
            // for silver, number 1, finds 2.
            ASSERT_EQ(stars.made.size(), won + 1);
            test::FakeFxMedal& made = *stars.made.back();
            EXPECT_EQ(panel->getMedalStars(), &made);
            EXPECT_EQ(made.getParent(), &control("PANEL_MEDALS"));
            EXPECT_EQ(made.loadedFrom,
                      std::string(Game::ContinuePanel::kFile) + " [EFFECT_MEDAL_" + kMedals[won] + "]");
            EXPECT_EQ(made.emitArea.points(), (std::vector<Vector2>{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}));
            // The stars are made when the panel appears but must not flow before the medal comes
            // up.
            EXPECT_FALSE(made.emitting);
            EXPECT_EQ(panel->getMedalPicture(), &control(std::string("MEDAL_") + kMedals[won]));
        }
        deleteControls();
    }
}

TEST_F(ContinuePanelTest, TheMedalComesUpAfterItsDelayAndStarsFlowWhileItAnimates)
{
    level.medal = MEDAL_SILVER;
    open();
    UI::cControl& medal = control("MEDAL_SILVER");
    test::FakeFxMedal& made = *stars.made.at(0);
    int frame = 0;
    std::vector<int> shown;
    bool placedAtMedal = false;
    const std::vector<int> emitting = framesWhere(9, 0.25f, [&] {
        ++frame;
        if (medal.isVisible())
            shown.push_back(frame);
        // Once true it stays true, so it is enough for the stars to stand at (10, 20) in one of
        // the frames. That is the medal's own position, and both have the same parent.
        placedAtMedal = placedAtMedal || made.getPosition() == Vector2(10.0f, 20.0f);
        return made.emitting;
    });
    // Delay 0.5 s: the timer passes it on the third frame; the curve lasts 1 s, four frames.
    EXPECT_EQ(shown, (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
    // The stars stop with the curve, while the medal stays visible.
    EXPECT_EQ(emitting, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_TRUE(placedAtMedal) << "the stars stand on the medal";
    EXPECT_EQ(medal.getScale(), Vector2(1.0f, 1.0f)) << "the curve's end";

    // A delay of 0: the first frame with a step.
    deleteControls();
    level.medal = MEDAL_GOLD;
    sPanelData data;
    data.medalDelay = "0";
    open(data);
    UI::cControl& gold = control("MEDAL_GOLD");
    // The first step already exceeds a delay of 0, so the medal must be there in frame 1.
    EXPECT_EQ(framesWhere(2, 0.25f, [&] { return gold.isVisible(); }), (std::vector<int>{1, 2}));
}

TEST_F(ContinuePanelTest, AnotherAppearStartsTheMedalAfreshWithNewStars)
{
    level.medal = MEDAL_GOLD;
    open();
    for (int i = 0; i < 8; ++i)
        step(0.25f);
    // By now the gold medal's delay and curve are over. The medal changes while the panel is away,
    // so the next appear must read it again, hide gold and start a new delay.
    panel->disappear(false);
    level.medal = MEDAL_BRONZE;
    panel->appear(false);
    UI::flushDeletedControls();
    ASSERT_EQ(stars.made.size(), 2u);
    EXPECT_EQ(panel->getMedalStars(), stars.made[1]);
    EXPECT_FALSE(control("MEDAL_GOLD").isVisible());
    // Frame 3 again, just as on a first opening: no time is carried over from the medal before.
    EXPECT_EQ(framesWhere(3, 0.25f, [&] { return control("MEDAL_BRONZE").isVisible(); }), (std::vector<int>{3}));
}

TEST_F(ContinuePanelTest, RestartAsksTheLoopFirstThenDisappearsAndContinueOnlyDisappears)
{
    for (const char* button : {"BUTTON_RESTART", "BUTTON_CONTINUE"})
    {
        loop.exits.clear();
        open();
        bool shownAtExit = false;
        // Records whether the panel is still visible when the loop is told to restart. That proves
        // the order, which the end state alone would not show.
        loop.onRestart = [&] { shownAtExit = panel->isVisibleInTree(); };
        panel->getLayout().getButton(button)->clicked.fire(panel->getLayout().getButton(button));
        const bool restart = std::string(button) == "BUTTON_RESTART";
        EXPECT_EQ(loop.exits, restart ? std::vector<std::string>{"restart"} : std::vector<std::string>{});
        EXPECT_EQ(shownAtExit, restart);
        EXPECT_FALSE(panel->isVisibleInTree()) << button;
        EXPECT_TRUE(panel->isFinished());
        // The callback refers to a local variable of this round, so it must be gone before the
        // round ends.
        loop.onRestart = nullptr;
        deleteControls();
    }
}

TEST_F(ContinuePanelTest, ADamagedIniFailsAtConstructionAndLeavesNothingInTheTree)
{
    // Three corners that enclose an area are the least that makes a valid polygon, so the rows
    // using this fail for their other damage.
    const std::string area = "polygon = -20,-20, 20,-20, 20,20\n";
    // Each message is a fragment to be found in the full error. The last two rows give a polygon
    // of two points and one whose three points lie on a line; neither encloses an area, so both
    // must be refused.
    const struct
    {
        std::vector<std::string> without;
        std::string medalArea;
        std::string common;
        std::string message;
    } cases[] = {
        {{"MEDAL_SILVER"}, area, "", "MEDAL_SILVER"},
        {{"TEXT_MESSAGE_MEDAL_NONE"}, area, "", "TEXT_MESSAGE_MEDAL_NONE"},
        {{"TIP"}, area, "", "TIP"},
        {{"TROPHY_TEMPLATE"}, area, "", "TROPHY_TEMPLATE"},
        {{"MEDAL_APPEAR_EFFECT"}, area, "", "The resource '' is not loaded."},
        {{}, area, "curve = missing.curve\nappear_folder = appear\n", "The resource 'missing.curve' is not loaded."},
        {{"MEDAL_POLY"}, "", "", "\"polygon\" of [MEDAL_POLY] in 'config/game/interface/panel_continue.ini'"},
        {{}, "polygon = -20,-20, 20,-20\n", "", "[MEDAL_POLY]"},
        {{}, "polygon = 0,0, 10,10, 20,20\n", "", "[MEDAL_POLY]"},
    };
    // Taken before a panel exists, so that after each failed construction the count can be
    // compared with it.
    const size_t before = tree.getLiveControlCount();
    for (const auto& c : cases)
    {
        sPanelData data;
        data.without = c.without;
        data.medalArea = c.medalArea;
        data.common = c.common;
        putIni(data);
        // The panel is only created, not made to appear, so the error must come from construction.
        const std::string message = test::messageOf([&] { UI::createControl<Game::ContinuePanel>(root); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_TRUE(root->getChildren().empty()) << c.message;
        // The parts built before the error may still be waiting for deletion, so they are flushed
        // before the count.
        UI::flushDeletedControls();
        EXPECT_EQ(tree.getLiveControlCount(), before) << c.message;
    }
}

} // namespace
