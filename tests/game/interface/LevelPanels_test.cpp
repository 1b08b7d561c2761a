/*
 * Builds the panels around a level (start, pause menu, fail, guide, storage, frame and the pulsing
 * click text) from ini files written in the fixture, and checks what they show and what their
 * buttons ask of the level loop. The panels find the level, its goals, the files and the tips
 * through fakes that the fixture holds, so a test changes a fake or a file first and opens the
 * panel afterwards. A panel is opened hidden, told to appear and given one frame. Tables of cases
 * delete their controls before the next case starts.
 */
#include "engine/files/Ini.h"
#include "engine/files/Xml.h"
#include "engine/ui/Button.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/interface/ClickTextPanel.h"
#include "game/interface/EscPanel.h"
#include "game/interface/FailPanel.h"
#include "game/interface/Frame.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/interface/GuidePanel.h"
#include "game/interface/StartPanel.h"
#include "game/interface/StoragePanel.h"
#include "game/world/Artifacts.h"
#include "game/world/EventManager.h"
#include "game/world/Storage.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeGeneralLoop.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeLevelLoop.h"
#include "tests/common/FakeTips.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// A goal whose start line and game line differ, so that the panel shows which one it asked for.
class LevelStubGoal : public Game::Goal
{
public:
    // Asked for in its start form the goal gives its line as it is, in game with " now" added, so
    // a panel that asked for the wrong form would show it.
    LevelStubGoal(const iXml& node, std::string text) : Game::Goal(node), line(std::move(text)) {}
    void update() override {}
    RBS::String getText(bool inGame) const override { return RBS::String::fromUtf8(line + (inGame ? " now" : "")); }

    std::string line;
};

// Gives the panel types one function signature, so that a table can hold a pointer for each;
// createControl returns a different pointer type per panel.
template <class Panel>
void makePanel(UI::cControl* parent)
{
    UI::createControl<Panel>(parent);
}

const char* const kStartIni = "config/game/interface/panel_start.ini";
const char* const kEscIni = "config/game/interface/panel_esc.ini";
const char* const kFailIni = "config/game/interface/panel_fail.ini";
const char* const kGuideIni = "ce/config/game/panel_guide.ini";

// The level panels over fakes of the level, its loop, the general loop, the tips and the files;
// texts in the font "test" (lines 20 high and 10 apart: three lines are 90 high).
class LevelPanelsTest : public test::ButtonFixture
{
protected:
    LevelPanelsTest()
    {
        resources.addIni("config/game/common.ini", "[SOUND]\n");
        resources.addTexture("bullet.png", 10, 10);
        resources.addTexture("start_path1.png", 200, 100);
        resources.addTexture("start_path2.png", 200, 100);
        // The panel fills the level number into the patterns of its file: title_%02d becomes
        // title_01 at level 1. The extra campaign goes by ce_string.
        strings.strings["title_01"] = "First steps";
        strings.strings["intro_01"] = "Welcome";
        strings.strings["ce_title_01"] = "Far shore";
        strings.strings["ce_intro_01"] = "Across";
        putStartIni("");
    }
    ~LevelPanelsTest() override
    {
        // The panels go first, while the level and the other fakes they were built on still exist.
        // The goals are cleared next because m_node, which they were made from, is declared after
        // the level and would be destroyed before it.
        deleteControls();
        level.goals.clear();
    }

