/*
 * Tests camps that block a road node until they are paid or an obstacle is cleared, and then send
 * a walking cyclops on. A camp named as the next one by another starts locked and hidden, and
 * begins to wait when a cyclops reaches it; a cleared camp frees its node. The tests drive this
 * with orders and with cleared events fired on the bus, then run frames until a state is reached.
 * Level text numbers nodes from 1, while the code checks indices from 0, so lock_nodes="2" is
 * blocked(1).
 */
#include "game/objects/NpcCycloclope.h"

#include "engine/ui/PictureHL.h"
#include "game/interface/iHintData.h"
#include "game/objects/AnimationPlayer.h"
#include "game/objects/CycloclopeActor.h"
#include "game/world/PathGraph.h"
#include "game/world/TaskMove.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace {

using Game::CycloclopeActor;
using Game::NpcCycloclope;

// CAMP needs no worker, so once ordered it finishes after 1 s by itself. VISITED_CAMP needs two
// workers to arrive, which lets a test stop it in between.
const char* const kCycloclopeRules = "[CAMP]\nneed_time = 1\n[VISITED_CAMP]\nneed_time = 1\nneed_worker = 2\n";

// The work animation "talk" has to match a section here, [ANIM_TALK]. The two messages are
// defaults that msg_hover and msg_click of a placement replace.
std::string campIni(const char* kind, const char* actorIni = "walker.ini")
{
    return std::string("[OBJECT]\ntype = npc_cycloclope\nname = ") + kind +
           "\nstring = camp_title\n"
           "[COMMON]\nclick_area = -20,-40,20,-40,20,0,-20,0\nwork_animation = talk\nactor_ini = " +
           actorIni +
           "\n[PICTURE]\npicture = intact\nhl_alpha = 0.5\n"
           "[ANIM_REST]\npicture = intact\nanim_frame_size = 16,16\n"
           "[ANIM_TALK]\npicture = intact\nanim_frame_size = 16,16\n"
           "[MESSAGES]\nhover = camp_hover\nclick = camp_click\n";
}

// The speed is a parameter because a speed of 0 must be refused when a camp using it loads.
std::string walkerIni(const char* speed)
{
    std::string walker = std::string("[COMMON]\nmoving_speed = ") + speed + "\n[PICTURE_BODY]\n";
    for (const char* suffix : {"_U", "_UR", "_R", "_DR", "_D"})
        walker += std::string("[ANIM_WALK") + suffix + "]\npicture = intact\nanim_frame_size = 16,16\n";
    return walker;
}

// Camps on road nodes 1 .. 6 in a row; a walking cyclops at 1000 units/s crosses an edge a frame.
class CyclopsCamp : public test::BuildingFixture
{
protected:
    CyclopsCamp()
    {
        addIniFile("config/game/objects/objects_cycloclopes.ini", kCycloclopeRules);
        resources.addIni("camp.ini", campIni("CAMP"));
        resources.addIni("visited.ini", campIni("VISITED_CAMP"));
        resources.addIni("walker.ini", walkerIni("1000"));
        // Level time advances by the same length as a frame, so rules in seconds and walking go at
        // one pace.
        levelClock.step = float(kFrameMs) / 1000.0f;
        for (const char* camp : {"A", "B", "C"})
        {
            // Recording starts before a level opens, unlike in a test that records afterwards,
            // because camps are locked during loading. The last argument is the prefix of the
            // journal line.
            record(EVENT_CYCLOPS_LOCKED, camp, "locked");
            record(EVENT_CYCLOPS_ACTIVATED, camp, "activated");
            record(EVENT_OBJECT_CLEARED, camp, "cleared");
        }
    }
    // Closes the world while the base fixture is still whole, since base parts are destroyed after
    // this body.
    ~CyclopsCamp() override { closeWorld(); }

