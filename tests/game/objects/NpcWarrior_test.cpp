/*
 * Checks a guard post that keeps a road node locked until its barracks can send a relief. An
 * upgrade or repair event from the barracks unlocks the node and takes a resident as the relief;
 * the post then waits in the relieved state until that warrior has a route home, and is gone
 * afterwards. The fixture makes real characters and lets level time follow the frames, because the
 * walk home is part of what is tested. Events are fired straight on the bus, so the barracks
 * itself does not change level.
 */
#include "game/objects/NpcWarrior.h"

#include "engine/ui/PictureHL.h"
#include "game/interface/iHintData.h"
#include "game/objects/Character.h"
#include "game/objects/Hut.h"
#include "game/world/Makers.h"
#include "game/world/PathGraph.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Game::NpcWarrior;

// A barracks of one warrior (its door at node 1, index 0), an empty one and the post.
const char* const kWarriorRules = "[POST]\n[BARRACKS]\nmax_level = 1\nneed_time = 5\nchar_number = 1\n"
                                  "[EMPTY_BARRACKS]\nmax_level = 1\nneed_time = 5\nchar_number = 0\n";
// There are two pairs of messages, each with a hover and a click text: one for a post still
// waiting for its barracks, one for a relief that has no way home.
const char* const kPostIni = "[OBJECT]\ntype = npc_warrior\nname = POST\nstring = post_title\n"
                             "[COMMON]\nclick_area = -20,-40,20,-40,20,0,-20,0\n"
                             "[PICTURE]\npicture = intact\nhl_alpha = 0.5\n"
                             "[MESSAGES]\nbarracks_hover = need_barracks\nbarracks_click = click_barracks\n"
                             "no_way_hover = need_way\nno_way_click = click_way\n";

// The very high base speed keeps the walk home short, so it fits into the frame limit of
// runUntil().
std::string figureIni()
{
    std::string figure = "[COMMON]\nlogic = warrior\nmoving_speed_base = 1000\n[PICTURE_BODY]\n"
                         "[PICTURE_ICON]\n[ANIM_STAND]\npicture = intact\nanim_frame_size = 16,16\n";
    for (const char* suffix : {"_U", "_UR", "_R", "_DR", "_D"})
        figure += std::string("[ANIM_RUN") + suffix + "]\npicture = intact\nanim_frame_size = 16,16\n";
    return figure;
}