    // The extra keys land at the end of the section GOALS, so they must be whole lines that end in
    // a newline, or the header that follows would run into them. Calling this again replaces the
    // file for panels opened later.
    void putStartIni(const std::string& goalsKeys)
    {
        resources.addIni(kStartIni,
                         "[COMMON]\nvisible = 0\n"
                         "[TITLE]\ncontrol = text\nfont = test\nposition = 0, -100\nstring = title_%02d\nce_string = "
                         "ce_title_%02d\n"
                         "[INTRO]\ncontrol = text\nfont = test\nposition = 0, -80\nstring = intro_%02d\nce_string = "
                         "ce_intro_%02d\n"
                         "[GOALS]\ncontrol = text\nfont = test\nline_spacing = 10\nposition = 200, 150\n" +
                             goalsKeys +
                             "[GOAL_BULLETS]\npicture = bullet.png\nposition = -30, 4\nstep = 0, 30\n"
                             "[TIP]\ncontrol = text\nfont = test\nposition = 0, 200\n"
                             "[PICTURE]\ncontrol = picture\npath_1 = levels/pictures/start_%02d.png\n"
                             "path_2 = levels/%02d/start_%02d.png\n"
                             "[BUTTON_PLAY]\ncontrol = button\n" +
                             faceKeys());
    }
    void putEscIni()
    {
        strings.strings["confirm_restart"] = "Restart the level?";
        strings.strings["confirm_exit_to_menu"] = "Back to the menu?";
        strings.strings["confirm_exit_to_map"] = "Back to the map?";
        resources.addTexture("fade.png", 1024, 768);
        std::string ini =
            "[COMMON]\nvisible = 0\n[TITLE]\nfont = test\n[DESCRIPTION]\nfont = test\n[FADE]\npicture = fade.png\n";
        // The step is added before the value is used, so the five buttons stand at y 50, 100, 150,
        // 200 and 250.
        int y = 0;
        for (const char* button : {"BUTTON_RESUME", "BUTTON_RESTART", "BUTTON_OPTIONS", "BUTTON_MENU", "BUTTON_MAP"})
            ini += std::string("[") + button + "]\n" + faceKeys() + "position = 0, " + std::to_string(y += 50) + "\n";
        resources.addIni(kEscIni, ini);
    }
    // Takes the map button's whole section, header included, so that a test can leave out what the
    // button needs.
    void putFailIni(const std::string& mapButton)
    {
        strings.strings["fail_level"] = "Level %1% lost";
        strings.strings["fail_message"] = "Try again";
        resources.addIni(kFailIni, "[COMMON]\nvisible = 0\n[TEXT_LEVEL_NUM]\nfont = test\nstring = fail_level\n"
                                   "[TEXT_MESSAGE]\nfont = test\nstring = fail_message\n"
                                   "[BUTTON_RESTART]\n" +
                                       faceKeys() + "position = 0, 50\n" + mapButton);
    }
    void putGuideIni()
    {
        resources.addTexture("page_1.png", 100, 100);
        resources.addIni(kGuideIni, "[COMMON]\nvisible = 0\n[PAGE_VIEW]\nposition = -100, -50\n"
                                    "normal_pages = config/pages/guide_%02d.ini\n"
                                    "extra_pages = ce/config/pages/guide_%02d.ini\n"
                                    "[BUTTON_OK]\ncontrol = button\n" +
                                        faceKeys());
        // Level 2 of the main campaign and level 1 of the extra one have pages; other levels have
        // none.
        putPage("config/pages/guide_02.ini");
        putPage("ce/config/pages/guide_01.ini");
    }
    void putPage(const std::string& name)
    {
        const std::string page = "[PICTURE_1]\ncontrol = picture\npicture = page_1.png\n";
        // The page goes under one name into both the file manager and the resources, so that the
        // two agree on which pages there are.
        files->setFile(RBS::String::fromUtf8(name), page);
        resources.addIni(name, page);
    }
    // Goals named by their lines; those after a "-" are inactive.
    void addGoals(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
        {
            auto* goal = new LevelStubGoal(m_node, line);
            // The minus stays part of the goal's text, so an inactive goal that was listed by
            // mistake would be seen.
            goal->setActive(line[0] != '-');
            level.goals.add(goal);
        }
    }
    template <class T>
    T& open()
    {
        auto* panel = UI::createControl<T>(root);
        // The files say visible = 0, so a panel shows only after this call. The frame lets the
        // appearing and the layout take effect before a test looks. The reference returned is good
        // until deleteControls.
        panel->appear(false);
        frame();
        return *panel;
    }
    // The texts, pictures and buttons under the panel, in creation order.
    template <class T>
    static std::vector<T*> childrenOf(const UI::cControl& panel)
    {
        std::vector<T*> found;
        for (UI::cControl* child : panel.getChildren())
            if (T* typed = dynamic_cast<T*>(child))
                found.push_back(typed);
        return found;
    }
    static std::vector<std::string> bulletPlaces(const UI::cControl& panel)
    {
        std::vector<std::string> places;
        // The start panel also has the level's picture among its children, so the bullets are told
        // by their picture's name. Places are cut to whole numbers and written as "x,y", which
        // makes a failed comparison readable.
        for (const UI::cPicture* picture : childrenOf<UI::cPicture>(panel))
            if (picture->getPictureName() == "bullet.png")
                places.push_back(std::to_string(int(picture->getPosition().x)) + "," +
                                 std::to_string(int(picture->getPosition().y)));
        return places;
    }
    // The start panel's text of that section, told by the place the fixture's file gives it.
    static UI::cText& startText(const UI::cControl& panel, const std::string& section)
    {
        // These places repeat the positions in putStartIni and have to change together with them,
        // since the match is exact.
        const std::map<std::string, Vector2> places = {
            {"TITLE", {0, -100}}, {"INTRO", {0, -80}}, {"GOALS", {200, 150}}, {"TIP", {0, 200}}};
        for (UI::cText* text : childrenOf<UI::cText>(panel))
            if (text->getPosition() == places.at(section))
                return *text;
        // Ends the test with the section's name, as there is no text to return a reference to.
        throw std::runtime_error("no text " + section);
    }
    static std::string startTextOf(const UI::cControl& panel, const std::string& section)
    {
        return startText(panel, section).getText().toUtf8();
    }

