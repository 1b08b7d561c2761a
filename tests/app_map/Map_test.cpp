/*
 * Runs the level map stage from the pointer and the keys down to the stored progress. The fixture
 * writes a small map ini, starts Map::Loop over fakes and steps the clock by whole frames; the
 * tests then read the panel's buttons, paths and popup. Campaign, level results and map ini have
 * to be set before the loop is made, since the map is built from them, and one loop has to be
 * deleted before the next is created. A second fixture swaps the small map for the shipped maps,
 * fonts and texts to check that their popups fit the window.
 */
#include "app/LevelManager.h"
#include "app/UserData.h"
#include "app/map/LevelButton.h"
#include "app/map/LevelButtonPopup.h"
#include "app/map/MapLoop.h"
#include "app/map/MapPanel.h"
#include "engine/base/Language.h"
#include "engine/files/FontManager.h"
#include "engine/files/Ini.h"
#include "engine/files/Prefs.h"
#include "engine/files/StringManager.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "tests/common/DialogFixture.h"
#include "tests/common/FakeCursor.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/MessageOf.h"
#include "tests/common/ShippedLanguages.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The normal campaign's map; the extra campaign reads the same path under "ce/".
constexpr const char* kMapFile = "config/map/panel_map.ini";

// The map stage over fakes: the store in memory with one player, three normal levels and two
// extra ones, the general loop, the cursor and the cheats (on). The clock steps 0.1 s a frame.
class MapTest : public test::DialogFixture
{
protected:
    // Prepares all that a map reads when it is made, for both campaigns, so a test replaces just
    // the parts it is about. The titles differ by level and the medal texts by medal, so a popup's
    // text tells which level and medal it was built for.
    MapTest()
    {
        resources.addIni("config/common/fade.ini", "[COMMON]\n");
        UI::createControl<Fade>(root);
        resources.addIni("config/common/screen_frame.ini", "[COMMON]\n[TOP_FRAME]\npicture = icon.png\n");
        for (const char* badge : {"gold.png", "silver.png", "bronze.png", "won.png"})
            resources.addTexture(badge, 20, 20);
        resources.addIni(kMapFile, mapFile(3));
        resources.addIni(std::string("ce/") + kMapFile, mapFile(2));
        strings.strings.insert({{"title_01", "Village"},
                                {"title_02", "Harbour"},
                                {"title_03", "Glade"},
                                {"title_locked", "Level %1% (locked)"},
                                {"medal_gold", "Gold medal"},
                                {"medal_silver", "Silver medal"},
                                {"medal_bronze", "Bronze medal"}});
        settings->values["Debug/debug_cheats"] = "1";
        cheats = std::make_unique<cCheatManager>();
        prefs.setCurrentUser(prefs.addUser("Anna"));
        setLevels(3, 2);
    }
    // The loop goes first, as its end still saves progress and removes its cheats. The
    // destructor's body runs before the members are destroyed, so the user data, the levels and
    // the cheat manager are still there for it.
    ~MapTest() override
    {
        deleteLoop();
        deleteControls();
    }

    // A map ini of `levels` buttons 100 x 40 placed 200 apart on a row from (-200, 0) of the panel at
    // (512, 384), so button n lies at (312 + 200 (n - 1), 384), level 3 with a locked face of its own;
    // a path picture for each; BUTTON_PLAY at
    // (300, 300) and BUTTON_MENU at (-300, 300) from the panel's centre; the popup 50 above the
    // hovered button, after `delay` seconds (a quarter by default), with a fifth-of-a-second appear and disappear.
    static std::string mapFile(int levels, const std::string& delay = "show_delay = 0.25\n")
    {
        // The two templates put an open level's text in angle brackets and a locked one's in
        // square brackets, so the popup's text shows which template was used. The medal text's key
        // is built from two values: medal_%1% filled with "gold" gives medal_gold.
        std::string text =
            "[COMMON]\nposition = 512, 384\n"
            "[BUTTON_PLAY]\ncontrol = button\nposition = 300, 300\n" +
            faceKeys() + "[BUTTON_MENU]\ncontrol = button\nposition = -300, 300\n" + faceKeys() + "[LEVEL_BUTTON]\n" +
            faceKeys() +
            "texture_selected = face_pressed_checked.png\npopup_offset = 0, -50\n"
            "text_color = 255, 250, 240\ntext_color_selected = 40, 20, 10\n"
            "[LEVEL_BUTTON_FLASH]\npicture = icon.png\n[LEVEL_BUTTON_FLAG]\npicture = icon.png\n"
            "[LEVEL_BUTTON_MEDAL]\nmedal_gold = gold\nmedal_silver = silver\nmedal_bronze = bronze\n"
            "[LEVEL_BUTTON_BADGE]\npicture_gold = gold.png\npicture_silver = silver.png\npicture_bronze = bronze.png\n"
            "picture_none = won.png\n[PATH_LOCKED]\nalpha = 0.25\n"
            "[LEVEL_BUTTON_LOCKED]\nlevel_03 = face_disabled_checked.png\n"
            "[POPUP_PANEL]\ncurve = panel.curve\nappear_folder = appear\ndisappear_folder = disappear\n" +
            delay +
            "string_title = title_%02d\nstring_title_locked = title_locked\nstring_medal = medal_%1%\n"
            "string_template_level_open = <%1%>\nstring_template_level_locked = [%1%]\n"
            "[POPUP_BACKGROUND]\ntexture_normal = cloud.png\nrect_center = 10, 10, 20, 20\nfont = test\n"
            "[LEVEL_POSITIONS]\n";
        // Positions count from the panel's centre: level 1 gets -200, which is 312 on the screen,
        // level 2 gets 0 and level 3 gets 200. placeOf() repeats this sum and has to change with
        // it.
        for (int level = 1; level <= levels; ++level)
            text += RBS::format("level_%02d = %d, 0\n", level, -400 + 200 * level).toUtf8();
        for (int level = 1; level <= levels; ++level)
            text += RBS::format("[path%02d]\ncontrol = picture\npicture = icon.png\n", level).toUtf8();
        return text;
    }

