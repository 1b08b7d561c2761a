/*
 * Runs the storage panel on registered resource texts with a real store, artifact list and event
 * bus, and compares what its parts show with worked-out values. The fixture's constructor
 * registers the layout, the curve and the level files; open() then picks the level, builds the
 * store and the artifacts, creates the panel and runs one frame. Tests change the stock, the score
 * or the pointer and mostly run another frame before reading, because the texts follow at the next
 * frame and not at the change itself. A file that a test replaces has to be registered before
 * open(), which is where it gets loaded.
 */
#include "game/interface/StoragePanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/interface/HintDataText.h"
#include "game/interface/HintHolder.h"
#include "game/interface/HintPopup.h"
#include "game/interface/StoragePanelPart.h"
#include "game/world/Artifacts.h"
#include "game/world/EventManager.h"
#include "game/world/Storage.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeLevelLoop.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/HintFiles.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kStoragePanelIni = "config/game/interface/panel_storage.ini";

// Score part 100 x 40 counting 10..90, slots 64 x 40 counting 2..62, right part 20 x 40 counting
// 0..20, each hit polygon its picture's rectangle; the panel at (400, 0); blink curve "once" from 255
// to 0 over 1 s; food 20, wood 15, stone 0, money 5; the ice key in play at level 2 and later; a
// hint naming each slot but the stone's.
class StoragePanelTest : public test::ButtonFixture
{
protected:
    // Level 2's file has no params, so its stock starts at zero, while level 1 starts with food,
    // wood and money. The keys t_wood, t_money and x_money have no entry in the string table, so
    // the key itself appears as the text; the hint test relies on that.
    StoragePanelTest()
    {
        resources.addTexture("score.png", 100, 40);
        resources.addTexture("slot.png", 64, 40);
        resources.addTexture("right.png", 20, 40);
        resources.addTexture("blinker.png", 64, 40);
        for (const char* name : {"food", "wood", "stone", "money", "crystal", "ice_key", "sword"})
            resources.addTexture(std::string("i_") + name + ".png", 20, 20);
        putPanelIni("picture = score.png\n");
        putCommonIni("curve_file = blink.curve\ncurve_resource = once\n");
        resources.addCurveSet("blink.curve", test::curveFile({{"", {{"once", {{0.0f, 255.0f}, {1.0f, 0.0f}}}}}}));
        resources.addIni("config/game/artifacts.ini", "[ICE_KEY]\nappear_levels = 2\nlast_level = 9\n");
        resources.addXml("levels/01/level.xml", "<level><params start_food=\"20\" start_wood=\"15\" "
                                                "start_money=\"5\"/></level>");
        resources.addXml("levels/02/level.xml", "<level/>");
        strings.strings["score_pattern"] = "Score %1%";
        strings.strings["t_food"] = "Food";
        strings.strings["x_food"] = "Food in store";
        strings.strings["t_ice"] = "Ice key pieces";
        strings.strings["x_ice"] = "Found / in the campaign";
        test::addHintFiles(resources, "0.2");
    }
    // The controls go in the destructor's body, while the store, the artifacts and the bus still
    // exist. Members are destroyed after the body, so the panel does not outlive them.
    ~StoragePanelTest() override { deleteControls(); }