    // Campaign 0 and level 1, which the strings ending in _01 belong to.
    test::FakeUserData user{0, 1};
    // Optional, like the tips below, so that a test can destroy the fake and make another, or go
    // on without one.
    std::optional<test::FakeFileManager> files{std::in_place};
    test::FakeLevel level;
    test::FakeLevelLoop loop;
    test::FakeGeneralLoop general;
    std::optional<test::FakeTips> tips{std::in_place};

private:
    // The goals are constructed from this node, so it has to be there before addGoals and until
    // the goals are cleared.
    cXml m_node;
};

TEST_F(LevelPanelsTest, StartPanelListsTheActiveGoalsInStartFormWithABulletBesideEach)
{
    const struct
    {
        std::vector<std::string> goals;
        std::string text;
        std::vector<std::string> bullets;
    } cases[] = {
        {{"Wood 5", "-Stone 3", "Food 10", "-Gold 1", "Well"},
         "Wood 5<br>Food 10<br>Well",
         {"170,109", "170,139", "170,169"}},
        {{"-Wood 5", "-Stone 3"}, "", {}},
        {{}, "", {}},
    };
    for (const auto& c : cases)
    {
        addGoals(c.goals);
        const Game::StartPanel& panel = open<Game::StartPanel>();
        UI::cText& goals = startText(panel, "GOALS");
        EXPECT_EQ(goals.getText().toUtf8(), c.text);
        if (!c.bullets.empty())
        {
            // The places below hold for this height alone, so it is checked first to tell a
            // changed font from a misplaced bullet.
            EXPECT_EQ(goals.getTextSize().y, 90.0f) << "three lines, the fixture's height";
        }
        EXPECT_EQ(bulletPlaces(panel), c.bullets) << c.text;
        deleteControls();
        // The goals of one case would otherwise be listed in the next.
        level.goals.clear();
    }
}

TEST_F(LevelPanelsTest, StartPanelBulletsStartAtTheTopOfTheScaledGoalsText)
{
    putStartIni("scale = 1, 2\n");
    addGoals({"Wood 5", "Food 10"});
    const Game::StartPanel& panel = open<Game::StartPanel>();
    // Two lines 60 high, times the y scale 2: the top is 60 above 150.
    EXPECT_EQ(bulletPlaces(panel), (std::vector<std::string>{"170,94", "170,124"}));
}