// Sets up one post and one barracks per level, and replaces the global maker of residents for as
// long as a test lives.
class WarriorPost : public test::BuildingFixture
{
protected:
    WarriorPost()
    {
        addIniFile("config/game/objects/objects_posts.ini", kWarriorRules);
        resources.addIni("post.ini", kPostIni);
        resources.addIni("figure.ini", figureIni());
        resources.addIni(Game::Character::kEffectsIni, "");
        for (const char* kind : {"BARRACKS", "EMPTY_BARRACKS"})
            resources.addIni(
                std::string(kind) + ".ini",
                std::string("[OBJECT]\ntype = hut\nname = ") + kind +
                    "\n[COMMON]\ncharacter_ini = figure.ini\n[LEVEL_1]\n[LEVEL_1_PIC]\npicture = intact\n");
        // The maker is shared by the whole program, so the previous one is kept and put back in
        // the destructor. Otherwise later tests would get this fixture's characters.
        m_savedMaker = Game::Makers::get().resident;
        // Builds a real character from the house's ini and initialises it before handing it over,
        // since these tests need one that can walk, hide and enter its home.
        Game::Makers::get().resident = [](Game::Hut& home, const RBS::String& ini) -> Game::iCharacter* {
            auto* warrior = new Game::Character(home, ini);
            warrior->init();
            return warrior;
        };
        // One frame moves level time by one frame's length, converted from milliseconds to
        // seconds. With a step of 0 the warriors would not get anywhere.
        levelClock.step = float(kFrameMs) / 1000.0f;
    }
    ~WarriorPost() override
    {
        // The world is closed while this fixture's maker is still in place; the old maker returns
        // once the level is gone.
        closeWorld();
        Game::Makers::get().resident = m_savedMaker;
    }
    // The barracks "Camp" of the kind at node 1 and the post "Guard" on node 4 with the attributes.
    NpcWarrior& openPost(const std::string& attributes, const char* barracks = "BARRACKS")
    {
        // The barracks door is at node 1 and the post locks node 4, so a relief has to cross the
        // nodes between them to get home.
        openLevel(std::string("<hut ini=\"") + barracks +
                  ".ini\" name=\"Camp\" position=\"100,150\" build_nodes=\"1\" door_node=\"1\" current_level=\"1\"/>"
                  "<npc_warrior ini=\"post.ini\" name=\"Guard\" position=\"250,100\" lock_nodes=\"4\" " +
                  attributes + "/>");
        return object<NpcWarrior>("Guard");
    }
    // A null `level` leaves the parameter out of the event entirely, which is not the same as
    // sending an empty or zero level.
    void barracksEvent(eEvent event, const char* level)
    {
        Game::ParamList params;
        if (level)
            params.set("level", level);
        bus->fire(event, "Camp", params);
    }
    Game::Hut& camp() { return object<Game::Hut>("Camp"); }
    // Takes the first resident, so the barracks must have one: do not call this with
    // EMPTY_BARRACKS. The cast to a reference throws if the resident is not a real character.
    Game::Character& resident()
    {
        return dynamic_cast<Game::Character&>(camp().getResidents().front().first->getObject());
    }
    // Index 3 is the node written as 4 in the level text, the one the post locks.
    bool roadOpen() { return !world->getRoadGraph().isLocked(3); }
    // Tests the condition before each frame, so one that already holds runs no frame at all. The
    // last call also counts a condition met by the final frame; since it is asked repeatedly, it
    // must not change anything.
    bool runUntil(const std::function<bool()>& condition, int most = 400)
    {
        for (int i = 0; i < most && !condition(); ++i)
            frame();
        return condition();
    }

private:
    std::function<Game::iCharacter*(Game::Hut&, const RBS::String&)> m_savedMaker;
};

// The level does contain Camp, but the post does not name it, so neither event concerns the post.
TEST_F(WarriorPost, WithoutABarracksTheRoadStaysClosedWhateverHappens)
{
    NpcWarrior& post = openPost("");
    barracksEvent(EVENT_OBJECT_UPGRADED, "1");
    barracksEvent(EVENT_OBJECT_REPAIRED, nullptr);
    frames(5);
    EXPECT_EQ(post.getState(), NpcWarrior::STATE_GUARDING);
    EXPECT_FALSE(roadOpen());
    EXPECT_EQ(post.getWarrior(), nullptr);
}

// The required level is compared with the level in the event, not with the barracks: Camp has a
// single level, yet an upgrade event saying 2 relieves Camp:2. A repair without a level is enough
// for plain Camp but not for Camp:2.
TEST_F(WarriorPost, TheRequiredLevelDecidesWhichBarracksEventsRelieveThePost)
{
    struct sCase
    {
        const char* inflictor;
        eEvent event;
        const char* level;
        bool relieves;
    };
    const sCase cases[] = {
        {"Camp", EVENT_OBJECT_UPGRADED, "1", true},        {"Camp", EVENT_OBJECT_REPAIRED, nullptr, true},
        {"Camp:2", EVENT_OBJECT_UPGRADED, "1", false},     {"Camp:2", EVENT_OBJECT_UPGRADED, "2", true},
        {"Camp:2", EVENT_OBJECT_REPAIRED, nullptr, false},
    };
    for (const sCase& row : cases)
    {
        NpcWarrior& post = openPost(std::string("inflictor=\"") + row.inflictor + "\"");
        barracksEvent(row.event, row.level);
        // Anything but guarding counts as relieved, because an open road takes the post straight
        // through to gone within the same event.
        EXPECT_EQ(post.getState() != NpcWarrior::STATE_GUARDING, row.relieves) << row.inflictor << " " << row.level;
        EXPECT_EQ(roadOpen(), row.relieves) << row.inflictor;
        closeWorld();
    }
}