    // A paid camp named A (lock node 2, talk node 3) with the attributes.
    static std::string paidCamp(const std::string& attributes)
    {
        return "<npc_cycloclope ini=\"camp.ini\" name=\"A\" position=\"150,100\" lock_nodes=\"2\" "
               "request_resources=\"0,5,0,0\" work_nodes=\"3\" " +
               attributes + "/>";
    }
    // A: paid, next B; B: waits for the obstacle "Rock", next C; C: paid, walks to node 1.
    void openChain()
    {
        openLevel(paidCamp("next_cycloclope=\"B\"") +
                  "<npc_cycloclope ini=\"camp.ini\" name=\"B\" position=\"250,100\" lock_nodes=\"4\" "
                  "request_obstacle=\"Rock\" next_cycloclope=\"C\"/>"
                  "<npc_cycloclope ini=\"camp.ini\" name=\"C\" position=\"350,100\" lock_nodes=\"6\" "
                  "request_resources=\"0,1,0,0\" work_nodes=\"5\" next_node=\"1\"/>");
    }
    NpcCycloclope& camp(const char* name) { return object<NpcCycloclope>(name); }
    bool blocked(int32_t index) { return world->getRoadGraph().isLocked(index); }
    CycloclopeActor* walker()
    {
        // Returns the first cyclops in the world's list, or null when none walks. With two on the
        // road at once, it does not tell them apart.
        for (Game::Object* object : world->getObjects())
            if (auto* actor = dynamic_cast<CycloclopeActor*>(object))
                return actor;
        return nullptr;
    }
    bool runUntil(const std::function<bool()>& condition, int most = 200)
    {
        // The condition is tested before each frame, so one that already holds runs no frame. It
        // is asked once more at the end, so it must have no side effects.
        for (int i = 0; i < most && !condition(); ++i)
            frame();
        return condition();
    }
    // No object of that name is placed in these levels: a camp reacts to the event and the name in
    // it, not to the obstacle itself.
    void clearObstacle(const char* name) { bus->fire(EVENT_OBJECT_CLEARED, name, Game::ParamList::getEmpty()); }
    // The walking cyclops just sent: its start and target and that its route passes the node.
    void expectWalkThrough(int32_t start, int32_t target, int32_t through)
    {
        CycloclopeActor* actor = walker();
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->getStartNode(), start);
        EXPECT_EQ(actor->getTargetNode(), target);
        const auto* move = dynamic_cast<const Game::TaskMove*>(actor->getTask());
        ASSERT_NE(move, nullptr);
        const std::vector<int32_t>& route = move->getRoute();
        EXPECT_NE(std::find(route.begin(), route.end(), through), route.end());
        EXPECT_EQ(route.back(), target);
    }
};

TEST_F(CyclopsCamp, AChainOfThreeShowsOnlyItsFirstCampUntilEachCyclopsArrives)
{
    openChain();
    // Each camp rests from its first frame: no animation is looked up before one is chosen.
    const std::vector<std::string> lines = logs.texts("game");
    // The log must be free of errors, though other lines are allowed in it.
    EXPECT_TRUE(
        std::none_of(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("ERROR", 0) == 0; }));
    EXPECT_EQ(camp("A").getState(), NpcCycloclope::STATE_WAITING);
    EXPECT_TRUE(camp("A").getPicture()->isVisible());
    // Only a camp that waits blocks its node. B and C are still locked, so indices 3 and 5 are
    // open.
    EXPECT_TRUE(blocked(1));
    for (const char* locked : {"B", "C"})
    {
        EXPECT_EQ(camp(locked).getState(), NpcCycloclope::STATE_LOCKED) << locked;
        EXPECT_FALSE(camp(locked).getPicture()->isVisible()) << locked;
        EXPECT_EQ(camp(locked).getHintData(), nullptr) << locked;
    }
    EXPECT_FALSE(blocked(3));
    EXPECT_FALSE(blocked(5));
    // A camp with a next camp sends its cyclops to that camp's lock node: B has lock_nodes="4",
    // which is index 3.
    EXPECT_EQ(camp("A").getTargetNode(), 3);
    EXPECT_EQ(camp("B").getTargetNode(), 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"locked:cyclops_locked:B", "locked:cyclops_locked:C"}));
    // Drops the two locked events of loading, so that the final comparison holds only the events
    // of the chain itself.
    journal.clear();

    // Another object blocks node 3 on the way from A to B: the cyclops walks through it.
    world->getRoadGraph().lockNode(2, 1.0f);
    camp("A").orderWork();
    // The level starts with 20 wood, and the price of 5 is taken at the order, before the camp is
    // cleared.
    EXPECT_EQ(wood(), 15u);
    ASSERT_TRUE(runUntil([&] { return camp("A").getState() == NpcCycloclope::STATE_CLEARED; }));
    EXPECT_FALSE(blocked(1));
    EXPECT_FALSE(camp("A").getPicture()->isVisible());
    EXPECT_EQ(gameLevel.score, 5u);
    expectWalkThrough(1, 3, 2);
    EXPECT_EQ(camp("B").getState(), NpcCycloclope::STATE_LOCKED);
    ASSERT_TRUE(runUntil([&] { return camp("B").getState() == NpcCycloclope::STATE_WAITING; }));
    EXPECT_TRUE(camp("B").getPicture()->isVisible());
    EXPECT_TRUE(blocked(3));
    // The cyclops is gone from the world's list one frame after its arrival has woken the camp.
    frame();
    EXPECT_EQ(walker(), nullptr);

    clearObstacle("Rock");
    // A camp that waits for an obstacle has no work to do, so it is cleared within the event, with
    // no frame between.
    EXPECT_EQ(camp("B").getState(), NpcCycloclope::STATE_CLEARED);
    EXPECT_FALSE(blocked(3));
    expectWalkThrough(3, 5, 4);
    ASSERT_TRUE(runUntil([&] { return camp("C").getState() == NpcCycloclope::STATE_WAITING; }));
    EXPECT_TRUE(blocked(5));
    EXPECT_EQ(journal, (std::vector<std::string>{"cleared:object_cleared:A", "activated:cyclops_activated:B",
                                                 "cleared:object_cleared:B", "activated:cyclops_activated:C"}));
}