TEST_F(LevelPanelsTest, StartPanelTakesTitlesAndPicturesOfTheCurrentCampaign)
{
    const struct
    {
        unsigned campaign;
        std::vector<std::string> files;
        std::string title;
        std::string intro;
        std::string picture;
    } cases[] = {
        {0,
         {"levels/pictures/start_01.png", "levels/01/start_01.png"},
         "First steps",
         "Welcome",
         "levels/pictures/start_01.png"},
        {0, {"levels/01/start_01.png"}, "First steps", "Welcome", "levels/01/start_01.png"},
        {1, {"ce/levels/pictures/start_01.png"}, "Far shore", "Across", "ce/levels/pictures/start_01.png"},
        {1,
         {"ce/levels/01/start_01.png", "levels/pictures/start_01.png"},
         "Far shore",
         "Across",
         "ce/levels/01/start_01.png"},
    };
    for (const auto& c : cases)
    {
        user.campaign = c.campaign;
        // A new file manager forgets the pictures of the case before. Their textures stay in the
        // resources, so it is the file manager's answer that decides which picture a case gets.
        files.reset();
        files.emplace();
        for (const std::string& file : c.files)
        {
            files->setFile(RBS::String::fromUtf8(file), "png");
            resources.addTexture(file, 200, 100);
        }
        const Game::StartPanel& panel = open<Game::StartPanel>();
        EXPECT_EQ(startTextOf(panel, "TITLE"), c.title);
        EXPECT_EQ(startTextOf(panel, "INTRO"), c.intro);
        EXPECT_EQ(startTextOf(panel, "TIP"), "tip for level 1");
        // The first picture under the panel is the level's; no goals were added, so there are no
        // bullets.
        EXPECT_EQ(childrenOf<UI::cPicture>(panel).at(0)->getPictureName().toUtf8(), c.picture);
        deleteControls();
    }
    // Falling back from the first path to the second is normal and must not be logged.
    EXPECT_TRUE(logs.warnings("game").empty());
}

TEST_F(LevelPanelsTest, StartPanelWithoutEitherPictureOpensWithoutOneAndAWarningNamingBoth)
{
    // No file was registered for this level, so both paths fail. The panel still opens, with a
    // picture control that has no texture.
    user.level = 3;
    strings.strings["title_03"] = "Third";
    strings.strings["intro_03"] = "Again";
    const Game::StartPanel& panel = open<Game::StartPanel>();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(childrenOf<UI::cPicture>(panel).at(0)->getTexture(), nullptr);
    EXPECT_EQ(logs.warnings("game"),
              (std::vector<std::string>{"WARNING The start panel has no picture: neither "
                                        "\"levels/pictures/start_03.png\" nor \"levels/03/start_03.png\" exists."}));
    // The tip is asked for once, with the current level.
    EXPECT_EQ(tips->levels, (std::vector<int>{3}));
}

TEST_F(LevelPanelsTest, StartPanelTipIsEmptyWithoutATipManagerAndPlayMakesThePanelDisappear)
{
    // The manager goes before the panel is built, which then has to manage without one.
    tips.reset();
    Game::StartPanel& panel = open<Game::StartPanel>();
    EXPECT_EQ(startTextOf(panel, "TIP"), "");
    childrenOf<UI::iButton>(panel).at(0)->click();
    // The file names no transition curve, so one frame is enough for the panel to be gone and
    // finished.
    frame();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(panel.isFinished());
}

TEST_F(LevelPanelsTest, APanelWhoseTransitionCurvesAreNotLoadedFailsAtItsBuildNamingTheSet)
{
    putEscIni();
    putFailIni("[BUTTON_MAP]\n" + faceKeys());
    putGuideIni();
    const struct
    {
        const char* file;
        const char* folderKey;
        void (*build)(UI::cControl* parent);
    } cases[] = {
        {kStartIni, "appear_folder", makePanel<Game::StartPanel>},
        {kEscIni, "appear_folder", makePanel<Game::EscPanel>},
        {kFailIni, "disappear_folder", makePanel<Game::FailPanel>},
        {kGuideIni, "appear_folder", makePanel<Game::GuidePanel>},
    };
    for (const auto& c : cases)
    {
        // Changes the registered file in place; the cast throws if it is no cIni. The change
        // lasts, which does no harm as each case has a file of its own.
        auto& ini = dynamic_cast<cIni&>(*resources.getIni(c.file));
        ini.setValue("COMMON", "curve", "missing.curve");
        ini.setValue("COMMON", c.folderKey, "appear");
        // The error has to come while the panel is built and not when it first appears or
        // disappears.
        EXPECT_EQ(test::messageOf([&] { c.build(root); }), "The resource 'missing.curve' is not loaded.") << c.file;
        deleteControls();
    }
}