    // Adds level files and starts a level manager over them. Files from an earlier call stay, so
    // the number of levels cannot be lowered this way alone: a test that needs fewer removes their
    // files first. Results set on the manager before the call have to be set again or saved.
    void setLevels(int normal, int extra)
    {
        for (int level = 1; level <= normal; ++level)
            files.setFile(RBS::format("levels/%02d/level.xml", level), "<level/>");
        for (int level = 1; level <= extra; ++level)
            files.setFile(RBS::format("ce/levels/%02d/level.xml", level), "<level/>");
        levels.reset();
        levels.emplace();
    }
    // The pointer starts off the map's buttons.
    Map::Loop* makeLoop()
    {
        // The pointer moves before the loop exists, so no button is hovered on the first frame and
        // no popup delay starts early. One frame runs here; a test that clicks calls settle() as
        // well.
        driver.moveMouse(Vector2(10, 10));
        Map::Loop* loop = UI::createControl<Map::Loop>(root);
        frame(100);
        return loop;
    }
    // Deletes the running loop at once, or does nothing without one. Deletion is otherwise put off
    // until the flush, and until then the old loop would still be the instance and a new map would
    // be refused.
    static void deleteLoop()
    {
        if (Map::Loop* loop = Map::Loop::getInstance())
        {
            UI::deleteControl(loop);
            UI::flushDeletedControls();
        }
    }
    // Needs a running loop: the instance is used without a check.
    static Map::MapPanel& panel() { return *Map::Loop::getInstance()->getPanel(); }
    // Levels count from 1 and the list from 0, so the level must be at least 1 and at most the
    // number of buttons.
    static Map::LevelButton& button(int level) { return *panel().getLevelButtons()[size_t(level - 1)]; }
    static Vector2 placeOf(int level) { return Vector2(float(112 + 200 * level), 384.0f); }
    // The red of the button's number, 0..255.
    static int numberRed(Map::LevelButton& button)
    {
        // Colours are kept as fractions of 1. Rounding instead of cutting brings 40 / 255 back as
        // 40 even if the float lies slightly below.
        return int(std::lround(button.getCaption()->getColor().r * 255.0f));
    }
    static UI::iButton& layoutButton(const char* name) { return *panel().getLayout().getButton(name); }
    static UI::cPicture& path(int level) { return *panel().getLayout().getPicture(RBS::format("path%02d", level)); }
    static bool pathShown(int level) { return path(level).isVisibleInTree(); }
    static bool popupShown() { return panel().getPopup()->isVisibleInTree(); }
    // The cloud's box in the game area.
    static Rect popupBox()
    {
        // The bubble's world position is its centre, so half the full size on each side gives the
        // corners.
        const UI::cCloudButton& bubble = *panel().getPopup()->getBubble();
        const Vector2 half = bubble.getFullSize() * 0.5f;
        return Rect(bubble.getWorldPosition() - half, bubble.getWorldPosition() + half);
    }
    static std::string popupText() { return panel().getPopup()->getBubble()->getText().toUtf8(); }
    // The pointer to a point, then frames of 0.1 s.
    void rest(const Vector2& point, int frames = 1)
    {
        driver.moveMouse(point);
        for (int i = 0; i < frames; ++i)
            frame(100);
    }
    void click(const Vector2& point)
    {
        // The button first sees the pointer for a frame, then the press, then the release, each in
        // a frame of its own. The pointer stays on the point afterwards, so a popup may follow.
        rest(point);
        driver.pressButton(0);
        frame(100);
        driver.releaseButton(0);
        frame(100);
    }
    // Frames until the map has appeared and its buttons take input.
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            frame(100);
    }

    // Members are destroyed from the last to the first: the cheats and the level manager go before
    // the user data, the store and the files.
    test::FakeFileManager files;
    test::FakePlatform platform;
    test::FakeCursor cursor;
    cPrefs prefs{true};
    UserData userData;
    std::optional<LevelManager> levels;
    std::unique_ptr<cCheatManager> cheats;
};