    // The argument is pasted in as whole lines of [SLOT_SCORE], so it has to end in a newline. An
    // empty string leaves the section without a picture, which makes loading fail.
    void putPanelIni(const std::string& scorePicture)
    {
        resources.addIni(
            kStoragePanelIni,
            "[PANEL]\nposition = 400, 0\n"
            "[BUTTON_MENU]\n" +
                faceKeys() +
                "position = 300, 20\n"
                "[SLOT_SCORE]\n" +
                scorePicture +
                "borders = 10, 90\nhit_poly = -50,-20, 50,-20, 50,20, -50,20\n"
                "[SLOT_SCORE_TEXT]\nstring = score_pattern\n"
                "[PANEL_SLOT]\npicture = slot.png\nborders = 2, 62\n"
                "hit_poly = -32,-20, 32,-20, 32,20, -32,20\n"
                "[SLOT_ICON]\nicon_food = i_food.png\nicon_wood = i_wood.png\nicon_stone = i_stone.png\n"
                "icon_money = i_money.png\nicon_crystal = i_crystal.png\nicon_ice_key = i_ice_key.png\n"
                "icon_sword = i_sword.png\n"
                "hint_pos_top = 0, -30\n"
                "[SLOT_HINT]\ntitle_food = t_food\ntext_food = x_food\ntitle_wood = t_wood\n"
                "title_money = t_money\ntext_money = x_money\ntitle_ice_key = t_ice\ntext_ice_key = x_ice\n"
                "[SLOT_COUNTER]\n[SLOT_BLINKER]\npicture = blinker.png\n"
                "[PANEL_RIGHT]\npicture = right.png\nborders = 0, 20\n"
                "hit_poly = -10,-20, 10,-20, 10,20, -10,20\n");
    }
    void putCommonIni(const std::string& blinking)
    {
        resources.addIni("config/game/objects/common.ini", "[BLINKING]\n" + blinking);
    }
    // The level number is set first because it selects the level file that gives the starting
    // stock. Both old objects are reset before new ones are made: assigning a new one straight
    // over the old would construct it while the old one still lived. A caller that opens a second
    // panel deletes the controls of the first beforehand. The closing frame lets the panel lay
    // itself out and fill its texts, so results can be read right after the call.
    Game::StoragePanel& open(unsigned levelNumber = 1)
    {
        user.level = levelNumber;
        artifacts.reset();
        store.reset();
        store = std::make_unique<Game::Storage>();
        artifacts = std::make_unique<Game::Artifacts>();
        panel = UI::createControl<Game::StoragePanel>(root);
        panel->appear(false);
        frame();
        return *panel;
    }
    // Texts in slot order: food, wood, stone, money, then the artifact's slot if the level has
    // one.
    std::vector<std::string> counters() const
    {
        std::vector<std::string> texts;
        for (const Game::StorageSlot* slot : panel->getSlots())
            texts.push_back(slot->getCounter()->getText().toUtf8());
        return texts;
    }
    // Takes the score part to be the first part. The cast is to a reference, so another part in
    // front would throw std::bad_cast instead of giving a null pointer.
    std::string scoreText() const
    {
        return dynamic_cast<Game::StorageScore&>(*panel->getParts().front()).getText()->getText().toUtf8();
    }
    Game::StorageSlot& slot(size_t index) const { return *panel->getSlots().at(index); }
    // A hidden blinker gives -1, which no alpha equals, so a blink that has ended differs from one
    // that has faded to 0.
    float blinkerAlpha(size_t index) const
    {
        const UI::cPicture& blinker = *slot(index).getBlinker();
        return blinker.isVisible() ? blinker.getAlpha() : -1.0f;
    }

    test::FakeUserData user{0, 1};
    test::FakeFileManager files;
    test::FakeLevel level;
    test::FakeLevelLoop loop;
    std::unique_ptr<Game::EventManager> bus = std::make_unique<Game::EventManager>();
    std::unique_ptr<Game::Storage> store;
    std::unique_ptr<Game::Artifacts> artifacts;
    Game::StoragePanel* panel = nullptr;
};

// Parts join at their borders, not at their picture edges. On level 1 the counted widths are 80 +
// 4 * 60 + 20 = 340, so the row runs from -170 to 170. The score picture starts 10 before its
// border, at -180, which puts its centre at -130; the first slot counts from -90 and its centre is
// -60. On level 2 a fifth slot makes the row 400 wide, so everything starts 30 further left.
TEST_F(StoragePanelTest, PartsJoinEdgeToEdgeCentredOnThePanelWithAnArtifactSlotOnlyWhenInPlay)
{
    const struct
    {
        unsigned level;
        std::vector<float> x;
    } cases[] = {
        {1, {-130, -60, 0, 60, 120, 160}},
        {2, {-160, -90, -30, 30, 90, 150, 190}},
    };
    for (const auto& c : cases)
    {
        open(c.level);
        std::vector<float> x;
        for (const Game::StoragePanelPart* part : panel->getParts())
        {
            x.push_back(part->getPosition().x);
            // The pictures are 40 high, so a centre at 20 puts their top edge on the panel's own
            // y.
            EXPECT_EQ(part->getPosition().y, 20.0f);
        }
        EXPECT_EQ(x, c.x) << c.level;
        deleteControls();
    }
}