class EscPanelTest : public LevelPanelsTest
{
protected:
    // Added here and not in the base fixture, whose other tests do not open this panel.
    EscPanelTest() { putEscIni(); }
};

TEST_F(EscPanelTest, EachWayOutAsksFirstAndOnlyYesEndsTheLevel)
{
    const struct
    {
        UI::iButton* (Game::EscPanel::*button)() const;
        std::string question;
        std::string exit;
    } cases[] = {
        {&Game::EscPanel::getRestartButton, "Restart the level?", "restart"},
        {&Game::EscPanel::getMenuButton, "Back to the menu?", "menu"},
        {&Game::EscPanel::getMapButton, "Back to the map?", "map"},
    };
    Game::EscPanel& panel = open<Game::EscPanel>();
    for (const auto& c : cases)
    {
        // Emptied for each case, so that index 0 is the question this click asked.
        general.confirms.clear();
        loop.exits.clear();
        (panel.*c.button)()->click();
        // An assertion, as the lines below read the first entry and must not run without one.
        ASSERT_EQ(general.confirms.size(), 1u) << c.exit;
        EXPECT_EQ(general.confirms[0].text, c.question);
        EXPECT_EQ(general.confirms[0].onNo, nullptr) << "no only closes the question";
        frame();
        EXPECT_TRUE(panel.isVisible()) << "shown while the question is open, and after a no";
        EXPECT_TRUE(loop.exits.empty());
        // Stands in for the player's yes. Up to here the loop has heard nothing, so the click
        // alone ends no level.
        general.confirms[0].onYes->invoke();
        EXPECT_EQ(loop.exits, std::vector<std::string>{c.exit});
    }
    EXPECT_EQ(general.optionsOpened, 0);
}

TEST_F(EscPanelTest, OptionsOpensTheDialogAndResumeMakesThePanelDisappear)
{
    Game::EscPanel& panel = open<Game::EscPanel>();
    panel.getOptionsButton()->click();
    EXPECT_EQ(general.optionsOpened, 1);
    EXPECT_TRUE(general.confirms.empty());
    // The frame gives a panel that wrongly closed on this click the time to be gone.
    frame();
    EXPECT_TRUE(panel.isVisible());
    panel.getResumeButton()->click();
    frame();
    EXPECT_FALSE(panel.isVisible());
    // Resume goes back to the game, so the loop gets no exit from it.
    EXPECT_TRUE(loop.exits.empty());
}

class FailPanelTest : public LevelPanelsTest
{
protected:
    FailPanelTest() { putFailIni("[BUTTON_MAP]\n" + faceKeys() + "position = 0, 100\n"); }
};

TEST_F(FailPanelTest, ShowsTheLevelNumberAndEachButtonEndsTheLevelThenDisappears)
{
    user.level = 12;
    const struct
    {
        UI::iButton* (Game::FailPanel::*button)() const;
        std::string exit;
    } cases[] = {
        {&Game::FailPanel::getRestartButton, "restart"},
        {&Game::FailPanel::getMapButton, "map"},
    };
    for (const auto& c : cases)
    {
        loop.exits.clear();
        // A button makes its panel disappear, so each case opens one of its own.
        Game::FailPanel& panel = open<Game::FailPanel>();
        // The number goes into the text's %1% as it is: 12 gives "Level 12 lost".
        EXPECT_EQ(panel.getLevelText()->getText().toUtf8(), "Level 12 lost");
        EXPECT_EQ(panel.getMessageText()->getText().toUtf8(), "Try again");
        (panel.*c.button)()->click();
        // Unlike the pause menu, this panel asks no question: the loop is told within the click
        // itself, before a frame has run.
        EXPECT_EQ(loop.exits, std::vector<std::string>{c.exit});
        frame();
        EXPECT_FALSE(panel.isVisible());
        EXPECT_TRUE(panel.isFinished());
        deleteControls();
    }
}

