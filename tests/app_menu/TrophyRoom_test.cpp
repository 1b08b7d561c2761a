/*
 * Runs the trophy room over real level and trophy managers, with fake files, user data, input and
 * graphics around them. The fixture builds the room's and the trophies' ini texts in memory, and a
 * test changes these, the results or the awards before it creates the room. It then moves the
 * pointer, clicks or types, steps frames, and reads the outcome from the room, its popups and the
 * managers. Frames drive everything: input takes effect in the next frame, and hover times grow by
 * 0.1 s a frame.
 */
#include "app/LevelManager.h"
#include "app/TrophyManager.h"
#include "app/menu/TrophyPopup.h"
#include "app/menu/TrophyRoom.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Text.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A trophy's section: its place and a click area of 40 x 40 around it, its popup 60 above it.
std::string trophy(const char* name, int x, int y = -100)
{
    // The click area is given relative to the trophy. With the room at (512, 384),
    // trophy("GOOD_DEAL", 0) stands at (512, 284) and its area covers x from 492 to 532 and y from
    // 264 to 304.
    return std::string("[TROPHY_") + name + "]\nposition = " + std::to_string(x) + ", " + std::to_string(y) +
           "\npicture_earned = earned.png\npicture_locked = locked.png\ntext_title = title_" + name +
           "\ntext_earned = earned_text\ntext_locked = locked_text\ntext_offset = 0, -60\n"
           "click_area = -20, -20, 20, -20, 20, 20, -20, 20\n";
}

// The room at (512, 384) with BUTTON_OK below it, the score above and the three medal counters at
// (-200, 200), (0, 200), (200, 200), each popup 50 above its counter; popups after 0.5 s. Four
// trophies have places: diligent_apprentice at (-300, -100), good_deal at (0, -100),
// unharried_winner at (300, -100) and just_a_hero at (200, 0), each with a click area of 40 x 40
// around it and its popup 60 above it. The clock steps 0.1 s a frame.
class TrophyRoomTest : public test::ButtonFixture
{
protected:
    TrophyRoomTest()
    {
        // Files, textures and strings are registered before any test creates a room, since the
        // room's layout is read when it is created.
        resources.addTexture("earned.png", 40, 40);
        resources.addTexture("locked.png", 40, 40);
        resources.addTexture("frame.png", 64, 16);
        resources.addIni("config/common/screen_frame.ini", "[TOP_FRAME]\npicture = frame.png\n");
        putRoom(roomFile());
        // In both templates %1% is the title and %2% the trophy's own text with its counter filled
        // in. For a locked trophy with counter 2, "%1% so far" becomes "2 so far" and the popup
        // reads "Deal (2 so far)".
        resources.addIni(Menu::Trophy::kFile, "[COMMON]\nstring_template_trophy_earned = %1% - %2%\n"
                                              "string_template_trophy_locked = %1% (%2%)\n" +
                                                  trophy("DILIGENT_APPRENTICE", -300) + trophy("GOOD_DEAL", 0) +
                                                  trophy("UNHARRIED_WINNER", 300) + trophy("JUST_A_HERO", 200, 0));
        // There is no title here for JUST_A_HERO, so the tests look at its picture and not at its
        // popup text.
        strings.strings.insert({{"room_score", "Score: %1%"},
                                {"gold_text", "gold on %1%"},
                                {"silver_text", "silver on %1%"},
                                {"bronze_text", "bronze on %1%"},
                                {"title_DILIGENT_APPRENTICE", "Apprentice"},
                                {"title_GOOD_DEAL", "Deal"},
                                {"title_UNHARRIED_WINNER", "Winner"},
                                {"earned_text", "done after %1%"},
                                {"locked_text", "%1% so far"}});
        setLevels(2, 1);
    }
    // The destructor's body runs before the members are destroyed, so the room is gone while the
    // managers it works with still exist.
    ~TrophyRoomTest() override { deleteControls(); }

    static std::string medal(const char* name, int x, const char* text)
    {
        // The popup offset counts from the counter: gold at (-200, 200) gets its popup at (-200,
        // 150) in the room.
        return std::string("[") + name + "]\ncontrol = button\nposition = " + std::to_string(x) +
               ", 200\npopup_offset = 0, -50\ntext = " + text + "\n" + faceKeys();
    }