TEST_F(CyclopsCamp, TheRequestedObstacleClearedWhileItsCampIsLockedIsForgotten)
{
    openChain();
    clearObstacle("Rock");
    EXPECT_EQ(camp("B").getState(), NpcCycloclope::STATE_LOCKED);
    camp("A").orderWork();
    ASSERT_TRUE(runUntil([&] { return camp("B").getState() == NpcCycloclope::STATE_WAITING; }));
    // The event came while B was locked and is not kept: B goes on waiting after it wakes, and
    // would need another one to be cleared.
    frames(10);
    EXPECT_EQ(camp("B").getState(), NpcCycloclope::STATE_WAITING);
    EXPECT_TRUE(blocked(3));
}

TEST_F(CyclopsCamp, ACampWaitingForAnObstacleRefusesOrdersAndPointsAtTheObstacle)
{
    openLevel("<npc_cycloclope ini=\"camp.ini\" name=\"A\" position=\"150,100\" lock_nodes=\"2\" "
              "request_obstacle=\"Rock\" msg_click=\"rock_click\" next_node=\"6\"/>");
    NpcCycloclope& a = camp("A");
    // The order is refused without a charge: there is no work state, and all 20 wood remain.
    a.orderWork();
    EXPECT_EQ(a.getWorkState(), Game::WORK_STATE_IDLE);
    EXPECT_EQ(a.getState(), NpcCycloclope::STATE_WAITING);
    EXPECT_EQ(wood(), 20u);
    // The placement's msg_click wins over the camp_click of the ini.
    EXPECT_EQ(a.getRefusalMessage().toUtf8(), "rock_click");
    EXPECT_EQ(a.getHighlightTarget().toUtf8(), "Rock");
    // The click area reaches from 40 units above the position down to it, so a point 10 above lies
    // inside.
    EXPECT_TRUE(a.hitTest(a.getPosition() + Vector2(0.0f, -10.0f)));
    ASSERT_NE(a.getHintData(), nullptr);
    const std::string hint = a.getHintData()->getText().toUtf8();
    EXPECT_NE(hint.find("camp_title"), std::string::npos);
    EXPECT_NE(hint.find("camp_hover"), std::string::npos);
    // Clearing an obstacle of another name must not clear the camp.
    clearObstacle("Stone");
    EXPECT_EQ(a.getState(), NpcCycloclope::STATE_WAITING);
    clearObstacle("Rock");
    EXPECT_EQ(a.getState(), NpcCycloclope::STATE_CLEARED);
    EXPECT_FALSE(a.hitTest(a.getPosition() + Vector2(0.0f, -10.0f)));
    EXPECT_EQ(a.getHintData(), nullptr);
}

