/*
 * Drives Game::NpcWizard through waiting, ordered, talking, conjuring and gone, in small levels
 * built from ini texts held in memory. An order takes the cost, arrivals at both talk nodes start
 * the talk, and the end of the talk starts the conjuring. Two clocks are at work: the talk is run
 * out by level time, set through levelClock.step, while the conjuring advances with the game time
 * of the frames. Results are read from the fixture's recorders: the journal for bus events,
 * gameLevel for goals, scores and scripts, and storage for resources. A test that opens a second
 * level closes the first one before.
 */
#include "game/objects/NpcWizard.h"

#include "engine/ui/PictureFX.h"
#include "game/effects/FxWizardConjure.h"
#include "game/effects/TerrainParent.h"
#include "game/interface/iHintData.h"
#include "game/objects/AnimationPlayer.h"
#include "game/objects/Obstacle.h"
#include "game/world/PathGraph.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using Game::NpcWizard;

// A wizard two workers talk to for 3 s who conjures for 4 s; a tree he may conjure away.
const char* const kWizardRules = "[WIZARD]\nneed_worker = 2\nneed_time = 3\nconjure_time = 4\n"
                                 "[TREE]\nneed_time = 5\nneed_worker = 1\n";
const char* const kTreeIni = "[OBJECT]\ntype = obstacle\nname = TREE\n[COMMON]\n"
                             "click_area = -20,-20,20,-20,20,20,-20,20\n";

// The lines of [MESSAGES] come from the caller, so that a test can leave out the hover text and
// see what the hint does without it. That section has to stay the last one of the literal, because
// the passed lines are appended straight after its header.
std::string wizardIni(const std::string& messages)
{
    std::string ini = "[OBJECT]\ntype = npc_wizard\nname = WIZARD\nstring = wizard_title\n"
                      "[COMMON]\nclick_area = -20,-40,20,-40,20,0,-20,0\nwork_animation = listen\n"
                      "[PICTURE]\npicture = intact\n"
                      "[ANIM_STAND]\npicture = intact\nanim_frame_size = 16,16\n"
                      "[MESSAGES]\n" +
                      messages;
    // Talking and conjuring get a section for five directions each, ten in all, from up over right
    // to down. No section covers a direction to the left, yet the turning test expects direction
    // index 7, up and left, to play "talk" as well.
    for (const char* animation : {"TALK", "CONJURE"})
        for (const char* suffix : {"_U", "_UR", "_R", "_DR", "_D"})
            ini += std::string("[ANIM_") + animation + suffix + "]\npicture = intact\nanim_frame_size = 16,16\n";
    return ini;
}