TEST_F(MapTest, ButtonsAndPathsFollowTheLevelStatesAndALockedButtonShowsItsDisabledLook)
{
    // Passing level 1 opens level 2 and leaves level 3 locked, so one map shows all three states.
    levels->setLevelResult({1, 60, MEDAL_NONE, 100});
    makeLoop();
    settle();
    ASSERT_EQ(panel().getLevelButtons().size(), 3u);
    const int states[] = {LEVEL_STATE_PASSED, LEVEL_STATE_UNLOCKED, LEVEL_STATE_LOCKED};
    for (int level = 1; level <= 3; ++level)
    {
        EXPECT_EQ(button(level).getLevelState(), states[level - 1]) << level;
        EXPECT_TRUE(pathShown(level)) << level;
        EXPECT_FLOAT_EQ(path(level).getAlpha(), level == 3 ? 0.25f : 1.0f) << "a locked level's path is faint";
        EXPECT_EQ(button(level).getWorldPosition(), placeOf(level)) << level;
    }
    EXPECT_EQ(button(3).getState(), UI::BUTTON_DISABLED);
    EXPECT_EQ(button(2).getState(), UI::BUTTON_NORMAL);
    // Level 3's locked face is its own; a level without one keeps the plain disabled face.
    EXPECT_EQ(button(3).getTextureDisabled().toUtf8(), "face_disabled_checked.png");
    EXPECT_EQ(button(2).getTextureDisabled().toUtf8(), "face_disabled.png");
    EXPECT_TRUE(layoutButton("BUTTON_PLAY").isEnabledInTree()) << "the first selection makes play available";
}

TEST_F(MapTest, EachButtonWearsItsNumberAndAPassedOneTheBadgeOfItsBestMedalOrOfAWinWithoutOne)
{
    // The level files and the map ini have to agree: six levels need six positions and six paths.
    setLevels(6, 2);
    resources.addIni(kMapFile, mapFile(6));
    const struct
    {
        // Empty for a level without a result. The first four are passed, so level 5 is open and
        // level 6 locked, and neither wears a badge.
        std::optional<eMedal> won;
        const char* badge;
    } cases[] = {{MEDAL_GOLD, "gold.png"}, {MEDAL_SILVER, "silver.png"}, {MEDAL_BRONZE, "bronze.png"},
                 {MEDAL_NONE, "won.png"},  {std::nullopt, nullptr},      {std::nullopt, nullptr}};
    for (int level = 1; level <= 6; ++level)
        if (const auto won = cases[level - 1].won)
            levels->setLevelResult({level, 60, *won, 100});
    // A worse result later keeps the best medal's badge.
    levels->setLevelResult({1, 90, MEDAL_BRONZE, 100});
    makeLoop();
    settle();
    for (int level = 1; level <= 6; ++level)
    {
        SCOPED_TRACE(level);
        EXPECT_EQ(button(level).getText().toUtf8(), std::to_string(level));
        const UI::cPicture& badge = *button(level).getBadge();
        if (const char* expected = cases[level - 1].badge)
        {
            EXPECT_TRUE(badge.isVisibleInTree());
            EXPECT_EQ(badge.getPictureName().toUtf8(), expected);
        }
        else
            EXPECT_FALSE(badge.isVisibleInTree()) << "an open or locked level has no badge";
    }
}

TEST_F(MapTest, TheFirstSelectionIsTheCurrentLevelWithinTheCampaignsLevels)
{
    const struct
    {
        int current;
        int selected;
    } cases[] = {{5, 3}, {0, 1}, {2, 2}};
    // No level is passed here, so 2 and 3 are locked, yet the current level is selected all the
    // same. A number outside 1 to 3 is brought to the nearer end, 5 to 3 and 0 to 1, and the
    // corrected number is written back to the user data.
    for (const auto& c : cases)
    {
        userData.setCurrentLevel(c.current);
        makeLoop();
        const Map::LevelButton* selected = panel().getSelectedButton();
        ASSERT_NE(selected, nullptr) << c.current;
        EXPECT_EQ(selected->getLevel(), c.selected) << c.current;
        EXPECT_EQ(int(userData.getCurrentLevel()), c.selected) << c.current;
        for (int level = 1; level <= 3; ++level)
        {
            EXPECT_EQ(button(level).isSelected(), level == c.selected) << c.current;
            EXPECT_EQ(button(level).getFlag()->isVisibleInTree(), level == c.selected) << c.current;
            EXPECT_EQ(button(level).getFlash()->isVisibleInTree(), level == c.selected) << c.current;
        }
        deleteLoop();
    }
}