TEST_F(WarriorPost, ARelievedWarriorWalksHomeAndThePostIsGone)
{
    NpcWarrior& post = openPost("inflictor=\"Camp\"");
    Game::Character& warrior = resident();
    // Fixes the starting point: the relief is at home when the event comes, so its later
    // appearance on the road is the post's doing.
    ASSERT_TRUE(warrior.isInside());
    barracksEvent(EVENT_OBJECT_UPGRADED, "1");
    // The road home is open at once: the relief shows and leaves, the post hides.
    EXPECT_EQ(post.getState(), NpcWarrior::STATE_GONE);
    EXPECT_EQ(post.getWarrior(), nullptr);
    EXPECT_FALSE(post.getPicture()->isVisible());
    EXPECT_TRUE(warrior.isVisible());
    EXPECT_EQ(post.getHintData(), nullptr);
    EXPECT_FALSE(post.hitTest(post.getPosition() + Vector2(0.0f, -10.0f)));
    EXPECT_TRUE(runUntil([&] { return warrior.isInside(); }));
}

// The relief is bound to the post from the moment of the event, but shows itself only when it can
// leave. Until then the post's picture stands in for it.
TEST_F(WarriorPost, ACutOffReliefStandsGuardUntilTheFirstFrameWithARouteHome)
{
    NpcWarrior& post = openPost("inflictor=\"Camp\"");
    Game::Character& warrior = resident();
    Game::PathGraph& roads = world->getRoadGraph();
    // Index 1 lies on the way between the post and the barracks door. It has to be locked before
    // the event, or the relief would leave at once.
    roads.lockNode(1, 0.0f);
    barracksEvent(EVENT_OBJECT_UPGRADED, "1");
    ASSERT_EQ(post.getState(), NpcWarrior::STATE_RELIEVED);
    EXPECT_EQ(post.getWarrior(), &warrior);
    // The post gives up its own lock even though the relief cannot leave yet, so the two
    // conditions are independent.
    EXPECT_TRUE(roadOpen());
    EXPECT_TRUE(post.getPicture()->isVisible());
    EXPECT_FALSE(warrior.isVisible());
    // Being unavailable keeps the waiting warrior from being given other work while the post holds
    // it.
    EXPECT_FALSE(warrior.isAvailable());
    frames(3);
    EXPECT_EQ(post.getState(), NpcWarrior::STATE_RELIEVED);
    // A second event while the relief stands keeps it: no other character is taken.
    barracksEvent(EVENT_OBJECT_UPGRADED, "1");
    EXPECT_EQ(post.getWarrior(), &warrior);
    // The post looks for a route during its frame update, so one frame is run after the unlock
    // before the state is read.
    roads.unlockNode(1, 0.0f);
    frame();
    EXPECT_EQ(post.getState(), NpcWarrior::STATE_GONE);
    EXPECT_TRUE(warrior.isVisible());
    EXPECT_TRUE(runUntil([&] { return warrior.isInside(); }));
}