    // The room's file, with more keys of COMMON, and without the silver counter on request.
    static std::string roomFile(const std::string& commonKeys = std::string(), bool withSilver = true)
    {
        // With visible = 0 a new room stays hidden until appear is called. The extra keys are put
        // in front of the next section header so that they belong to COMMON, and they must
        // therefore end with a line break. The template wraps a medal's text: "gold on %1%" with 2
        // medals becomes "<gold on 2>".
        return "[COMMON]\nvisible = 0\nposition = 512, 384\nmedal_popup_common_template = <%1%>\n" + commonKeys +
               "[TEXT_SCORE]\ncontrol = text\nfont = test\nstring = room_score\nposition = 0, -300\n"
               "[POPUP_PANEL]\nshow_delay = 0.5\n"
               "[POPUP_BACKGROUND]\ntexture_normal = cloud.png\nrect_center = 10, 10, 20, 20\nfont = test\n"
               "[BUTTON_OK]\ncontrol = button\nposition = 0, 300\n" +
               faceKeys() + medal("MEDAL_GOLD", -200, "gold_text") +
               (withSilver ? medal("MEDAL_SILVER", 0, "silver_text") : std::string()) +
               medal("MEDAL_BRONZE", 200, "bronze_text");
    }
    // The text counts for rooms created after this call, so a test that wants another layout calls
    // it before openRoom.
    void putRoom(const std::string& text) { resources.addIni(Menu::TrophyRoom::kFile, text); }
    // Level files of both campaigns (up to three each); managers made again over them.
    void setLevels(int normal, int extra)
    {
        // Files of an earlier call are removed first, or a smaller count would not take effect:
        // setLevels(1, 0) after the constructor's setLevels(2, 1) has to leave levels/01 alone.
        for (int level = 1; level <= 3; ++level)
        {
            files.remove(RBS::format("levels/%02d/level.xml", level));
            files.remove(RBS::format("ce/levels/%02d/level.xml", level));
        }
        for (int level = 1; level <= normal; ++level)
            files.setFile(RBS::format("levels/%02d/level.xml", level), "<level/>");
        for (int level = 1; level <= extra; ++level)
            files.setFile(RBS::format("ce/levels/%02d/level.xml", level), "<level/>");
        // Both managers are replaced after the files are in place. Results and awards a test needs
        // are therefore set after this call, and a room is created after it too.
        levels.reset();
        levels.emplace();
        trophies.reset();
        trophies.emplace();
    }
    Menu::TrophyRoom* openRoom()
    {
        // The frame after appear lets the room update once, so that tests start from a room that
        // is already running.
        Menu::TrophyRoom* room = UI::createControl<Menu::TrophyRoom>(root);
        room->appear(false);
        frame();
        return room;
    }
    // The pointer to a point of the game area, then frames of the step.
    void rest(const Vector2& point, int frames = 1)
    {
        // A step is 100 ms. For a medal the first frame on the counter only finds it and counting
        // starts with the second, so three frames give 0.2 s. A trophy counts from its first
        // frame, so two frames give 0.2 s.
        driver.moveMouse(point);
        for (int i = 0; i < frames; ++i)
            frame(100);
    }
    static Vector2 placeOf(const UI::cControl& control) { return control.getWorldPosition(); }
    // The popup counts as shown only if its parents are visible too.
    static bool shown(const cGamePanel& popup) { return popup.isVisibleInTree(); }
    static std::string textOf(const Menu::TrophyPopup& popup) { return popup.getBackground()->getText().toUtf8(); }
    void middleClickAt(const Vector2& point)
    {
        // Press and release get a frame each, so that the room sees the button go down before it
        // comes up again.
        driver.moveMouse(point);
        driver.pressButton(2);
        frame();
        driver.releaseButton(2);
        frame();
    }
    // The tests call this before they make their cCheatManager, so that the manager starts with
    // cheats on.
    void enableCheats() { settings->values["Debug/debug_cheats"] = "1"; }

    // Members are destroyed in reverse order, so the managers go before the files and the user
    // data they were made over, and the trophy manager before the level manager.
    test::FakeFileManager files;
    test::FakeUserData user{0, 1};
    std::optional<LevelManager> levels;
    std::optional<TrophyManager> trophies;
};