TEST_F(MapTest, ClickingAnotherOpenButtonMovesTheSelectionAndTheCurrentLevelButNotTheSelectedOrALockedOne)
{
    levels->setLevelResult({1, 60, MEDAL_NONE, 100});
    makeLoop();
    settle();
    // Selection changes the face and the number's colour together: texture_selected and the red 40
    // of text_color_selected while selected, the normal face and the red 255 of text_color after.
    EXPECT_EQ(button(1).getTextureNormal(), "face_pressed_checked.png");
    EXPECT_EQ(numberRed(button(1)), 40) << "the selected face's dark number";
    click(placeOf(1));
    EXPECT_EQ(panel().getSelectedButton(), &button(1)) << "the selected button takes no click";

    click(placeOf(2));
    EXPECT_EQ(panel().getSelectedButton(), &button(2));
    EXPECT_EQ(userData.getCurrentLevel(), 2u);
    EXPECT_FALSE(button(1).getFlag()->isVisibleInTree());
    EXPECT_TRUE(button(2).getFlag()->isVisibleInTree());
    EXPECT_EQ(button(1).getTextureNormal(), "face_normal.png");
    EXPECT_EQ(numberRed(button(1)), 255) << "the open face's light number";
    EXPECT_EQ(numberRed(button(2)), 40);
    EXPECT_TRUE(button(1).isEnabledInTree()) << "the old one can be clicked again";

    // Level 2 has no result, so level 3 is still locked and the click must change neither the
    // selection nor the current level.
    click(placeOf(3));
    EXPECT_EQ(panel().getSelectedButton(), &button(2)) << "a locked button takes no click";
    EXPECT_EQ(userData.getCurrentLevel(), 2u);
}

TEST_F(MapTest, ALockedCurrentLevelLosingTheSelectionIsLockedAgain)
{
    // No result is stored, so level 3 is locked and selected only because it is the current one.
    // Once the selection leaves it nothing keeps it open, and it takes no more clicks.
    userData.setCurrentLevel(3);
    makeLoop();
    settle();
    EXPECT_TRUE(button(3).isSelected());
    click(placeOf(1));
    EXPECT_EQ(panel().getSelectedButton(), &button(1));
    EXPECT_FALSE(button(3).isEnabledInTree());
    EXPECT_EQ(button(3).getState(), UI::BUTTON_DISABLED);
    click(placeOf(3));
    EXPECT_EQ(panel().getSelectedButton(), &button(1)) << "still locked";
}

TEST_F(MapTest, PlayAndMenuEndTheStageWithTheirResultsAndTheSelectionIsSavedAtTheEnd)
{
    levels->setLevelResult({1, 60, MEDAL_NONE, 100});
    // The results follow the buttons: 0 for play, 1 for menu.
    for (const int result : {0, 1})
    {
        Map::Loop* loop = makeLoop();
        settle();
        click(placeOf(2));
        EXPECT_FALSE(loop->isFinished());
        click(layoutButton(result == 0 ? "BUTTON_PLAY" : "BUTTON_MENU").getWorldPosition());
        EXPECT_TRUE(loop->isFinished()) << result;
        EXPECT_EQ(loop->getResult(), result);
        // Counted after the stage has finished but before its loop is deleted, which shows that
        // the deletion does the saving and not the click.
        const int saves = generalLoop.progressSaves;
        deleteLoop();
        EXPECT_EQ(generalLoop.progressSaves, saves + 1) << result;
        EXPECT_EQ(userData.getCurrentLevel(), 2u) << result;
        EXPECT_FALSE(cursor.visible);
        // Back to level 1, so that in the second pass the click on level 2 moves the selection
        // again.
        userData.setCurrentLevel(1);
    }
}

TEST_F(MapTest, ASecondMapWhileOneRunsIsRefusedAndTheFirstRunsOn)
{
    Map::Loop* loop = makeLoop();
    // The refusal comes as an exception while the second loop is being made. It must leave the
    // first one registered as the instance and able to take clicks.
    EXPECT_EQ(test::messageOf([this] { UI::createControl<Map::Loop>(root); }), "Object already exists.");
    EXPECT_EQ(Map::Loop::getInstance(), loop);
    settle();
    click(layoutButton("BUTTON_MENU").getWorldPosition());
    EXPECT_TRUE(loop->isFinished());
}