TEST_F(StoragePanelTest, CountersShowStockAsPlainDecimalsAndArtifactsAsCollectedOfTotal)
{
    open(2);
    EXPECT_EQ(counters(), (std::vector<std::string>{"0", "0", "0", "0", "0/1"}));
    deleteControls();
    open(1);
    EXPECT_EQ(counters(), (std::vector<std::string>{"20", "15", "0", "5"}));
    // 5 + 4294967290 = 4294967295, the largest unsigned 32-bit value. It has to show in full,
    // neither as a negative number nor with digit grouping.
    store->giveResource(RESOURCE_MONEY, 4294967290u);
    // A burst of events shows at the next frame.
    store->takeResource(RESOURCE_FOOD, 5);
    EXPECT_EQ(counters()[0], "20");
    frame();
    EXPECT_EQ(counters(), (std::vector<std::string>{"15", "15", "0", "4294967295"}));
}

// The total is the number of levels listed in appear_levels, here three, against one in the
// fixture's file. The event comes from "Hut", an object that does not exist in this test, so the
// counter must go by the "artifact" parameter and not by the sender.
TEST_F(StoragePanelTest, TheArtifactCounterFollowsArtifactCollectedOfAnySender)
{
    resources.addIni("config/game/artifacts.ini", "[ICE_KEY]\nappear_levels = 1,3,5\nlast_level = 9\n");
    open(1);
    EXPECT_EQ(counters().back(), "0/3");
    bus->fire(EVENT_ARTIFACT_COLLECTED, "Hut", Game::ParamList().set("artifact", "ice_key"));
    frame();
    EXPECT_EQ(counters().back(), "1/3");
}

// Each slot names what its number counts in its hint; resting the pointer on a slot brings its
// cloud up, and a slot without hint keys has none.
TEST_F(StoragePanelTest, EachSlotsHintNamesWhatItsNumberCounts)
{
    open(2);
    const struct
    {
        size_t slot;
        std::vector<std::string> texts;
    } cases[] = {
        {0, {"Food", "Food in store"}},
        {1, {"t_wood"}},
        {3, {"t_money", "x_money"}},
        {4, {"Ice key pieces", "Found / in the campaign"}},
    };
    for (const auto& c : cases)
    {
        const std::string text = slot(c.slot).getHintData()->getText().toUtf8();
        for (const std::string& part : c.texts)
            EXPECT_NE(text.find(part), std::string::npos) << c.slot << ": " << text;
    }
    // With neither title nor text the hint data is empty, which keeps the cloud down. Wood has a
    // title but no text key, so its hint holds the title alone and no made-up "x_wood".
    EXPECT_TRUE(slot(2).getHintData()->isEmpty());
    EXPECT_EQ(slot(1).getHintData()->getText().toUtf8().find("x_wood"), std::string::npos);

    const Game::HintPopup& icePopup = *slot(4).getHintHolder()->getHoverPopup();
    EXPECT_FALSE(icePopup.isVisible());
    moveTo(slot(4).getWorldPosition());
    // Fifteen frames of 20 ms rest the pointer for 0.3 s, longer than the 0.2 given to the hint
    // files.
    for (int i = 0; i < 15; ++i)
        frame(20);
    EXPECT_TRUE(icePopup.isVisible());
    EXPECT_FALSE(slot(0).getHintHolder()->getHoverPopup()->isVisible());
    // The stone's slot has nothing to show.
    moveTo(slot(2).getWorldPosition());
    for (int i = 0; i < 30; ++i)
        frame(20);
    EXPECT_FALSE(slot(2).getHintHolder()->getHoverPopup()->isVisible());
    EXPECT_FALSE(icePopup.isVisible());
}