TEST_F(TrophyRoomTest, EachTrophyShowsItsLookAndTextFromTheManagerWithItsCounterEvenWhenLocked)
{
    // Award and counter are independent: the earned trophy still shows its 7, and the 2 steps of
    // the other do not earn it. The two thus cover both templates and both pictures in one room.
    trophies->award(TROPHY_DILIGENT_APPRENTICE);
    trophies->addProgress(TROPHY_DILIGENT_APPRENTICE, 7);
    trophies->addProgress(TROPHY_GOOD_DEAL, 2);
    Menu::TrophyRoom* room = openRoom();
    const Menu::Trophy& earned = *room->getTrophy(TROPHY_DILIGENT_APPRENTICE);
    const Menu::Trophy& locked = *room->getTrophy(TROPHY_GOOD_DEAL);
    EXPECT_EQ(earned.getPictureName(), "earned.png");
    EXPECT_EQ(earned.getPopupText(), "Apprentice - done after 7");
    EXPECT_EQ(locked.getPictureName(), "locked.png");
    EXPECT_EQ(locked.getPopupText(), "Deal (2 so far)");
    EXPECT_EQ(textOf(*locked.getPopup()), "Deal (2 so far)");
    EXPECT_EQ(placeOf(locked), Vector2(512, 284)) << "the trophies' file is their layout";
    EXPECT_EQ(locked.getPopup()->getPosition(), Vector2(0, -60));
    EXPECT_EQ(locked.getPopup()->getRest().position, Vector2(0, -60)) << "the popup appears where it was put";
    EXPECT_FALSE(shown(*locked.getPopup()));
}

TEST_F(TrophyRoomTest, TheInvaderIsInTheRoomOnlyWhenTheExtraCampaignHasLevels)
{
    for (const int extraLevels : {0, 2})
    {
        // The managers must know the level count before the room is built, as the room decides
        // then whether the trophy gets a control. JUST_A_HERO is checked beside it to show that a
        // null comes from the campaign and not from a room without trophies.
        setLevels(1, extraLevels);
        Menu::TrophyRoom* room = UI::createControl<Menu::TrophyRoom>(root);
        EXPECT_EQ(room->getTrophy(TROPHY_THE_INVADER) != nullptr, extraLevels != 0) << extraLevels;
        EXPECT_NE(room->getTrophy(TROPHY_JUST_A_HERO), nullptr) << extraLevels;
        // The room goes before the next pass replaces the managers, and the next one is then the
        // only room under the root.
        deleteControls();
    }
}

TEST_F(TrophyRoomTest, TheScoreAndTheMedalCountersFollowTheLevelsAndAMedalNoLevelHoldsIsHidden)
{
    setLevels(3, 1);
    // The score adds up both campaigns: 1200 + 800 from the normal one and 500 from the extra one
    // make 2500. The campaign set in the user data when a result is stored decides where it goes.
    levels->setLevelResult({1, 60, MEDAL_GOLD, 1200});
    levels->setLevelResult({2, 60, MEDAL_GOLD, 800});
    user.campaign = CAMPAIGN_EXTRA;
    levels->setLevelResult({1, 60, MEDAL_BRONZE, 500});
    Menu::TrophyRoom* room = openRoom();
    EXPECT_EQ(room->getScoreText()->getText(), "Score: 2500");
    // The captions are indexed by the medal's enum value, so their order has to follow the enum.
    // Silver's entry is never compared, because its counter is hidden.
    const std::string captions[] = {"2", "", "1"};
    for (const eMedal medal : {MEDAL_GOLD, MEDAL_SILVER, MEDAL_BRONZE})
    {
        const UI::iButton& counter = *room->getMedalButton(medal);
        EXPECT_EQ(counter.isVisibleInTree(), medal != MEDAL_SILVER) << medal;
        if (counter.isVisibleInTree())
        {
            EXPECT_EQ(counter.getText().toUtf8(), captions[medal]) << medal;
        }
    }

    rest(placeOf(*room->getMedalButton(MEDAL_SILVER)), 4);
    EXPECT_FALSE(shown(*room->getPopup())) << "no counter, no popup";
    EXPECT_EQ(room->getHoveredMedal(), MEDAL_NONE);

    // A later showing counts again.
    user.campaign = CAMPAIGN_NORMAL;
    // The points are added although level 2 already has a result, so the score goes from 2500 to
    // 2600. The room is hidden and shown again without being created anew, which proves that
    // appear does the counting.
    levels->setLevelResult({2, 60, MEDAL_SILVER, 100});
    room->disappear(false);
    room->appear(false);
    EXPECT_TRUE(room->getMedalButton(MEDAL_SILVER)->isVisibleInTree());
    EXPECT_EQ(room->getScoreText()->getText(), "Score: 2600");
}

