/*
 * Tests an object that workers pick up and that gives an artifact or a skill, from its appearance
 * through its work order to the score and the picture flying off. The tests open small levels made
 * from ini texts and step a holder through hidden, available, ordered and taking, back to hidden.
 * Most use fake characters and report their sending and arrival by hand, while one lets a hut with
 * real workers do the whole job. An obstacle named as inflictor switches the holder when it is
 * cleared. Level time moves by the clock step set in the tests, so work advances only in frames
 * run with a step above zero.
 */
#include "game/objects/Holder.h"

#include "engine/ui/PanelFX.h"
#include "engine/ui/PictureFX.h"
#include "game/effects/FxObstacleTake.h"
#include "game/effects/TerrainParent.h"
#include "game/effects/iFxObstacle.h"
#include "game/objects/Character.h"
#include "game/objects/Obstacle.h"
#include "game/world/Makers.h"
#include "game/world/PathGraph.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Game::Holder;

// A crystal two workers take in 2 s, a skill one worker takes in 1 s, a skill taken by nobody at
// once, and kinds that give nothing (or every skill, which is no skill to carry).
const char* const kHolderRules = "[CRYSTAL]\nneed_time = 2\nneed_worker = 2\ngives_artifact = crystal\n"
                                 "[WORK_SKILL]\nneed_time = 1\nneed_worker = 1\ngives_skill = work\n"
                                 "[FREE_SKILL]\ngives_skill = run\n"
                                 "[NO_ARTIFACT]\nneed_worker = 1\n"
                                 "[ALL_SKILLS]\nneed_worker = 1\ngives_skill = all\n"
                                 "[UNKNOWN_ARTIFACT]\ngives_artifact = ruby\n"
                                 "[BOULDER]\nneed_time = 1\nneed_worker = 1\n";
// The take flight waits long enough for a second take to find it running.
const char* const kEffects = "[TAKE]\neffect_type = take\nfly_delay = 30\nfly_speed = 1000\n";

// The extra text goes last, after the [COMMON] keys, so it has to open a section of its own;
// otherwise its keys would fall into [COMMON]. The type chooses between artifact and skill, and
// the kind names the rules section that says what is given and how many workers it takes.
std::string holderIni(const std::string& type, const std::string& kind, const std::string& more = "")
{
    return "[OBJECT]\ntype = " + type + "\nname = " + kind + "\nstring = " + kind +
           "\nicon = icon_taken\n[COMMON]\nclick_area = -20,-20,20,-20,20,20,-20,20\nwork_animation = pick\n" + more;
}

// Kept apart from the common text so that an ini can be made without it: bare.ini has no picture
// that could fly.
const char* const kPicture = "[PICTURE_1]\npicture = intact\n";