// Without [SLOT_HINT] the slots get no hint holder, so code that uses the holder has to allow for
// null. The closing hover and frame show that a slot without one still takes the pointer. The
// layout also omits borders and hit polygons, which are therefore optional.
TEST_F(StoragePanelTest, ALayoutWithoutSlotHintMakesNoClouds)
{
    resources.addIni(kStoragePanelIni,
                     "[PANEL]\nposition = 400, 0\n[BUTTON_MENU]\n" + faceKeys() +
                         "[SLOT_SCORE]\npicture = score.png\n[SLOT_SCORE_TEXT]\nstring = score_pattern\n"
                         "[PANEL_SLOT]\npicture = slot.png\n[SLOT_ICON]\nicon_food = i_food.png\n"
                         "[SLOT_COUNTER]\n[SLOT_BLINKER]\npicture = blinker.png\n[PANEL_RIGHT]\npicture = right.png\n");
    open(1);
    for (const Game::StorageSlot* each : panel->getSlots())
        EXPECT_EQ(each->getHintHolder(), nullptr);
    moveTo(slot(0).getWorldPosition());
    frame();
}

// The panel does not poll the score: 12 stays unseen until the event arrives, and the text follows
// a frame later. Reactivation also forces a rebuild, because the score may have changed while the
// panel was inactive and no event is fired for the 30.
TEST_F(StoragePanelTest, TheScoreTextIsRebuiltOnlyAfterScoreChangedOrAReactivation)
{
    level.score = 7;
    open();
    EXPECT_EQ(scoreText(), "Score 7");
    level.score = 12;
    frame();
    EXPECT_EQ(scoreText(), "Score 7");
    bus->fire(EVENT_SCORE_CHANGED, "", Game::ParamList());
    frame();
    EXPECT_EQ(scoreText(), "Score 12");
    level.score = 30;
    panel->deactivate();
    panel->activate();
    frame();
    EXPECT_EQ(scoreText(), "Score 30");
}

// blinkSlots takes the lacking amounts in slot order, so {0, 3, 0, 0} concerns wood, slot 1. The
// size of an amount does not matter, just whether it is above zero.
TEST_F(StoragePanelTest, LackingResourcesBlinkTheirSlotsOnceAlongTheCurve)
{
    open();
    panel->blinkSlots({0, 3, 0, 0});
    EXPECT_TRUE(slot(1).isBlinking());
    for (size_t other : {0u, 2u, 3u})
        EXPECT_FALSE(slot(other).isBlinking()) << other;
    // The first frame shows the curve's start, whatever its step.
    frame(100);
    EXPECT_NEAR(blinkerAlpha(1), 1.0f, 1e-4f);
    // Five more steps of 0.1 s reach 0.5 s on the curve: 255 falls to 127.5, an alpha of 0.5.
    for (int i = 0; i < 5; ++i)
        frame(100);
    EXPECT_NEAR(blinkerAlpha(1), 0.5f, 1e-2f);
    // Twice restarts from the curve's start.
    panel->blinkSlots({0, 1, 0, 0});
    frame(100);
    EXPECT_NEAR(blinkerAlpha(1), 1.0f, 1e-4f);
    // After the restart's first frame, twelve steps make 1.2 s, past the curve's end at 1 s. The
    // blink then stops by itself and hides the blinker.
    for (int i = 0; i < 12; ++i)
        frame(100);
    EXPECT_FALSE(slot(1).isBlinking());
    EXPECT_EQ(blinkerAlpha(1), -1.0f);
    panel->blinkSlots({0, 0, 0, 0});
    for (size_t index = 0; index < 4; ++index)
        EXPECT_FALSE(slot(index).isBlinking()) << index;
}