// Holds the ini files of one wizard and one tree plus the steps that bring him to a given state.
// Tests change the level through the attributes they pass to open(), or by adding a rules file
// again under the same path before the level is opened.
class NpcWizardTest : public test::BuildingFixture
{
protected:
    NpcWizardTest()
    {
        // Rules are read when a level opens, so this default may still be replaced in a test body,
        // as the conjure time tests do.
        addIniFile("config/game/objects/objects_npc.ini", kWizardRules);
        resources.addIni("wizard.ini", wizardIni("hover = wizard_hover\nclick = wizard_click\n"));
        resources.addIni("tree.ini", kTreeIni);
        resources.addIni(Game::Obstacle::kEffectsIni,
                         "[WIZARD_PARTICLES]\nmax_particles = 16\nlifetime = 0.5,1\nemit_density = 40\n"
                         "curve_file = objects.curve\ncurve_scale = dust.scale\ncurve_alpha = dust.alpha\n");
        // The goal has to be known before the wizard loads, as an unknown goal name is a load
        // error. It begins as true so that the first test can see the wizard himself switch it
        // off.
        gameLevel.goalsActive = {{"Spell", true}};
    }
    // The wizard "Merlin" at 200,200 talked to at nodes 2 and 3, with the further attributes.
    static std::string wizard(const std::string& attributes, const char* ini = "wizard.ini")
    {
        // The ids in work_nodes count from 1, while arriveAt() takes indices from 0: the nodes
        // "2,3" are reached as 1 and 2.
        return std::string("<npc_wizard ini=\"") + ini + "\" name=\"Merlin\" position=\"200,200\" work_nodes=\"2,3\" " +
               attributes + "/>";
    }
    static std::string tree()
    {
        return "<obstacle ini=\"tree.ini\" name=\"Rock\" position=\"400,200\" wizard=\"Merlin\"/>";
    }
    NpcWizard& open(const std::string& attributes, const std::string& more = "")
    {
        // The stock of 20 food and 20 stone covers the cost "5,0,3,0" that several tests set, so
        // an order isn't turned down for want of resources.
        openLevel(wizard(attributes) + more, "start_food=\"20\" start_stone=\"20\"");
        return object<NpcWizard>("Merlin");
    }
    // One worker arrives at the node index.
    void arriveAt(NpcWizard& wizard, int node)
    {
        // The running number gives each figure a name of its own, also when one test sends workers
        // for several orders. The figure is handed to the world, and this method doesn't delete
        // it.
        auto* figure = new test::FakeCharacter("Figure" + std::to_string(++m_figures), CHARACTER_WORKER, 0);
        figure->init();
        world->addObject(figure);
        // An arrival is announced as sent first, the order of a real walk. The talk starts with
        // the second arrival, since the rules ask for two workers.
        wizard.characterSent(node, *figure);
        wizard.characterArrived(node, *figure);
    }
    // Ordered, talked to and the talk's 3 s of level time run out: conjuring starts.
    void talkDone(NpcWizard& wizard)
    {
        wizard.orderWork();
        arriveAt(wizard, 1);
        arriveAt(wizard, 2);
        // Three frames of 1 s each use up need_time = 3. The step goes back to 0 afterwards, so
        // that level time stands still and the later calls of seconds() move the conjuring by game
        // time alone.
        levelClock.step = 1.0f;
        frames(3);
        levelClock.step = 0.0f;
    }
    std::vector<Game::FxWizardConjure*> conjureEffects()
    {
        std::vector<Game::FxWizardConjure*> found;
        // The effects are direct children of the terrain parent, next to other controls, so the
        // type is what tells them apart.
        for (UI::cControl* child : Game::terrainParent()->getChildren())
            if (auto* effect = dynamic_cast<Game::FxWizardConjure*>(child))
                found.push_back(effect);
        return found;
    }
    // Game time in frames of 0.1 s (the longest step the clock gives).
    void seconds(float amount)
    {
        // Rounding keeps the frame count right when the product falls just below a whole number:
        // 1.9 has no exact float, and cutting off the fraction could give 18 frames in place of
        // 19.
        for (long i = 0; i < std::lround(amount * 10.0f); ++i)
            frame(100);
    }

private:
    int m_figures = 0;
};