TEST_F(FailPanelTest, ABuildThatThrowsLeavesNothingUnderTheParent)
{
    // The map button's section has a position but no face keys, so the build fails at the last
    // button, with both texts and the restart button already made.
    putFailIni("[BUTTON_MAP]\nposition = 0, 100\n");
    const size_t before = UI::getControlTree().getLiveControlCount();
    // The message has to name the section at fault, so that the broken file can be found.
    EXPECT_NE(test::messageOf([&] { UI::createControl<Game::FailPanel>(root); }).find("BUTTON_MAP"), std::string::npos);
    // The half-built panel is out of its parent at once. Its controls are counted after a frame,
    // by which time the deleted ones have been freed.
    EXPECT_TRUE(root->getChildren().empty());
    frame();
    EXPECT_EQ(UI::getControlTree().getLiveControlCount(), before) << "the texts and the button made went too";
}

class GuidePanelTest : public LevelPanelsTest
{
protected:
    // Puts pages for two of the four campaign and level pairs that the test goes through.
    GuidePanelTest() { putGuideIni(); }
};

TEST_F(GuidePanelTest, APageFileOfTheCampaignAndLevelGivesPagesAndTheStorageGuideButton)
{
    // The storage panel's parts, all of the bullet's picture.
    std::string icons;
    // The storage panel wants a picture for each of these icons. Which one does not matter here,
    // so they share the bullet.
    for (const char* name : {"food", "wood", "stone", "money", "crystal", "ice_key", "sword"})
        icons += std::string("icon_") + name + " = bullet.png\n";
    resources.addIni("config/game/interface/panel_storage.ini",
                     "[PANEL]\n[BUTTON_MENU]\n" + faceKeys() +
                         "[SLOT_SCORE]\npicture = bullet.png\n[SLOT_SCORE_TEXT]\n[PANEL_SLOT]\npicture = bullet.png\n"
                         "[SLOT_ICON]\n" +
                         icons +
                         "[SLOT_COUNTER]\n[SLOT_BLINKER]\npicture = bullet.png\n[PANEL_RIGHT]\npicture = bullet.png\n");
    resources.addIni("config/game/objects/common.ini", "[BLINKING]\n");
    resources.addIni("config/game/artifacts.ini", "");
    resources.addIni("ce/config/game/button_guide.ini", "[BUTTON]\n" + faceKeys());
    for (const char* levelFile :
         {"levels/01/level.xml", "levels/02/level.xml", "ce/levels/01/level.xml", "ce/levels/02/level.xml"})
        resources.addXml(levelFile, "<level/>");
    files->setFile("ce/config/game/button_guide.ini", "[BUTTON]\n");
    // Level 2 of campaign 0 finds config/pages/guide_02.ini and level 1 of campaign 1 finds
    // ce/config/pages/guide_01.ini. The other two pairs have no page file under their own
    // campaign, although the other campaign has one for the same number.
    const struct
    {
        unsigned campaign;
        unsigned level;
        bool pages;
    } cases[] = {{0, 2, true}, {0, 1, false}, {1, 1, true}, {1, 2, false}};
    // Both stay for the whole table and outlive the panels of each case.
    Game::EventManager bus;
    Game::Storage store;
    for (const auto& c : cases)
    {
        // Puts the campaign and level into the message of any failure below, as the checks
        // themselves do not name the case.
        SCOPED_TRACE(std::to_string(c.campaign) + "/" + std::to_string(c.level));
        user.campaign = c.campaign;
        user.level = c.level;
        Game::GuidePanel& panel = open<Game::GuidePanel>();
        EXPECT_EQ(panel.hasPages(), c.pages);
        // The page file describes one picture, which makes one page.
        EXPECT_EQ(panel.getPageView()->getChildren().size(), c.pages ? 1u : 0u);
        EXPECT_EQ(panel.getPageView()->getPosition(), Vector2(-100, -50));
        childrenOf<UI::iButton>(panel).at(0)->click();
        frame();
        EXPECT_FALSE(panel.isVisible()) << "OK closes it";

        // The storage panel learns of the guide from the loop, so the guide panel's answer is
        // handed to the fake by hand. It has to be set before the storage panel is opened, as the
        // button is looked for right after.
        loop.guide = panel.hasPages();
        Game::Artifacts artifacts;
        const Game::StoragePanel& storage = open<Game::StoragePanel>();
        EXPECT_EQ(storage.getGuideButton() != nullptr, c.pages);
        // Comes before the end of the block, so the storage panel is gone before the artifacts
        // are.
        deleteControls();
    }
}