TEST_F(TrophyRoomTest, AMedalPopupComesAfterTheDelayAtItsCounterWithItsCountAndGoesWhenThePointerLeaves)
{
    // Two levels hold gold, so the popup's text carries a 2 and cannot be mistaken for a level
    // number or a fixed 1.
    levels->setLevelResult({1, 60, MEDAL_GOLD, 0});
    levels->setLevelResult({2, 60, MEDAL_GOLD, 0});
    Menu::TrophyRoom* room = openRoom();
    const Menu::TrophyPopup& popup = *room->getPopup();
    rest(placeOf(*room->getMedalButton(MEDAL_GOLD)));
    EXPECT_EQ(room->getHoveredMedal(), MEDAL_GOLD);
    EXPECT_FLOAT_EQ(room->getHoverTime(), 0.0f) << "found, not yet counted";
    // Four counted frames make 0.4 s, just short of the 0.5 s delay; the single frame after them
    // reaches it.
    rest(placeOf(*room->getMedalButton(MEDAL_GOLD)), 4);
    EXPECT_FALSE(shown(popup)) << "0.4 s of 0.5";
    frame(100);
    ASSERT_TRUE(shown(popup));
    EXPECT_EQ(textOf(popup), "<gold on 2>");
    // The counter's (-200, 200) plus its popup offset (0, -50).
    EXPECT_EQ(popup.getPosition(), Vector2(-200, 150));
    EXPECT_FLOAT_EQ(room->getHoverTime(), 0.5f) << "held at the delay";

    // Once the popup has been shown, leaving the counter clears the hover time. Before that the
    // time would be kept, as the next test shows.
    rest(Vector2(900, 700));
    EXPECT_FALSE(shown(popup));
    EXPECT_FLOAT_EQ(room->getHoverTime(), 0.0f);
    // The hovered medal is read one frame later than the popup and the hover time.
    frame();
    EXPECT_EQ(room->getHoveredMedal(), MEDAL_NONE);
}

TEST_F(TrophyRoomTest, APointerThatLeavesAMedalEarlyKeepsItsHoverTimeForTheNextMedal)
{
    levels->setLevelResult({1, 60, MEDAL_GOLD, 0});
    levels->setLevelResult({2, 60, MEDAL_BRONZE, 0});
    Menu::TrophyRoom* room = openRoom();
    // One frame to find the counter and two that count: 0.2 s, too little for the popup.
    rest(placeOf(*room->getMedalButton(MEDAL_GOLD)), 3);
    rest(Vector2(900, 700), 3);
    EXPECT_EQ(room->getHoveredMedal(), MEDAL_NONE);
    EXPECT_FLOAT_EQ(room->getHoverTime(), 0.2f);
    // The first frame finds the bronze counter and the next two raise the kept 0.2 s to 0.4 s. The
    // popup is due one frame later, where a fresh count would stand at 0.3 s.
    rest(placeOf(*room->getMedalButton(MEDAL_BRONZE)), 3);
    EXPECT_FALSE(shown(*room->getPopup()));
    frame(100);
    ASSERT_TRUE(shown(*room->getPopup())) << "0.2 s at the gold counter and 0.3 s here";
    EXPECT_EQ(textOf(*room->getPopup()), "<bronze on 1>");
    // The room has one popup for all medals, so it must have moved to the bronze counter.
    EXPECT_EQ(room->getPopup()->getPosition(), Vector2(200, 150));
}