TEST_F(CyclopsCamp, APaidCampsHintShowsItsTitleHoverTextAndPriceWhileItWaits)
{
    openLevel(paidCamp("next_node=\"6\" title=\"ogre_title\" msg_hover=\"ogre_hover\""));
    NpcCycloclope& a = camp("A");
    // A paid camp has no obstacle to point at, so the target is an empty name.
    EXPECT_EQ(a.getHighlightTarget().toUtf8(), "");
    EXPECT_EQ(a.getRefusalMessage().toUtf8(), "camp_click");
    ASSERT_NE(a.getHintData(), nullptr);
    const std::string hint = a.getHintData()->getText().toUtf8();
    for (const char* part : {"ogre_title", "ogre_hover", "hint_need"})
        EXPECT_NE(hint.find(part), std::string::npos) << part << " in " << hint;
    a.orderWork();
    // The hint and the click area go as soon as the camp is ordered, while the work is still
    // ahead.
    EXPECT_EQ(a.getHintData(), nullptr);
    EXPECT_FALSE(a.hitTest(a.getPosition() + Vector2(0.0f, -10.0f)));
}

TEST_F(CyclopsCamp, CancellingAPaidVisitRefundsItAndKeepsTheRoadBlocked)
{
    openLevel("<npc_cycloclope ini=\"visited.ini\" name=\"A\" position=\"150,100\" lock_nodes=\"2\" "
              "request_resources=\"0,5,0,0\" work_nodes=\"3,4\" next_node=\"6\"/>");
    NpcCycloclope& a = camp("A");
    a.orderWork();
    EXPECT_EQ(a.getState(), NpcCycloclope::STATE_ORDERED);
    EXPECT_EQ(wood(), 15u);
    // No visitor has come yet. The cancel returns the 5 wood, and the node stays blocked because
    // the camp was not cleared.
    a.cancelWork();
    EXPECT_EQ(a.getState(), NpcCycloclope::STATE_WAITING);
    EXPECT_EQ(wood(), 20u);
    EXPECT_TRUE(blocked(1));
    EXPECT_EQ(a.getWorkState(), Game::WORK_STATE_PREPARED);
    // Both visitors arrived: the camp talks; cancelled then, it waits again as well.
    a.orderWork();
    // These are the indices of work_nodes="3,4". The camp starts to talk when the second visitor
    // has arrived, as it needs two.
    for (const auto& [name, node] : {std::pair{"W1", 2}, std::pair{"W2", 3}})
    {
        auto* visitor = new test::FakeCharacter(name, CHARACTER_WORKER, 0);
        visitor->init();
        world->addObject(visitor);
        a.characterSent(node, *visitor);
        a.characterArrived(node, *visitor);
    }
    EXPECT_EQ(a.getState(), NpcCycloclope::STATE_TALKING);
    EXPECT_EQ(a.getAnimationPlayer().getAnimationName().toUtf8(), "talk");
    // Cancelled during the talk, the camp still refunds the whole price, goes back to its rest
    // animation and sends no cyclops.
    a.cancelWork();
    EXPECT_EQ(a.getState(), NpcCycloclope::STATE_WAITING);
    EXPECT_EQ(a.getAnimationPlayer().getAnimationName().toUtf8(), "rest");
    EXPECT_TRUE(blocked(1));
    EXPECT_EQ(wood(), 20u);
    EXPECT_EQ(walker(), nullptr);
}

TEST_F(CyclopsCamp, ASecondCyclopsAtAClearedCampChangesNothing)
{
    // A and B both send their cyclops to C.
    openLevel(paidCamp("next_cycloclope=\"C\"") +
              "<npc_cycloclope ini=\"camp.ini\" name=\"B\" position=\"250,100\" lock_nodes=\"4\" "
              "request_obstacle=\"Rock\" next_cycloclope=\"C\"/>"
              "<npc_cycloclope ini=\"camp.ini\" name=\"C\" position=\"350,100\" lock_nodes=\"6\" "
              "request_resources=\"0,1,0,0\" work_nodes=\"5\" next_node=\"1\"/>");
    camp("A").orderWork();
    ASSERT_TRUE(runUntil([&] { return camp("C").getState() == NpcCycloclope::STATE_WAITING; }));
    camp("C").orderWork();
    ASSERT_TRUE(runUntil([&] { return camp("C").getState() == NpcCycloclope::STATE_CLEARED; }));
    // Taken after C is cleared, so neither B's clearing nor the arrival of its cyclops may change
    // it.
    const uint32_t score = gameLevel.score;
    clearObstacle("Rock");
    // Firing the event puts B's cyclops on the road at once, so this waits until the last walker,
    // C's own included, is gone.
    ASSERT_TRUE(runUntil([&] { return walker() == nullptr; }));
    EXPECT_EQ(camp("C").getState(), NpcCycloclope::STATE_CLEARED);
    EXPECT_FALSE(blocked(5));
    EXPECT_FALSE(camp("C").getPicture()->isVisible());
    EXPECT_EQ(gameLevel.score, score);
    // C was activated by A's cyclops alone; the second arrival fires nothing.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "activated:cyclops_activated:C"), 1);
}