// Sets up the rules, ini files and icon shared by the holder tests. Its helpers open a level with
// one holder and a boulder, clear and restore that boulder, and play the workers' part in an
// order. Tests that need another layout join the element strings themselves and call openLevel.
class HolderTest : public test::BuildingFixture
{
protected:
    HolderTest()
    {
        addIniFile("config/game/objects/objects_test.ini", kHolderRules);
        resources.addIni(Game::Obstacle::kEffectsIni, kEffects);
        resources.addIni("crystal.ini", holderIni("artifact", "CRYSTAL", kPicture));
        resources.addIni("skill.ini", holderIni("skill", "WORK_SKILL", kPicture));
        resources.addIni("free.ini", holderIni("skill", "FREE_SKILL", kPicture));
        resources.addIni("bare.ini", holderIni("skill", "FREE_SKILL"));
        resources.addIni("boulder.ini", "[OBJECT]\ntype = obstacle\nname = BOULDER\n[COMMON]\n"
                                        "click_area = -20,-20,20,-20,20,20,-20,20\n"
                                        "[PICTURE_STAND_1]\npicture = intact\n");
        resources.addTexture("icon_taken", 8, 8);
    }
    // A holder of the ini at 200,200 taking nodes 2 and 3, locking node 4.
    static std::string element(const std::string& ini, const std::string& name, const std::string& attributes = "")
    {
        // The two take nodes are enough for the crystal's two workers, one node for each. The lock
        // is on node id 4, which is index 3 in the road graph.
        return "<holder ini=\"" + ini + "\" name=\"" + name +
               "\" position=\"200,200\" take_nodes=\"2,3\" lock_nodes=\"4\" " + attributes + "/>";
    }
    static std::string boulder()
    {
        return "<obstacle ini=\"boulder.ini\" name=\"Boulder\" position=\"0,0\" work_nodes=\"5\"/>";
    }
    // The boulder is in the level whether or not the attributes name it as inflictor. Without an
    // inflictor the holder is available from the start.
    Holder& open(const std::string& ini, const std::string& attributes = "")
    {
        openLevel(boulder() + element(ini, "Holder", attributes));
        return object<Holder>("Holder");
    }
    // The command clears the boulder without a worker and without a frame passing, so tests read
    // the holder's new state right after it.
    void clearBoulder() { object<Game::Obstacle>("Boulder").executeCommand(SCRIPT_ACTION_CLEAR, {}); }
    void restoreBoulder() { object<Game::Obstacle>("Boulder").executeCommand(SCRIPT_ACTION_RESTORE, {}); }
    test::FakeCharacter& figure(const char* name)
    {
        // The figure is initialised before it joins the world, and the caller passes it to the
        // holder by reference.
        auto* figure = new test::FakeCharacter(name, CHARACTER_WORKER, 0);
        figure->init();
        world->addObject(figure);
        return *figure;
    }
    // The ordered holder's needed workers arrive and work until it is taken.
    void takeByWork(Holder& holder)
    {
        holder.orderWork();
        // ASSERT_EQ needs a function returning void, and on failure it leaves just this helper;
        // the calling test goes on.
        ASSERT_EQ(holder.getState(), Holder::STATE_ORDERED);
        // Read before the first worker is sent, because each sending lowers the count in the
        // order: the crystal's goes from 2 to 1 after one.
        const uint32_t needed = holder.getOrder().characters[CHARACTER_WORKER];
        std::vector<test::FakeCharacter*> figures;
        for (uint32_t i = 0; i < needed; ++i)
            figures.push_back(&figure(i == 0 ? "First" : "Second"));
        // All workers are sent before the first arrives, and the taking starts once the last of
        // them is there.
        for (test::FakeCharacter* worker : figures)
            holder.characterSent(1, *worker);
        for (test::FakeCharacter* worker : figures)
            holder.characterArrived(1, *worker);
        EXPECT_EQ(holder.getState(), Holder::STATE_TAKING);
        // Three frames of one second cover the crystal's 2 s of work. The step then returns to 0,
        // so that frames run later in a test do not use up the delay of the take flight.
        levelClock.step = 1.0f;
        frames(3);
        levelClock.step = 0.0f;
    }
    // Looks at the first picture alone and needs a holder that has one, so it must not be used
    // with bare.ini.
    static bool picturesShown(const Holder& holder) { return holder.getPictures()->getPictures().front()->isVisible(); }
    // The take flights under the terrain not yet deleted.
    static long flights()
    {
        // A closed control may still be in the terrain's list while it waits for deletion, so
        // closed flights are left out of the count.
        const std::vector<UI::cControl*>& children = Game::terrainParent()->getChildren();
        return std::count_if(children.begin(), children.end(), [](const UI::cControl* child) {
            return dynamic_cast<const Game::FxObstacleTake*>(child) && !child->isClosed();
        });
    }
};