TEST_F(TrophyRoomTest, ATrophyPopupComesAfterTheDelayKeepsPartialHoversAndNotOnTheAreasEdge)
{
    Menu::TrophyRoom* room = openRoom();
    Menu::Trophy& trophy = *room->getTrophy(TROPHY_GOOD_DEAL);
    const Menu::TrophyPopup& popup = *trophy.getPopup();
    const Vector2 centre = placeOf(trophy);
    rest(centre, 2);
    EXPECT_FALSE(shown(popup));
    // Five frames would be enough for the whole delay if the edge counted as inside. The hover
    // time must stay at 0.2 s instead.
    rest(centre + Vector2(20, 0), 5);
    EXPECT_FALSE(trophy.isPointerInside()) << "a point on the edge is outside";
    EXPECT_FALSE(shown(popup));
    EXPECT_FLOAT_EQ(trophy.getHoverTime(), 0.2f) << "kept";
    // One unit inside the corner counts again: 0.2 s kept and two frames make 0.4 s, and the next
    // frame reaches 0.5 s.
    rest(centre + Vector2(19, 19), 2);
    EXPECT_FALSE(shown(popup));
    frame(100);
    ASSERT_TRUE(shown(popup)) << "0.2 s and 0.3 s";
    // A trophy sets its time back when the popup comes, whereas the medals hold theirs at the
    // delay.
    EXPECT_FLOAT_EQ(trophy.getHoverTime(), 0.0f);
    EXPECT_EQ(placeOf(popup), centre + Vector2(0, -60));

    // The left edge is outside as well, so the popup goes at once. Coming back starts from zero,
    // and four frames are again one short of the delay.
    rest(centre + Vector2(-20, 5));
    EXPECT_FALSE(shown(popup));
    rest(centre, 4);
    EXPECT_FALSE(shown(popup)) << "the full delay again";
    frame(100);
    EXPECT_TRUE(shown(popup));
}

TEST_F(TrophyRoomTest, TheCheatDTOutlinesEveryClickAreaInMagentaAndAgainHidesIt)
{
    enableCheats();
    cCheatManager cheats;
    Menu::TrophyRoom* room = openRoom();
    // Lines drawn while the room opened are dropped, so that the counts below cover the single
    // frame after the cheat.
    graphics.clear();
    driver.type("dt");
    frame();
    const Vector2 centre = placeOf(*room->getTrophy(TROPHY_UNHARRIED_WINNER));
    size_t magenta = 0;
    bool found = false;
    for (const auto& line : graphics.debugLines)
    {
        // The colour is ARGB: full alpha, red and blue without green. Comparing this count with
        // the number of lines proves that no line has another colour.
        magenta += line.argb == 0xFFFF00FFu ? 1 : 0;
        found = found || (line.from == centre + Vector2(-20, -20) && line.to == centre + Vector2(20, -20));
    }
    EXPECT_EQ(magenta, graphics.debugLines.size());
    EXPECT_TRUE(found) << "the first side of the area, at the trophy";
    EXPECT_EQ(graphics.debugLines.size(), 4u * 4u) << "the four sides of each of the four areas";
    driver.type("dt");
    frame();
    // Lines of the frame that handled the cheat are cleared away, and a further frame must then
    // draw none.
    graphics.clear();
    frame();
    EXPECT_TRUE(graphics.debugLines.empty());
    // The cheat belongs to the room: deleting the room has to take it out of the manager, which is
    // still alive here.
    deleteControls();
    EXPECT_FALSE(cheats.hasCheat("DT"));
}

TEST_F(TrophyRoomTest, WithCheatsOnAMiddleClickInsideATrophyTogglesItAndItsLook)
{
    enableCheats();
    cCheatManager cheats;
    // The counter is set before the clicks to show that toggling leaves it alone: the popup text
    // says 1 both when earned and when locked again.
    trophies->addProgress(TROPHY_GOOD_DEAL, 1);
    Menu::TrophyRoom* room = openRoom();
    Menu::Trophy& trophy = *room->getTrophy(TROPHY_GOOD_DEAL);
    const Vector2 centre = placeOf(trophy);
    middleClickAt(centre);
    EXPECT_TRUE(trophies->isEarned(TROPHY_GOOD_DEAL));
    EXPECT_EQ(trophies->getRecentTrophies(), std::vector<eTrophy>{TROPHY_GOOD_DEAL}) << "a real award";
    EXPECT_EQ(trophy.getPictureName(), "earned.png");
    EXPECT_EQ(trophy.getPopupText(), "Deal - done after 1");
    middleClickAt(centre);
    EXPECT_FALSE(trophies->isEarned(TROPHY_GOOD_DEAL));
    EXPECT_EQ(trophy.getPictureName(), "locked.png");
    EXPECT_EQ(trophy.getPopupText(), "Deal (1 so far)");

    // The corner (20, 20) lies on the border, which does not count as inside, so the state from
    // the second click must stay.
    middleClickAt(centre + Vector2(20, 20));
    EXPECT_FALSE(trophies->isEarned(TROPHY_GOOD_DEAL)) << "on the area's corner: outside";
    EXPECT_FALSE(trophies->isEarned(TROPHY_DILIGENT_APPRENTICE)) << "one trophy at a time";
}