// The same post answers differently by state: guarding asks for the barracks, relieved asks for a
// way. The second hit point lies 10 below the position, outside an area that ends at the
// position's height.
TEST_F(WarriorPost, ClicksAndHoversSayWhatIsMissing)
{
    NpcWarrior& post = openPost("inflictor=\"Camp\"");
    const Vector2 inside = post.getPosition() + Vector2(0.0f, -10.0f);
    EXPECT_TRUE(post.hitTest(inside));
    EXPECT_FALSE(post.hitTest(post.getPosition() + Vector2(0.0f, 10.0f)));
    EXPECT_EQ(post.getRefusalMessage().toUtf8(), "click_barracks");
    ASSERT_NE(post.getHintData(), nullptr);
    EXPECT_NE(post.getHintData()->getText().toUtf8().find("need_barracks"), std::string::npos);
    // Blocking the way home keeps the post in the relieved state. With a free road it would be
    // gone and have no hint at all.
    world->getRoadGraph().lockNode(1, 0.0f);
    barracksEvent(EVENT_OBJECT_UPGRADED, "1");
    EXPECT_TRUE(post.hitTest(inside));
    EXPECT_EQ(post.getRefusalMessage().toUtf8(), "click_way");
    ASSERT_NE(post.getHintData(), nullptr);
    EXPECT_NE(post.getHintData()->getText().toUtf8().find("need_way"), std::string::npos);
}

// Attributes in the level element win over the post's ini: a click gives c1 instead of
// click_barracks, and the hint carries both the new title and h1.
TEST_F(WarriorPost, TheLevelFileMayRenameTheTitleAndEveryMessage)
{
    NpcWarrior& post = openPost("title=\"gate_guard\" msg_barracks_hover=\"h1\" msg_barracks_click=\"c1\" "
                                "msg_no_way_hover=\"h2\" msg_no_way_click=\"c2\"");
    EXPECT_EQ(post.getTitle().toUtf8(), "gate_guard");
    EXPECT_EQ(post.getRefusalMessage().toUtf8(), "c1");
    const std::string hint = post.getHintData()->getText().toUtf8();
    EXPECT_NE(hint.find("gate_guard"), std::string::npos);
    EXPECT_NE(hint.find("h1"), std::string::npos);
}

// With nobody to send, the road opens all the same and the post skips the waiting state, so a
// level cannot get stuck on an empty barracks. The one warning names both objects.
TEST_F(WarriorPost, ABarracksWithoutCharactersOpensTheRoadWithAWarning)
{
    NpcWarrior& post = openPost("inflictor=\"Camp\"", "EMPTY_BARRACKS");
    barracksEvent(EVENT_OBJECT_UPGRADED, "1");
    EXPECT_EQ(post.getState(), NpcWarrior::STATE_GONE);
    EXPECT_TRUE(roadOpen());
    ASSERT_EQ(logs.warnings("game").size(), 1u);
    EXPECT_NE(logs.warnings("game").front().find("\"Guard\""), std::string::npos);
    EXPECT_NE(logs.warnings("game").front().find("\"Camp\""), std::string::npos);
}

TEST_F(WarriorPost, ThePictureLightsUpWhileHoveredAndBlinksAtTheBlinkAlpha)
{
    NpcWarrior& post = openPost("");
    cPictureHL& picture = *post.getPicture();
    EXPECT_FALSE(picture.highlight);
    // Hovering sets a wish that the picture takes over at the next frame, hence a frame after each
    // change. The alpha of 0.5 is `hl_alpha` from the post's ini.
    post.setHovered(true);
    frame();
    EXPECT_TRUE(picture.highlight);
    EXPECT_FLOAT_EQ(picture.getHighlightAlpha(), 0.5f);
    post.setHovered(false);
    frame();
    EXPECT_FALSE(picture.highlight);
}

// Neither level contains a Camp, so the second case shows that a level which is not a number is
// reported even when the named barracks does not exist.
TEST_F(WarriorPost, BadPlacementsAreLoadErrors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<npc_warrior ini=\"post.ini\" name=\"Guard\" position=\"0,0\"/>", "The lock node list can't be empty."},
        {"<npc_warrior ini=\"post.ini\" name=\"Guard\" position=\"0,0\" lock_nodes=\"4\" inflictor=\"Camp:x\"/>",
         "Bad inflictor level description: 'x'."},
    };
    for (const auto& [placement, message] : cases)
    {
        const std::string error = test::messageOf([&] { openLevel(placement); });
        EXPECT_NE(error.find(message), std::string::npos) << error;
        closeWorld();
    }
}

} // namespace