// A hut of two real workers (walking 1000 units a second) at node 1: the world hands the take
// order out, the workers take the holder and the first carries it home.
class HolderWork : public HolderTest
{
protected:
    HolderWork()
    {
        // The figure's ini needs an animation for each way of moving and each direction: three
        // kinds by five suffixes give 15 sections next to the standing one.
        std::string figure = "[COMMON]\nlogic = worker\nmoving_speed_base = 1000\n[PICTURE_BODY]\n[PICTURE_ICON]\n"
                             "[ANIM_STAND]\npicture = intact\nanim_frame_size = 16,16\n";
        for (const char* section : {"ANIM_RUN", "ANIM_CARRY", "ANIM_PICK"})
            for (const char* suffix : {"_U", "_UR", "_R", "_DR", "_D"})
                figure += std::string("[") + section + suffix + "]\npicture = intact\nanim_frame_size = 16,16\n";
        resources.addIni("figure.ini", figure);
        resources.addIni(Game::Character::kEffectsIni, "");
        addIniFile("config/game/objects/objects_homes.ini",
                   "[HOUSE]\nmax_level = 1\nneed_time = 5\nchar_number = 2\nleave_interval = 0.1\n");
        resources.addIni("house.ini", "[OBJECT]\ntype = hut\nname = HOUSE\n[COMMON]\ncharacter_ini = figure.ini\n"
                                      "[LEVEL_1]\n[LEVEL_1_PIC]\npicture = intact\n");
        // The maker table is shared by the whole program, so the old maker is kept and put back in
        // the destructor; otherwise later tests would get real characters from their huts.
        m_savedMaker = Game::Makers::get().resident;
        Game::Makers::get().resident = [](Game::Hut& home, const RBS::String& ini) -> Game::iCharacter* {
            auto* worker = new Game::Character(home, ini);
            worker->init();
            return worker;
        };
        // Level time runs at the pace of the frames here, since real workers have to walk, work
        // and carry.
        levelClock.step = float(kFrameMs) / 1000.0f;
    }
    ~HolderWork() override
    {
        // The world is closed while the replaced maker is still in place, and the old one returns
        // after that.
        closeWorld();
        Game::Makers::get().resident = m_savedMaker;
    }
    // The condition is tested before each frame and once more for the result, so it must have no
    // side effects. The frame limit turns a wait that would not end into a failed test.
    bool runUntil(const std::function<bool()>& condition, int most = 600)
    {
        for (int i = 0; i < most && !condition(); ++i)
            frame();
        return condition();
    }

private:
    std::function<Game::iCharacter*(Game::Hut&, const RBS::String&)> m_savedMaker;
};

// Runs the full path with nothing reported by hand: the world gives the queued order to the hut's
// workers, who walk, take the crystal and return.
TEST_F(HolderWork, TwoWorkersTakeTheCrystalAndTheFirstCarriesItHome)
{
    openLevel("<hut ini=\"house.ini\" name=\"Home\" position=\"100,150\" build_nodes=\"1\" door_node=\"1\" "
              "current_level=\"1\"/>" +
              element("crystal.ini", "Crystal"));
    Holder& crystal = object<Holder>("Crystal");
    // Recording has to start before the work, or the event could be missed. It is fired under the
    // hut's name, not the crystal's.
    record(EVENT_ARTIFACT_COLLECTED, "Home", "bus", {"artifact"});
    world->queueWork(&crystal);
    ASSERT_TRUE(runUntil([&] { return crystal.getState() == Holder::STATE_HIDDEN; }));
    // The score is given when the crystal is taken, while the collected event comes later, when it
    // has been carried home. That is why the two are awaited one after the other.
    EXPECT_EQ(gameLevel.scoredAt.size(), 1u);
    ASSERT_TRUE(runUntil([&] { return !journal.empty(); }));
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:artifact_collected:Home artifact=crystal"}));
}