TEST_F(MapTest, ThePopupShowsAfterTheDelayWithTheTitleAndTheBestMedal)
{
    // Silver first, then gold: the popup names the best medal. Level 2 is passed without one, so
    // its text has the title alone and no line break.
    levels->setLevelResult({1, 60, MEDAL_SILVER, 100});
    levels->setLevelResult({1, 50, MEDAL_GOLD, 100});
    levels->setLevelResult({2, 60, MEDAL_NONE, 100});
    makeLoop();
    settle();
    // The first frame finds the button, the next two bring the wait to 0.1 and 0.2 s. The fourth
    // frame brings it to 0.3 s, past the delay of 0.25.
    rest(placeOf(1), 3);
    EXPECT_FALSE(popupShown()) << "found on the first frame, then 0.2 s of 0.25";
    rest(placeOf(1));
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupText(), "<Village><br>Gold medal") << "gold over silver";
    // The popup is placed from the panel's centre: for level 1 that is (-200, 0) plus the offset
    // (0, -50), so (-200, -50). The bubble then stands on that point.
    EXPECT_EQ(panel().getPopup()->getPosition(), placeOf(1) - Vector2(512, 384) + Vector2(0, -50));
    const UI::cCloudButton& bubble = *panel().getPopup()->getBubble();
    EXPECT_FLOAT_EQ(bubble.getPosition().y, -bubble.getFullSize().y * 0.5f) << "its lower edge at the popup";

    // Away: the popup goes; on level 2 (passed without a medal) the next one needs the delay again.
    rest(Vector2(512, 600), 4);
    EXPECT_FALSE(popupShown());
    rest(placeOf(2), 4);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupText(), "<Harbour>");
}

TEST_F(MapTest, NearTheWindowsEdgesThePopupHangsBelowItsButtonOrMovesAlongAndStaysInside)
{
    // Level 1 in the top left corner, 2 at the top's middle, 3 at the right edge's middle.
    std::string map = mapFile(3);
    const struct
    {
        int level;
        Vector2 place; // from the panel's centre
    } places[] = {{1, {-490, -370}}, {2, {0, -370}}, {3, {490, 0}}};
    for (const auto& [level, place] : places)
    {
        // Builds the very line that mapFile() wrote, so that it can be found and replaced. A
        // change of the format there has to be made here too, or the search finds nothing and
        // replace throws.
        const std::string line = RBS::format("level_%02d = %d, 0\n", level, -400 + 200 * level).toUtf8();
        map.replace(map.find(line), line.size(),
                    RBS::format("level_%02d = %g, %g\n", level, place.x, place.y).toUtf8());
    }
    resources.addIni(kMapFile, map);
    levels->setLevelResult({1, 60, MEDAL_GOLD, 100});
    levels->setLevelResult({2, 60, MEDAL_GOLD, 100});
    makeLoop();
    settle();
    // The distance the popup keeps from each edge of the window, taken from the class so that the
    // test follows a change of it.
    constexpr float kMargin = Map::LevelButtonPopup::kEdgeMargin;
    for (const auto& [level, place] : places)
    {
        SCOPED_TRACE(level);
        const Vector2 button = place + Vector2(512, 384);
        // A point at the left edge that lies on none of the three buttons. Six frames let the
        // popup of the button before go, so the next one starts fresh.
        rest(Vector2(2, 384), 6);
        ASSERT_FALSE(popupShown());
        rest(button, 8);
        ASSERT_TRUE(popupShown());
        const Rect box = popupBox();
        EXPECT_GE(box.min.x, kMargin);
        EXPECT_GE(box.min.y, kMargin);
        EXPECT_LE(box.max.x, 1024 - kMargin);
        EXPECT_LE(box.max.y, 768 - kMargin);
        if (level == 3)
        {
            // Button 3 is at (1002, 384), so the popup's lower edge is expected at 334. To the
            // right there is too little room, and the box ends exactly at the margin.
            EXPECT_FLOAT_EQ(box.max.y, button.y - 50) << "above, as away from the top";
            EXPECT_FLOAT_EQ(box.max.x, 1024 - kMargin) << "moved left just enough";
        }
        else
        {
            // Buttons 1 and 2 lie at a height of 14, where a popup 50 above would leave the
            // window. It hangs below instead, with its upper edge at 64.
            EXPECT_FLOAT_EQ(box.min.y, button.y + 50) << "below its button, as far as it stands above otherwise";
        }
        if (level == 2)
        {
            EXPECT_FLOAT_EQ((box.min.x + box.max.x) / 2, button.x) << "not moved sideways";
        }
        if (level == 1)
        {
            EXPECT_FLOAT_EQ(box.min.x, kMargin);
        }
    }
}