TEST_F(NpcWizardTest, TheTalkConjuresHalfWayThroughFiresOnceAndHeVanishesAtTheEndWithHisGoal)
{
    // The tree has to be in the level, as it is both the target of the effect and the obstacle to
    // be cleared. The second name, "Other", has no object here and doesn't hinder the load.
    NpcWizard& merlin = open("targets=\"Rock, Other\" goal=\"Spell\" resources=\"5,0,3,0\"", tree());
    Game::Obstacle& rock = object<Game::Obstacle>("Rock");
    record(EVENT_WIZARD_CONJURED, "Merlin", "bus");
    EXPECT_FALSE(gameLevel.goalsActive.at("Spell")) << "inactive from the start";
    EXPECT_EQ(merlin.getWorkState(), Game::WORK_STATE_PREPARED);

    talkDone(merlin);
    ASSERT_EQ(merlin.getState(), NpcWizard::STATE_CONJURING);
    EXPECT_EQ(gameLevel.scoredAt, (std::vector<std::string>{"8 at 200,160"})) << "5 + 3 without a scoring entry";
    ASSERT_EQ(conjureEffects().size(), 1u);
    EXPECT_EQ(conjureEffects().front()->getTail(), Vector2(200, 200));
    EXPECT_EQ(merlin.getAnimationPlayer().getAnimationName(), "conjure");

    // The checks stand 0.1 s to either side of each deadline. The conjuring time runs 1.9, 2.1,
    // 3.9 and 4.1 s, around the event at 2 s and the vanishing at 4 s, so a rounding error of one
    // frame time can't flip a result.
    seconds(1.9f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(rock.getState(), Game::Obstacle::STATE_STANDING);
    seconds(0.2f);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:wizard_conjured:Merlin"})) << "2 s: half of 4";
    EXPECT_EQ(rock.getState(), Game::Obstacle::STATE_CLEARED);
    EXPECT_EQ(merlin.getState(), NpcWizard::STATE_CONJURING);
    EXPECT_FALSE(gameLevel.goalsActive.at("Spell")) << "not at 2 s";
    seconds(1.8f);
    EXPECT_EQ(merlin.getState(), NpcWizard::STATE_CONJURING);
    seconds(0.2f);
    EXPECT_EQ(merlin.getState(), NpcWizard::STATE_GONE);
    EXPECT_TRUE(gameLevel.goalsActive.at("Spell")) << "active at 4 s";
    EXPECT_FALSE(merlin.getPicture()->isVisible()) << "faded out";

    seconds(5.0f);
    EXPECT_EQ(journal.size(), 1u) << "conjures once";
    EXPECT_EQ(rock.getState(), Game::Obstacle::STATE_CLEARED);
    // Gone is final: a cancel neither brings him back nor offers the talk again.
    merlin.cancelWork();
    merlin.orderWork();
    EXPECT_EQ(merlin.getState(), NpcWizard::STATE_GONE);
    EXPECT_NE(merlin.getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_FALSE(merlin.getPicture()->isVisible());
}

TEST_F(NpcWizardTest, TheConjuredScriptRunsWithTheEvent)
{
    // The element is spelled out because wizard() closes its tag at once and leaves no room for a
    // script child.
    openLevel("<npc_wizard ini=\"wizard.ini\" name=\"Merlin\" position=\"200,200\" work_nodes=\"2,3\" "
              "targets=\"Rock\"><script event=\"conjured\">show Other</script></npc_wizard>");
    NpcWizard& merlin = object<NpcWizard>("Merlin");
    talkDone(merlin);
    seconds(1.9f);
    EXPECT_TRUE(gameLevel.scripts.empty());
    seconds(0.2f);
    EXPECT_EQ(gameLevel.scripts, (std::vector<std::string>{"show Other"}));
}

TEST_F(NpcWizardTest, OnlyAWaitingWizardIsClickableAndShowsAHint)
{
    NpcWizard& merlin = open("targets=\"Rock\" resources=\"5,0,3,0\"", tree());
    // The click area spans y from -40 to 0 around his position: 10 above his feet is inside, 10
    // below is outside.
    const Vector2 inside = merlin.getPosition() + Vector2(0.0f, -10.0f);
    EXPECT_TRUE(merlin.hitTest(inside));
    EXPECT_FALSE(merlin.hitTest(merlin.getPosition() + Vector2(0.0f, 10.0f)));
    EXPECT_NE(merlin.getHintData(), nullptr);
    EXPECT_EQ(merlin.getRefusalMessage().toUtf8(), "wizard_click");

    merlin.orderWork();
    ASSERT_EQ(merlin.getState(), NpcWizard::STATE_ORDERED);
    // The cost is taken at the order, before any worker arrives: 20 - 5 food and 20 - 3 stone.
    EXPECT_EQ(storage->getAmount(RESOURCE_FOOD), 15u);
    EXPECT_EQ(storage->getAmount(RESOURCE_STONE), 17u);
    // The hit test and the hint are asked together in each later state, since a wizard who can't
    // be clicked must not offer a hint either.
    const auto refusesAll = [&](const char* when) {
        EXPECT_FALSE(merlin.hitTest(inside)) << when;
        EXPECT_EQ(merlin.getHintData(), nullptr) << when;
    };
    refusesAll("ordered");
    arriveAt(merlin, 1);
    arriveAt(merlin, 2);
    ASSERT_EQ(merlin.getState(), NpcWizard::STATE_TALKING);
    EXPECT_EQ(merlin.getAnimationPlayer().getAnimationName(), "talk");
    refusesAll("talking");
    levelClock.step = 1.0f;
    frames(3);
    levelClock.step = 0.0f;
    ASSERT_EQ(merlin.getState(), NpcWizard::STATE_CONJURING);
    refusesAll("conjuring");
    seconds(4.1f);
    ASSERT_EQ(merlin.getState(), NpcWizard::STATE_GONE);
    refusesAll("gone");
}

TEST_F(NpcWizardTest, ACancelledTalkRefundsAndWaitsAgain)
{
    NpcWizard& merlin = open("targets=\"Rock\" resources=\"5,0,3,0\"", tree());
    merlin.orderWork();
    arriveAt(merlin, 1);
    // One of the two workers is already there, so the cancel comes in the middle of gathering. It
    // has to give back the whole cost and not a share, and leave him ready for a new order.
    merlin.cancelWork();
    EXPECT_EQ(merlin.getState(), NpcWizard::STATE_WAITING);
    EXPECT_EQ(merlin.getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_EQ(storage->getAmount(RESOURCE_FOOD), 20u);
    EXPECT_EQ(storage->getAmount(RESOURCE_STONE), 20u);
    EXPECT_NE(merlin.getHintData(), nullptr);
    EXPECT_EQ(merlin.getAnimationPlayer().getAnimationName(), "stand");
}

TEST_F(NpcWizardTest, TheHintHasTheTitleTheHoverLineAndWhatTheTalkNeeds)
{
    // The placement's own title and messages win over those of the ini file, which would give
    // wizard_title, wizard_hover and wizard_click.
    NpcWizard& merlin = open("targets=\"Rock\" title=\"sage\" msg_hover=\"sage_hover\" msg_click=\"sage_click\"");
    std::string hint = merlin.getHintData()->getText().toUtf8();
    EXPECT_NE(hint.find("sage"), std::string::npos) << hint;
    EXPECT_NE(hint.find("sage_hover"), std::string::npos) << hint;
    EXPECT_NE(hint.find("hint_need"), std::string::npos) << hint;
    EXPECT_EQ(merlin.getRefusalMessage().toUtf8(), "sage_click");
    closeWorld();

    // No hover text anywhere: the title and the need line only.
    resources.addIni("plain.ini", wizardIni("click = wizard_click\n"));
    openLevel(wizard("targets=\"Rock\"", "plain.ini"));
    hint = object<NpcWizard>("Merlin").getHintData()->getText().toUtf8();
    EXPECT_NE(hint.find("wizard_title"), std::string::npos) << hint;
    EXPECT_NE(hint.find("hint_need"), std::string::npos) << hint;
    EXPECT_EQ(hint.find("wizard_hover"), std::string::npos) << hint;
}

TEST_F(NpcWizardTest, HeTurnsToEachArrivingCharactersNode)
{
    // Node 2 (index 1) lies up and left of him, node 3 (index 2) straight up; he stands facing
    // the last one to arrive, which starts the talk.
    const std::pair<std::vector<int>, size_t> cases[] = {{{2, 1}, 7u}, {{1, 2}, 0u}};
    // One wizard serves both cases: the cancel at the end of the loop makes him wait again, and
    // without it the second order would find him still talking. Arrivals 2 then 1 end on index 1
    // and give direction 7; the reverse order ends on index 2 and gives 0.
    NpcWizard& merlin = open("targets=\"Rock\"");
    for (const auto& [arrivals, direction] : cases)
    {
        merlin.orderWork();
        for (const int node : arrivals)
            arriveAt(merlin, node);
        frame();
        ASSERT_EQ(merlin.getAnimationPlayer().getAnimationName(), "talk");
        EXPECT_EQ(merlin.getAnimationPlayer().getDirectionIndex(), direction) << arrivals.front();
        merlin.cancelWork();
    }
}

TEST_F(NpcWizardTest, AFirstTargetOutsideTheWorldMakesNoEffectAndTheRestGoesOn)
{
    // The tree does exist, but as the second name. An effect would show that the wizard had moved
    // on to the next target instead of using the first.
    NpcWizard& merlin = open("targets=\"Nowhere,Rock\" goal=\"Spell\"", tree());
    record(EVENT_WIZARD_CONJURED, "Merlin", "bus");
    talkDone(merlin);
    ASSERT_EQ(merlin.getState(), NpcWizard::STATE_CONJURING);
    EXPECT_TRUE(conjureEffects().empty()) << "only the first name is used";
    // A cancel once the talk is done changes nothing.
    merlin.cancelWork();
    EXPECT_EQ(merlin.getState(), NpcWizard::STATE_CONJURING);
    seconds(4.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:wizard_conjured:Merlin"}));
    EXPECT_EQ(merlin.getState(), NpcWizard::STATE_GONE);
    EXPECT_TRUE(gameLevel.goalsActive.at("Spell"));
}

TEST_F(NpcWizardTest, ScoringEntryAndConjureTimesFromTheRules)
{
    // An entry under "OBJECTS/" and the rules name replaces the sum of the cost, which would be 5
    // + 3 = 8.
    gameLevel.scorings["OBJECTS/WIZARD"] = 12;
    EXPECT_EQ(open("targets=\"Rock\" resources=\"5,0,3,0\"").getScore(), 12u);
    closeWorld();

    // A conjure time of 0 fires and vanishes in the first frame; none at all is 1 s.
    const std::map<std::string, float> times = {{"conjure_time = 0\n", 0.0f}, {"", 1.0f}};
    // Recording is set up once and goes on through both levels, so the journal is emptied at the
    // end of each pass to keep the count of one event per wizard.
    record(EVENT_WIZARD_CONJURED, "Merlin", "bus");
    for (const auto& [line, expected] : times)
    {
        // These rules have no need_time, so the talk is over within the single frame after the
        // arrivals. With a conjure time of 0 that same frame also takes him to gone; with the
        // default he is still conjuring and needs the further 1.1 s.
        addIniFile("config/game/objects/objects_npc.ini", "[WIZARD]\nneed_worker = 2\n" + line);
        NpcWizard& merlin = open("targets=\"Rock\" goal=\"Spell\"");
        EXPECT_FLOAT_EQ(merlin.getConjureTime(), expected) << line;
        merlin.orderWork();
        arriveAt(merlin, 1);
        arriveAt(merlin, 2);
        frame();
        if (expected > 0.0f)
        {
            EXPECT_EQ(merlin.getState(), NpcWizard::STATE_CONJURING) << line;
            seconds(1.1f);
        }
        EXPECT_EQ(merlin.getState(), NpcWizard::STATE_GONE) << line;
        EXPECT_EQ(journal.size(), 1u) << line;
        journal.clear();
        closeWorld();
    }
}

TEST_F(NpcWizardTest, BadDataIsALoadErrorNamingTheWizard)
{
    // A list of blanks and commas counts as no target at all. The nodes "2,2" are one place named
    // twice, too few for the two workers the rules ask for, and the error has to use the word of
    // the role, "talk".
    const std::pair<std::string, std::string> cases[] = {
        {wizard(""), "Targets are not specified."},
        {wizard("targets=\" , \""), "Targets are not specified."},
        {wizard("targets=\"Rock\" goal=\"Nobody\""), "Goal 'Nobody' is not found."},
        {"<npc_wizard ini=\"wizard.ini\" name=\"Merlin\" position=\"0,0\" targets=\"Rock\"/>",
         "The talk node list can't be empty."},
        {"<npc_wizard ini=\"wizard.ini\" name=\"Merlin\" position=\"0,0\" targets=\"Rock\" work_nodes=\"2,2\"/>",
         "talk"},
    };
    for (const auto& [placement, message] : cases)
    {
        // The failed load leaves a level half opened, so closeWorld() runs after an error too,
        // before the next case opens its own.
        const std::string error = test::messageOf([&] { openLevel(placement); });
        EXPECT_NE(error.find("\"Merlin\""), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
        closeWorld();
    }
    // A negative time and a text that isn't a number are both refused. Here the mistake lies in
    // the rules and not in the placement, so the error has to name the key and the file.
    for (const char* value : {"-1", "abc"})
    {
        addIniFile("config/game/objects/objects_npc.ini", std::string("[WIZARD]\nconjure_time = ") + value + "\n");
        const std::string error = test::messageOf([&] { openLevel(wizard("targets=\"Rock\"")); });
        EXPECT_NE(error.find("\"conjure_time\""), std::string::npos) << error;
        EXPECT_NE(error.find("objects_npc.ini"), std::string::npos) << error;
        closeWorld();
    }
}

} // namespace