// While hidden the artifact has no hint, no hit area, no lock and no work; clearing the boulder
// switches all of these on at once.
TEST_F(HolderTest, AnArtifactBehindAnObstacleWaitsHiddenUntilItIsClearedThenFadesInAndLocks)
{
    Holder& crystal = open("crystal.ini", "inflictor=\"Boulder\"");
    EXPECT_EQ(crystal.getType(), OBJECT_TYPE_ARTIFACT);
    EXPECT_EQ(crystal.getState(), Holder::STATE_HIDDEN);
    EXPECT_FALSE(crystal.hitTest(Vector2(200, 200)));
    EXPECT_EQ(crystal.getHintData(), nullptr);
    EXPECT_EQ(crystal.getWorkState(), Game::WORK_STATE_IDLE);
    EXPECT_FALSE(crystal.areNodesLocked());
    EXPECT_FALSE(picturesShown(crystal)) << "hidden from the start, without a fade";
    clearBoulder();
    EXPECT_EQ(crystal.getState(), Holder::STATE_AVAILABLE);
    EXPECT_TRUE(crystal.hitTest(Vector2(200, 200)));
    EXPECT_FALSE(crystal.hitTest(Vector2(230, 200)));
    ASSERT_NE(crystal.getHintData(), nullptr);
    EXPECT_EQ(crystal.getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_TRUE(crystal.areNodesLocked());
    EXPECT_TRUE(picturesShown(crystal));
    // The cast to a reference throws if the holder was not made as an artifact, which fails the
    // test.
    EXPECT_EQ(dynamic_cast<Game::Artifact&>(crystal).getArtifactId(), ARTIFACT_CRYSTAL);
    // Its order: two workers for 2 s, what it weighs on the locked node, nothing to pay.
    EXPECT_EQ(crystal.getOrder().characters, (Game::CharacterList{2, 0, 0}));
    EXPECT_EQ(crystal.getOrder().animation, "pick");
    EXPECT_EQ(crystal.getOrder().kind, Holder::kOrderTake);
    EXPECT_EQ(crystal.getOrder().cost, (Game::ResourceList{}));
    // Index 3 is node id 4, the one in lock_nodes. Unlike a plain closure the lock has a weight
    // here.
    EXPECT_EQ(world->getRoadGraph().getNodes()[3].lockWeight, 4.0f);
}

// Only the clearing toggles, not the restoring. With visible 0 the holder goes from hidden to
// available at the first clearing, stays so when the boulder returns, and is hidden again at the
// second.
TEST_F(HolderTest, ASkillHolderStartsAsVisibleSaysAndEachClearingToggles)
{
    struct sCase
    {
        const char* visible;
        int first;
        int afterClear;
    };
    // The empty string stands for an attribute left out altogether, which has the same effect as
    // 1.
    const sCase cases[] = {
        {"0", Holder::STATE_HIDDEN, Holder::STATE_AVAILABLE},
        {"1", Holder::STATE_AVAILABLE, Holder::STATE_HIDDEN},
        {"", Holder::STATE_AVAILABLE, Holder::STATE_HIDDEN},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.visible);
        const std::string visible = *c.visible ? std::string("visible=\"") + c.visible + "\" " : "";
        Holder& skill = open("skill.ini", visible + "inflictor=\"Boulder\"");
        EXPECT_EQ(skill.getType(), OBJECT_TYPE_SKILL);
        EXPECT_EQ(skill.getState(), c.first);
        clearBoulder();
        EXPECT_EQ(skill.getState(), c.afterClear);
        // Lock, work state and hit test are all expected to follow from the state, so a single
        // flag serves for the three checks.
        const bool available = c.afterClear == Holder::STATE_AVAILABLE;
        EXPECT_EQ(skill.areNodesLocked(), available);
        EXPECT_EQ(skill.getWorkState(), available ? Game::WORK_STATE_PREPARED : Game::WORK_STATE_IDLE);
        EXPECT_EQ(skill.hitTest(Vector2(200, 200)), available);
        // The obstacle back and cleared again: the other way.
        restoreBoulder();
        clearBoulder();
        EXPECT_EQ(skill.getState(), c.first);
        closeWorld();
    }
}