TEST_F(LevelPanelsTest, FrameLoadsItsFillersAndShowsAsItsFileSays)
{
    resources.addTexture("left.png", 40, 768);
    resources.addTexture("right.png", 40, 768);
    for (const char* visible : {"1", "0"})
    {
        resources.addIni("config/game/interface/frame.ini",
                         std::string("[PANEL]\nvisible = ") + visible +
                             "\n[LEFT_FILLER]\npicture = left.png\nposition = -20, 0\n"
                             "[RIGHT_FILLER]\npicture = right.png\nposition = 1044, 0\n");
        const auto* frameControl = UI::createControl<Game::Frame>(root);
        // The expected value is read from the same text that went into the file. The fillers are
        // checked in both cases, as a hidden frame loads them too.
        EXPECT_EQ(frameControl->isVisible(), visible[0] == '1');
        EXPECT_EQ(frameControl->getLeftFiller()->getPictureName(), "left.png");
        EXPECT_EQ(frameControl->getRightFiller()->getPictureName(), "right.png");
        EXPECT_EQ(frameControl->getRightFiller()->getPosition(), Vector2(1044, 0));
        deleteControls();
    }
}

TEST_F(LevelPanelsTest, ClickTextPulsesAlongItsLoopedCurvesWhileShown)
{
    strings.strings["click_to_start"] = "Click to start";
    // One pulse lasts a second: full at the start, nothing at 0.5 s and full again at 1 s, so its
    // end meets its beginning when it loops.
    resources.addCurveSet("pulse.curve",
                          test::curveFile({{"pulse", {{"alpha", {{0.0f, 255.0f}, {0.5f, 0.0f}, {1.0f, 255.0f}}}}}}));
    resources.addIni("config/game/interface/panel_click_to_start.ini",
                     "[PANEL]\nvisible = 0\nposition = 512, 600\n"
                     "[TEXT_MESSAGE]\nfont = test\nstring = click_to_start\ncurve = pulse.curve\nfolder = pulse\n");
    Game::ClickTextPanel& panel = open<Game::ClickTextPanel>();
    EXPECT_EQ(panel.getText()->getText().toUtf8(), "Click to start");
    const std::vector<cCurveController*> pulses = childrenOf<cCurveController>(*panel.getText());
    // An assertion, since the controller is used by index below. It sits under the text and not
    // under the panel, as the keys are in the text's section.
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_TRUE(pulses[0]->getFlags() & cCurveController::FLAG_LOOPED);
    // Frames of 100 ms from 20 ms into the pulse: half way at the 5th, round at the 10th.
    std::vector<int> alphas;
    for (int step = 0; step < 15; ++step)
    {
        frame(100);
        // Kept as whole percents. The 5th frame ends at 0.02 + 5 * 0.1 = 0.52 s, just past the
        // lowest point, where the alpha is about 4; the 10th ends at 1.02 s, 0.02 s into the
        // second pulse, at about 96. The limits of 10 and 90 leave room for rounding.
        alphas.push_back(int(panel.getText()->getAlpha() * 100.0f + 0.5f));
    }
    // After 15 frames one and a half pulses have run, and a looped curve still does not count as
    // finished.
    EXPECT_FALSE(pulses[0]->isFinished());
    EXPECT_LT(alphas[4], 10) << "faded half way";
    EXPECT_GT(alphas[9], 90) << "back at the end of the pulse";
    EXPECT_LT(alphas[14], 10) << "and again: the pulse loops";
}

} // namespace