// The shipped maps of both campaigns with the fonts the build bakes and the string tables of each
// language, every level won with gold so that each popup shows its title and its medal line.
class ShippedMapPopups : public MapTest
{
protected:
    // What a language's popups need of the string tables, by key.
    using Texts = std::map<std::string, std::string>;

    // Runs once before the suite's tests and reads the shipped fonts and texts through the real
    // managers. The fakes and managers here are local and gone before a fixture makes its own;
    // what the tests need stays behind as copies in fontDescriptions() and shippedTexts().
    static void SetUpTestSuite()
    {
        test::RecordingLogManager logs;
        test::FakeSettings settings;
        test::FakeFileManager files;
        test::FakeResourceManager resources;
        resources.readMissingFrom(test::kDataFolder);
        // These files are read through the file manager, so their contents are copied into the
        // fake one; the map inis come through the resource manager, which reads from the data
        // folder what it lacks.
        for (const char* file : {cStringManager::kMainFile, cStringManager::kExtraFile, "config/fonts.ini"})
            files.setFile(file, test::readFile(std::string(test::kDataFolder) + "/" + file));
        {
            const cFontManager fontManager;
            const cIni fontsIni("config/fonts.ini");
            std::list<RBS::String> names;
            fontsIni.getSections(names);
            for (const RBS::String& name : names)
                fontDescriptions()[name.toUtf8()] = fontManager.getFont(name);
        }
        for (const char* language : test::shippedLanguages())
        {
            // The language is set before the string manager is made, so that its tables are read
            // for this language.
            Language::setLanguages(language);
            cStringManager strings;
            strings.addFile(cStringManager::kExtraFile, false);
            for (const char* prefix : {"", "ce/"})
            {
                // The keys are taken from each campaign's own map, so a map that names other
                // titles or medals brings its own texts. They are built as the popup needs them:
                // the title key from the level number, the medal key from the medal's name in the
                // ini.
                const iIni& map = *resources.getIni(std::string(prefix) + kMapFile);
                std::vector<RBS::String> keys = {map.getValue("POPUP_PANEL", "string_title_locked"),
                                                 map.getValue("BUTTON_PLAY", "text"),
                                                 map.getValue("BUTTON_MENU", "text")};
                for (int level = 1; level <= levelCount(prefix); ++level)
                    keys.push_back(RBS::format(map.getValue("POPUP_PANEL", "string_title"), level));
                for (const char* medal : {"medal_gold", "medal_silver", "medal_bronze"})
                    keys.push_back(RBS::format(map.getValue("POPUP_PANEL", "string_medal"),
                                               map.getValue("LEVEL_BUTTON_MEDAL", medal)));
                for (const RBS::String& key : keys)
                    shippedTexts()[language][key.toUtf8()] = strings.getString(key).toUtf8();
            }
        }
        Language::setLanguages("");
    }

    // The base constructor has already added the small maps. They have to go, because the data
    // folder is asked just for what is missing; with them in place the tests would measure the
    // wrong maps.
    ShippedMapPopups()
    {
        resources.removeIni(kMapFile);
        resources.removeIni(std::string("ce/") + kMapFile);
        resources.readMissingFrom(test::kDataFolder);
        for (const auto& [name, font] : fontDescriptions())
            fonts.addFont(name, font);
        // The popup checks compare with 1024 x 768, so the game area is fixed to that size.
        graphics.setGameSize(1024, 768);
    }

    // How many levels the data folder holds in the campaign of the content prefix.
    static int levelCount(const std::string& prefix)
    {
        // A level counts for a campaign if its folder is the prefix followed by "levels": the
        // extra campaign's prefix gives "ce/levels".
        const std::vector<test::sLevel> shipped = test::shippedLevels(test::kDataFolder);
        return int(std::count_if(shipped.begin(), shipped.end(),
                                 [&](const test::sLevel& level) { return level.folder == prefix + "levels"; }));
    }
    // The static inside the function is made at the first call and lives to the end of the
    // program, so what SetUpTestSuite stores is there for each fixture.
    static std::map<std::string, iFontManager::sFontDesc>& fontDescriptions()
    {
        static std::map<std::string, iFontManager::sFontDesc> descriptions;
        return descriptions;
    }
    static std::map<std::string, Texts>& shippedTexts()
    {
        static std::map<std::string, Texts> byLanguage;
        return byLanguage;
    }
};