// Sending one of two workers leaves one in the order. Cancelling must bring back the full count of
// 2 and both take nodes, or the next attempt would start a worker short.
TEST_F(HolderTest, ACancelledTakeIsAvailableAgainWithItsWorkersCountedAgain)
{
    Holder& crystal = open("crystal.ini");
    crystal.orderWork();
    crystal.characterSent(1, figure("First"));
    EXPECT_EQ(crystal.getOrder().characters, (Game::CharacterList{1, 0, 0}));
    crystal.cancelWork();
    EXPECT_EQ(crystal.getState(), Holder::STATE_AVAILABLE);
    EXPECT_EQ(crystal.getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_EQ(crystal.getOrder().characters, (Game::CharacterList{2, 0, 0}));
    EXPECT_EQ(crystal.getOrder().workNodes.size(), 2u);
    EXPECT_TRUE(crystal.areNodesLocked());
}

// The skill needs one worker, and the walker is already on its way when the second clearing comes.
// If the old order were not cancelled, the walker would still be counted as coming to the new one.
TEST_F(HolderTest, AnInflictorClearingOverAnOrderedSkillCancelsThatOrderBeforeTheFreshOne)
{
    Holder& skill = open("skill.ini", "visible=\"0\" inflictor=\"Boulder\"");
    clearBoulder();
    skill.orderWork();
    test::FakeCharacter& walker = figure("First");
    skill.characterSent(1, walker);
    restoreBoulder();
    clearBoulder();
    EXPECT_EQ(skill.getState(), Holder::STATE_AVAILABLE);
    EXPECT_EQ(skill.getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_EQ(skill.getOrder().characters, (Game::CharacterList{1, 0, 0}));
    EXPECT_EQ(skill.getComingCharacters(), (Game::CharacterList{}));
}

// The crystal stands at 200,200 and the score appears at 200,160, that is 40 less in y. Its own
// pictures are hidden as soon as the flight has taken over.
TEST_F(HolderTest, ATakenHolderScoresOnceAtTheBarAndItsPictureFliesToTheFirstWorker)
{
    Holder& crystal = open("crystal.ini", "inflictor=\"Boulder\"");
    clearBoulder();
    takeByWork(crystal);
    EXPECT_EQ(crystal.getState(), Holder::STATE_HIDDEN);
    EXPECT_FALSE(crystal.areNodesLocked());
    EXPECT_EQ(crystal.getWorkState(), Game::WORK_STATE_IDLE);
    EXPECT_FALSE(crystal.hitTest(Vector2(200, 200)));
    EXPECT_EQ(gameLevel.scoredAt, (std::vector<std::string>{"100 at 200,160"}));
    ASSERT_NE(crystal.getTakeEffect(), nullptr);
    EXPECT_FALSE(picturesShown(crystal));
    // Further frames must not score again, and the flight is still there because its delay has not
    // run out.
    frames(5);
    EXPECT_EQ(gameLevel.scoredAt.size(), 1u);
    EXPECT_EQ(flights(), 1);
    // A second take while the first flight runs replaces it.
    restoreBoulder();
    clearBoulder();
    takeByWork(crystal);
    ASSERT_NE(crystal.getTakeEffect(), nullptr);
    EXPECT_EQ(flights(), 1) << "the first flight is deleted";
    EXPECT_EQ(gameLevel.scoredAt.size(), 2u);
}

// The crystal has an entry worth 40, while the skill's kind has none and falls back to 100.
TEST_F(HolderTest, TheScoreComesFromTheScoringFileWhenItHasTheKind)
{
    scoring("CRYSTAL = 40\n");
    gameLevel.scorings["OBJECTS/CRYSTAL"] = 40;
    EXPECT_EQ(open("crystal.ini").getScore(), 40u);
    closeWorld();
    EXPECT_EQ(open("skill.ini").getScore(), 100u);
}

TEST_F(HolderTest, WithNoCharacterOrNoPictureNothingFliesAndThePicturesHide)
{
    // The first ini has a picture but needs no worker, so there is nobody to fly to; the second
    // has a worker but no picture to send.
    for (const char* ini : {"free.ini", "bare.ini"})
    {
        SCOPED_TRACE(ini);
        Holder& skill = open(ini);
        if (std::string(ini) == "bare.ini")
        {
            // Without a picture a worker takes it all the same.
            skill.orderWork();
            // The worker is reported as arrived without having been sent, which the holder
            // accepts.
            skill.characterArrived(1, figure("First"));
        }
        else
            skill.orderWork(); // needs nobody: taken at once
        levelClock.step = 1.0f;
        // Two seconds are more than these kinds need, as their rules give no need_time.
        frames(2);
        levelClock.step = 0.0f;
        EXPECT_EQ(skill.getState(), Holder::STATE_HIDDEN);
        EXPECT_EQ(skill.getTakeEffect(), nullptr);
        for (const cPictureFX* picture : skill.getPictures()->getPictures())
            EXPECT_FALSE(picture->isVisible());
        closeWorld();
    }
}

// The holder listens to the boulder's clearing under the boulder's name, and that listener has to
// go when the holder is deleted.
TEST_F(HolderTest, ARemovedHolderHearsNoMoreClearingsAndTakesItsFlightWithIt)
{
    Holder& crystal = open("crystal.ini", "inflictor=\"Boulder\"");
    EXPECT_EQ(bus->getListenerCount(EVENT_OBJECT_CLEARED, "Boulder"), 1u);
    clearBoulder();
    takeByWork(crystal);
    ASSERT_EQ(flights(), 1);
    // The holder leaves the world first and is deleted after that, so the world does not keep a
    // deleted object. The reference must not be used from here on.
    world->removeObject(&crystal);
    UI::deleteControl(&crystal);
    EXPECT_EQ(flights(), 0);
    EXPECT_EQ(bus->getListenerCount(EVENT_OBJECT_CLEARED, "Boulder"), 0u);
    // The frames and the new clearing have no expectation of their own: they must simply run
    // without reaching the deleted holder.
    frames(2);
    restoreBoulder();
    clearBoulder();
}

TEST_F(HolderTest, LoadErrorsSayWhatIsWrong)
{
    // These kinds fail in the gift they name: none at all, an artifact that is not known, and all
    // skills, which counts as no skill because a worker carries a single one.
    resources.addIni("none.ini", holderIni("artifact", "NO_ARTIFACT", kPicture));
    resources.addIni("ruby.ini", holderIni("artifact", "UNKNOWN_ARTIFACT", kPicture));
    resources.addIni("all.ini", holderIni("skill", "ALL_SKILLS", kPicture));
    // The crystal needs two workers, so a single take node is refused: each worker needs a place
    // to stand. The texts leave out the words "The object ", which are added in the comparison.
    const std::pair<std::string, std::string> cases[] = {
        {element("none.ini", "Holder"),
         "\"Holder\" has thrown an error:\nArtifact is not specified in section NO_ARTIFACT."},
        {element("ruby.ini", "Holder"),
         "\"Holder\" has thrown an error:\nArtifact is not specified in section UNKNOWN_ARTIFACT."},
        {element("all.ini", "Holder"),
         "\"Holder\" has thrown an error:\nSkill is not specified in section ALL_SKILLS."},
        {"<holder ini=\"crystal.ini\" name=\"Holder\" position=\"0,0\"/>",
         "\"Holder\" has thrown an error:\nThe take node list can't be empty."},
        {"<holder ini=\"crystal.ini\" name=\"Holder\" position=\"0,0\" take_nodes=\"2\"/>",
         "\"Holder\" has thrown an error:\nThe object has 1 of take nodes, but 2 characters are required for this "
         "task."},
        {element("crystal.ini", "Holder", "inflictor=\"Nobody\""),
         "\"Holder\" has thrown an error:\nCan't find an inflictor 'Nobody'."},
    };
    for (const auto& [text, error] : cases)
    {
        // Uses openLevel directly because some cases need a holder without the usual nodes. The
        // level is closed after a failed load too, before the next one is opened.
        EXPECT_EQ(test::messageOf([&] { openLevel(text); }), "The object " + error);
        closeWorld();
    }
}

} // namespace