// Three ways to have no curve: no file key, no curve name, and a name that the file does not hold.
// Each one loads without an error and turns blinking off.
TEST_F(StoragePanelTest, ArtifactSlotsNeverBlinkAndAMissingCurveMeansNoBlink)
{
    const char* blinkings[] = {"curve_resource = once\n", "curve_file = blink.curve\n",
                               "curve_file = blink.curve\ncurve_resource = missing\n"};
    for (const char* blinking : blinkings)
    {
        putCommonIni(blinking);
        open(2);
        panel->blinkSlots({1, 1, 1, 1});
        frame();
        for (const Game::StorageSlot* each : panel->getSlots())
            EXPECT_FALSE(each->isBlinking()) << blinking;
        deleteControls();
    }
    putCommonIni("curve_file = blink.curve\ncurve_resource = once\n");
    open(2);
    // Started directly, the artifact slot does blink. blinkSlots carries four amounts for the four
    // resource slots, so it neither starts nor stops slot 4.
    slot(4).startBlink(BLINK_REASON_RESOURCE);
    panel->blinkSlots({1, 1, 1, 1});
    EXPECT_TRUE(slot(0).isBlinking());
    EXPECT_TRUE(slot(4).isBlinking());
}

// A curve file that is named but absent is an error, unlike a curve name that is missing from an
// existing file. The score section without a picture fails too, and its message has to lead to
// both the section and the ini file.
TEST_F(StoragePanelTest, LoadErrorsNameTheFileAndTheSection)
{
    putCommonIni("curve_file = absent.curve\ncurve_resource = once\n");
    EXPECT_NE(test::messageOf([&] { open(); }).find("absent.curve"), std::string::npos);
    deleteControls();
    putCommonIni("curve_file = blink.curve\ncurve_resource = once\n");
    putPanelIni("");
    const std::string message = test::messageOf([&] { open(); });
    EXPECT_NE(message.find("SLOT_SCORE"), std::string::npos) << message;
    EXPECT_NE(message.find(kStoragePanelIni), std::string::npos) << message;
}

// The guide button needs two registrations, since its presence is asked of the file manager while
// its keys come from the resources. It stands at 400 - 300 = 100 and y 100. The score part is
// centred at 270 and 100 wide, so x = 220 lies exactly on its edge, and an edge does not count as
// inside.
TEST_F(StoragePanelTest, OverMeansInsideAPartsPolygonOrOnTheMenuButtonNeverTheGuideButton)
{
    files.setFile("ce/config/game/button_guide.ini", "");
    resources.addIni("ce/config/game/button_guide.ini", "[BUTTON]\n" + faceKeys() + "position = -300, 100\n");
    loop.guide = true;
    open();
    ASSERT_NE(panel->getGuideButton(), nullptr);
    const struct
    {
        Vector2 point;
        bool over;
    } cases[] = {
        {{400.0f - 130.0f, 20.0f}, true},                             // the score part's centre
        {{400.0f - 180.0f, 20.0f}, false},                            // the score part's left edge
        {{400.0f + 160.0f, 0.0f}, false},                             // the right part's top edge
        {{400.0f + 165.0f, 10.0f}, true},  {{100.0f, 100.0f}, false}, // on the guide button
        {{700.0f, 20.0f}, true},                                      // on the menu button
    };
    for (const auto& c : cases)
    {
        moveTo(c.point);
        EXPECT_EQ(panel->isMouseOver(), c.over) << c.point.x << "," << c.point.y;
    }
    // The guide button takes its click although isMouseOver() is false there. One click on each
    // button must open one panel each.
    clickAt(Vector2(100.0f, 100.0f));
    clickAt(Vector2(700.0f, 20.0f));
    EXPECT_EQ(loop.guidePanelsOpened, 1);
    EXPECT_EQ(loop.escPanelsOpened, 1);
}

// Both conditions are needed: first the level allows the guide but the file is absent, then the
// file is present but the level has no guide. The pointer stays null in both cases, so callers
// have to check it.
TEST_F(StoragePanelTest, NoGuideButtonWithoutTheFileOrWithoutTheLevelsGuide)
{
    loop.guide = true;
    open();
    EXPECT_EQ(panel->getGuideButton(), nullptr);
    deleteControls();
    files.setFile("ce/config/game/button_guide.ini", "");
    loop.guide = false;
    open();
    EXPECT_EQ(panel->getGuideButton(), nullptr);
}

} // namespace