TEST_F(TrophyRoomTest, WithoutCheatsAMiddleClickTogglesNothingAlsoWhenTheyWereSwitchedOffInTheRoom)
{
    settings->values["Debug/enable_debug_features"] = "1";
    for (const bool onAtFirst : {false, true})
    {
        settings->values["Debug/debug_cheats"] = onAtFirst ? "1" : "0";
        cCheatManager cheats;
        Menu::TrophyRoom* room = openRoom();
        // The room is already open when cheats go off, so the state has to be asked at the click
        // and not remembered from when the room was made.
        if (onAtFirst)
            cheats.toggle();
        ASSERT_FALSE(cheats.isEnabled());
        middleClickAt(placeOf(*room->getTrophy(TROPHY_GOOD_DEAL)));
        EXPECT_FALSE(trophies->isEarned(TROPHY_GOOD_DEAL)) << onAtFirst;
        // The room must be deleted before the pass ends, because this pass's cheat manager is
        // destroyed there.
        deleteControls();
    }
}

TEST_F(TrophyRoomTest, AMiddleClickWhereAHiddenRoomsTrophyWouldBeTogglesNothing)
{
    enableCheats();
    cCheatManager cheats;
    // The room is created without appear, so it stays hidden, but its controls have their places
    // and can be aimed at.
    Menu::TrophyRoom* room = UI::createControl<Menu::TrophyRoom>(root);
    frame();
    ASSERT_FALSE(room->isVisibleInTree());
    middleClickAt(placeOf(*room->getTrophy(TROPHY_GOOD_DEAL)));
    EXPECT_FALSE(trophies->isEarned(TROPHY_GOOD_DEAL));
}

TEST_F(TrophyRoomTest, ATrophyThatAnAwardBringsWithItShowsItsNewLook)
{
    enableCheats();
    cCheatManager cheats;
    // Every trophy numbered below UNHARRIED_WINNER is awarded, so the click gives the last one
    // missing and the award of it brings JUST_A_HERO along.
    for (int id = 0; id < TROPHY_UNHARRIED_WINNER; ++id)
        trophies->award(eTrophy(id));
    Menu::TrophyRoom* room = openRoom();
    // Checked before the click, so the new picture below can only come from it. The room must
    // refresh trophies other than the clicked one.
    ASSERT_EQ(room->getTrophy(TROPHY_JUST_A_HERO)->getPictureName(), "locked.png");
    middleClickAt(placeOf(*room->getTrophy(TROPHY_UNHARRIED_WINNER)));
    ASSERT_TRUE(trophies->isEarned(TROPHY_JUST_A_HERO));
    EXPECT_EQ(room->getTrophy(TROPHY_JUST_A_HERO)->getPictureName(), "earned.png");
}

TEST_F(TrophyRoomTest, OkClosesTheRoomWithItsSound)
{
    putRoom(roomFile("disappear_sound = room_closed\n"));
    Menu::TrophyRoom* room = openRoom();
    // The room's own place (512, 384) is 300 above the button at (512, 684), so this click hits no
    // button and must not close the room.
    clickAt(placeOf(*room));
    EXPECT_TRUE(room->isVisibleInTree()) << "not on the button";
    clickAt(placeOf(*room) + Vector2(0, 300));
    EXPECT_FALSE(room->isVisibleInTree());
    EXPECT_EQ(namedSounds(), std::vector<std::string>{"room_closed"});
}

TEST_F(TrophyRoomTest, AMissingControlOfTheRoomIsTheLayoutsErrorNamingTheFile)
{
    putRoom(roomFile(std::string(), false));
    // Without its silver section the room cannot be built. The message has to name both the file
    // and the section, so that a broken layout can be found from the error alone.
    const std::string message = test::messageOf([&] { UI::createControl<Menu::TrophyRoom>(root); });
    EXPECT_NE(message.find(Menu::TrophyRoom::kFile), std::string::npos) << message;
    EXPECT_NE(message.find("MEDAL_SILVER"), std::string::npos) << message;
}

} // namespace