TEST_F(ShippedMapPopups, EveryPlacesPopupOfBothMapsStaysWholeInsideTheWindowInBothLanguages)
{
    const int normal = levelCount("");
    const int extra = levelCount("ce/");
    // Lower bounds against an empty success: with no levels found the loops below would check
    // nothing and pass.
    ASSERT_GE(normal, 40);
    ASSERT_GE(extra, 12);
    setLevels(normal, extra);
    for (const eCampaign campaign : {CAMPAIGN_NORMAL, CAMPAIGN_EXTRA})
    {
        // Results go to the selected campaign, so each campaign is selected before its levels are
        // won.
        userData.setCampaign(campaign);
        for (int level = 1; level <= (campaign == CAMPAIGN_NORMAL ? normal : extra); ++level)
            levels->setLevelResult({level, 60, MEDAL_GOLD, 100});
    }
    for (const char* language : test::shippedLanguages())
    {
        // Overwrites the fixture's texts and those of the language before under the same keys.
        for (const auto& [key, text] : shippedTexts()[language])
            strings.strings[key] = text;
        for (const eCampaign campaign : {CAMPAIGN_NORMAL, CAMPAIGN_EXTRA})
        {
            userData.setCampaign(campaign);
            makeLoop();
            settle();
            for (const Map::LevelButton* button : panel().getLevelButtons())
            {
                SCOPED_TRACE(
                    RBS::format("%s, campaign %d, level %d", language, int(campaign), button->getLevel()).toUtf8());
                // A corner point, held for 0.6 s, so that the last popup has gone before the next
                // button is tried.
                rest(Vector2(1, 1), 6);
                ASSERT_FALSE(popupShown());
                rest(button->getWorldPosition(), 10);
                ASSERT_TRUE(popupShown());
                // Where buttons overlap the lowest level wins the hover, so the index proves that
                // the popup belongs to this button and not to a neighbour.
                EXPECT_EQ(panel().getHoveredIndex(), button->getLevel() - 1);
                EXPECT_NE(popupText().find("<br>"), std::string::npos) << "the title and the medal line";
                const Rect box = popupBox();
                // The whole box is compared with the window itself; a failure prints the text and
                // the corners, which shows how far it reaches out.
                EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= 1024 && box.max.y <= 768)
                    << popupText() << ": " << box.min.x << "," << box.min.y << " to " << box.max.x << "," << box.max.y;
            }
            deleteLoop();
        }
    }
}

TEST_F(MapTest, ALockedButtonIsHoveredWithTheLockedTitleAndNoMedalLine)
{
    makeLoop();
    settle();
    // A locked button takes no click but is still hovered. Its number fills title_locked, and the
    // template for locked levels adds the square brackets.
    rest(placeOf(3), 4);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupText(), "[Level 3 (locked)]");
    EXPECT_EQ(panel().getHoveredIndex(), 2);
}

TEST_F(MapTest, OverlappingButtonsGiveTheHoverToTheLowestLevel)
{
    std::string overlapping = mapFile(3);
    const std::string from = "level_03 = 200, 0";
    // Level 3 moves to x = 522 while level 2 stays at 512. The buttons are 100 wide, so the point
    // at 517 lies on both.
    overlapping.replace(overlapping.find(from), from.size(), "level_03 = 10, 0");
    resources.addIni(kMapFile, overlapping);
    makeLoop();
    settle();
    rest(Vector2(517, 384), 4);
    // The hovered index counts from 0: 1 is level 2.
    EXPECT_EQ(panel().getHoveredIndex(), 1);
    EXPECT_EQ(popupText(), "[Level 2 (locked)]");
}

TEST_F(MapTest, TheNextButtonsPopupWaitsUntilTheOldOneHasGone)
{
    levels->setLevelResult({1, 60, MEDAL_NONE, 100});
    makeLoop();
    settle();
    rest(placeOf(1), 4);
    ASSERT_TRUE(popupShown());
    // A single frame on the next button, so the first popup has just begun to disappear. Its text
    // has to stay until it has gone, though another button is hovered already.
    rest(placeOf(2));
    int frames = 0;
    // The limit of 10 frames ends the loop even if the popup stays; the assertion after it then
    // fails instead of the test hanging.
    for (; popupShown() && frames < 10; ++frames)
    {
        EXPECT_EQ(popupText(), "<Village>") << "still disappearing";
        frame(100);
    }
    EXPECT_GT(frames, 1) << "the old popup disappears along its curve";
    ASSERT_FALSE(popupShown());
    frame(100);
    EXPECT_FALSE(popupShown()) << "the next one counts its delay after the old one has gone";
    rest(placeOf(2), 4);
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(popupText(), "<Harbour>");
}