TEST_F(CyclopsCamp, BadCampsAreLoadErrors)
{
    // Names an actor ini that is never registered, so the camp that uses it has to fail.
    resources.addIni("bad_walker.ini", campIni("CAMP", "no_such.ini"));
    resources.addIni("slow.ini", walkerIni("0"));
    resources.addIni("slow_camp.ini", campIni("CAMP", "slow.ini"));
    // Has no [MESSAGES] section, which leaves a camp waiting for an obstacle without a text for a
    // refused click.
    resources.addIni("silent.ini", "[OBJECT]\ntype = npc_cycloclope\nname = CAMP\n[COMMON]\nactor_ini = walker.ini\n"
                                   "[ANIM_REST]\npicture = intact\nanim_frame_size = 16,16\n");
    // Left open on purpose, so that each case adds its attributes and the closing. It hides the
    // method camp() inside this test.
    const char* const camp = "<npc_cycloclope ini=\"camp.ini\" name=\"A\" position=\"150,100\" ";
    const std::pair<std::string, const char*> cases[] = {
        {std::string(camp) + "next_node=\"6\" request_obstacle=\"Rock\"/>", "The lock node list can't be empty."},
        {std::string(camp) + "lock_nodes=\"2\" request_obstacle=\"Rock\"/>",
         "Target node or cycloclope are not specified."},
        {std::string(camp) + "lock_nodes=\"2\" request_obstacle=\"Rock\" next_cycloclope=\"Nobody\"/>",
         "No cycloclope named 'Nobody' is found."},
        {"<npc_cycloclope ini=\"silent.ini\" name=\"A\" position=\"150,100\" lock_nodes=\"2\" next_node=\"6\" "
         "request_obstacle=\"Rock\"/>",
         "Message should not be empty if a request obstacle is specified."},
        {std::string(camp) + "lock_nodes=\"2\" next_node=\"6\" request_resources=\"0,1,0,0\" work_nodes=\"3\" "
                             "msg_click=\"x\"/><npc_cycloclope ini=\"visited.ini\" name=\"V\" position=\"0,0\" "
                             "lock_nodes=\"5\" next_node=\"6\" request_resources=\"0,1,0,0\" work_nodes=\"3\"/>",
         "talk"},
        {"<npc_cycloclope ini=\"bad_walker.ini\" name=\"A\" position=\"150,100\" lock_nodes=\"2\" next_node=\"6\" "
         "request_obstacle=\"Rock\"/>",
         "'bad_walker.ini': [COMMON] \"actor_ini\""},
        {"<npc_cycloclope ini=\"slow_camp.ini\" name=\"A\" position=\"150,100\" lock_nodes=\"2\" next_node=\"6\" "
         "request_obstacle=\"Rock\"/>",
         "'slow.ini': [COMMON] \"moving_speed\" must be above 0"},
        // Chains that loop would leave their camps locked for good.
        {std::string(camp) + "lock_nodes=\"2\" request_obstacle=\"Rock\" next_cycloclope=\"A\"/>",
         "The chain of cycloclopes from 'A' leads back to 'A'"},
        {paidCamp("next_cycloclope=\"B\"") +
             "<npc_cycloclope ini=\"camp.ini\" name=\"B\" position=\"250,100\" lock_nodes=\"4\" "
             "request_obstacle=\"Rock\" next_cycloclope=\"C\"/>"
             "<npc_cycloclope ini=\"camp.ini\" name=\"C\" position=\"350,100\" lock_nodes=\"6\" "
             "request_obstacle=\"Rock\" next_cycloclope=\"B\"/>",
         "leads back to 'B'"},
    };
    for (const auto& [placement, message] : cases)
    {
        const std::string error = test::messageOf([&] { openLevel(placement); });
        EXPECT_NE(error.find(message), std::string::npos) << placement << "\n" << error;
        // Each case opens a level of its own, so whatever a failed load left behind is closed
        // first.
        closeWorld();
    }
}

} // namespace