TEST_F(MapTest, WithoutADelayThePopupShowsOnTheFirstFrameOfHovering)
{
    // The empty text leaves the show_delay line out of the ini altogether.
    resources.addIni(kMapFile, mapFile(3, ""));
    makeLoop();
    settle();
    // Two frames are enough here; with the delay of a quarter second three frames still show
    // nothing.
    rest(placeOf(1), 2);
    EXPECT_TRUE(popupShown());
}

TEST_F(MapTest, CheatOOpensEveryLevelOnTheMapAndRReloadsWithResultTwo)
{
    Map::Loop* loop = makeLoop();
    settle();
    // The cheat opens the buttons of this map and nothing else: the level manager still calls
    // level 3 locked, though its button can be clicked and selected.
    driver.type("o");
    frame(100);
    EXPECT_TRUE(button(3).isOpen());
    EXPECT_TRUE(button(3).isEnabledInTree());
    EXPECT_EQ(levels->getLevelState(3), LEVEL_STATE_LOCKED) << "the stored state stays";
    click(placeOf(3));
    EXPECT_EQ(panel().getSelectedButton(), &button(3));

    driver.type("r");
    frame(100);
    EXPECT_TRUE(loop->isFinished());
    // A third result next to 0 for play and 1 for menu.
    EXPECT_EQ(loop->getResult(), 2);
    deleteLoop();
    // The map takes its cheats along when it goes, so a key typed later cannot reach a deleted
    // loop.
    EXPECT_FALSE(cheats->hasCheat("O"));
    EXPECT_FALSE(cheats->hasCheat("R"));
}

TEST_F(MapTest, TheExtraCampaignReadsItsOwnMapAndLevels)
{
    // The campaign is chosen before the result is stored and before the map is made: both follow
    // the selected campaign. The two buttons and the missing third path show that the ini under
    // "ce/" was read.
    userData.setCampaign(CAMPAIGN_EXTRA);
    levels->setLevelResult({1, 60, MEDAL_BRONZE, 100});
    makeLoop();
    settle();
    ASSERT_EQ(panel().getLevelButtons().size(), 2u);
    EXPECT_EQ(button(1).getLevelState(), LEVEL_STATE_PASSED);
    EXPECT_EQ(button(2).getLevelState(), LEVEL_STATE_UNLOCKED);
    EXPECT_NO_THROW(panel().getLayout().getPicture("path02"));
    EXPECT_EQ(panel().getLayout().findControl("path03"), nullptr) << "the normal map has three";
    rest(placeOf(1), 4);
    EXPECT_EQ(popupText(), "<Village><br>Bronze medal");
}

TEST_F(MapTest, ACampaignWithoutLevelsShowsNoButtonKeepsPlayOffAndTheMenuWorks)
{
    userData.setCampaign(CAMPAIGN_EXTRA);
    // setLevels() adds files and takes none away, so the two extra levels are removed by hand
    // before it starts a new manager.
    files.remove("ce/levels/01/level.xml");
    files.remove("ce/levels/02/level.xml");
    setLevels(3, 0);
    Map::Loop* loop = makeLoop();
    settle();
    EXPECT_TRUE(panel().getLevelButtons().empty());
    EXPECT_EQ(panel().getSelectedButton(), nullptr);
    const std::vector<std::string> warnings = logs.warnings("game");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("extra"), std::string::npos) << warnings[0];
    // Without a level there is no selection, and without a selection play stays off, so the click
    // must not end the stage. The menu button does not depend on a level.
    click(layoutButton("BUTTON_PLAY").getWorldPosition());
    EXPECT_FALSE(loop->isFinished());
    click(layoutButton("BUTTON_MENU").getWorldPosition());
    EXPECT_TRUE(loop->isFinished());
    EXPECT_EQ(loop->getResult(), 1);
}

TEST_F(MapTest, AMissingPathOrPlayButtonIsTheLayoutsErrorNamingTheFile)
{
    for (const char* section : {"[path02]", "[BUTTON_PLAY]"})
    {
        std::string broken = mapFile(3);
        // Replacing the opening bracket with "[X" renames the section, so "[path02]" becomes
        // "[Xpath02]" and the map no longer finds it by its name.
        broken.replace(broken.find(section), 1, "[X");
        resources.addIni(kMapFile, broken);
        const std::string message = test::messageOf([this] { makeLoop(); });
        EXPECT_NE(message.find(kMapFile), std::string::npos) << message;
        // The six characters after the bracket: "path02" in full, and "BUTTON" as the start of
        // BUTTON_PLAY.
        EXPECT_NE(message.find(std::string(section).substr(1, 6)), std::string::npos) << message;
        // Clears away whatever loop the failed start may have left, so that the next case is not
        // refused as a second map.
        deleteLoop();
    }
}

} // namespace
