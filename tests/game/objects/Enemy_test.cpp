/*
 * Checks the life of a single enemy: crossing the chase zone, being paid for and fought, doing its
 * kind's work on a target, and leaving. The tests drive it with frame and runUntil, and read the
 * outcome from the store, the score, the journal of bus events and the leave listeners. Two
 * endings are kept apart throughout: leave, which calls the listeners once and fades the figure
 * out, and an escape over the road home, which removes it without calling them. The last tests
 * cover faulty enemy files.
 */
#include "game/objects/Enemy.h"

#include "engine/ui/Picture.h"
#include "game/objects/EnemyLogic.h"
#include "game/objects/MakeInitialised.h"
#include "game/world/PathGraph.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/EnemyFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::EnemyTarget;

// Counts its calls.
class Counter : public iDelegate0<void>
{
public:
    // Keeps a reference, so the integer must outlive any call through the listener. Equality is
    // identity: two counters on the same integer are still different listeners.
    explicit Counter(int& calls) : m_calls(calls) {}
    void invoke() override { ++m_calls; }
    bool isEqual(const iDelegate0<void>& other) const override { return &other == this; }

private:
    int& m_calls;
};

// Opens a world with the default stock before each test. Tests that add enemy files or want
// another stock close that world and open a new one.
class Enemies : public test::EnemyFixture
{
protected:
    Enemies() { open(); }

    // A tutorial enemy without targets: it stands where it is put, waiting for good.
    Game::Enemy& bystander(int32_t node = 2) { return enemy("TUTOR", node); }
};

// The map state runs 0 before the zone, 1 inside and 2 once gone, and does not go back from 2. The
// two borders are judged differently: a point on the zone's edge is still outside, while one on
// the alarm rectangle's edge is already inside.
TEST_F(Enemies, TheChaseZoneBorderIsOutsideAndTheAlarmRectangleBorderInside)
{
    Game::Enemy& figure = bystander(0);
    frame();
    EXPECT_EQ(figure.getMapState(), 0) << "spawned outside the chase zone";
    EXPECT_FALSE(figure.wasAppearPlayed());

    const Polygon& zone = terrain().getChaseZone();
    // The zone is a polygon, so its leftmost corner gives an x that lies on the border; one unit
    // further right is inside.
    float left = zone[0].x;
    for (const Vector2& point : zone.points())
        left = std::min(left, point.x);
    figure.setPosition(Vector2(left, 100.0f));
    frame();
    EXPECT_EQ(figure.getMapState(), 0) << "on the border counts as outside";
    figure.setPosition(Vector2(left + 1.0f, 100.0f));
    frame();
    EXPECT_EQ(figure.getMapState(), 1);
    EXPECT_FLOAT_EQ(figure.getTimeOnMap(), kStep) << "counted from the frame it entered";
    EXPECT_FALSE(figure.wasAppearPlayed()) << "not yet in the alarm rectangle";

    const Rect alarm = terrain().getAlarmRect();
    figure.setPosition(Vector2(alarm.min.x, 100.0f));
    frame();
    EXPECT_TRUE(figure.wasAppearPlayed()) << "on the border counts as inside";
    EXPECT_FLOAT_EQ(figure.getTimeOnMap(), 2.0f * kStep);

    figure.setPosition(Vector2(left, 100.0f));
    frame();
    EXPECT_EQ(figure.getMapState(), 2) << "back on the border is gone";
    EXPECT_EQ(figure.getTimeOnMap(), 0.0f);
    figure.setPosition(Vector2(200.0f, 100.0f));
    frame();
    EXPECT_EQ(figure.getMapState(), 2) << "gone for good";
}

// A fight costs 10. From 25 the order leaves 15 and the cancellation brings back 25. From 5 it
// cannot be paid, so nothing is taken and nothing returned; a refund by price instead of by
// payment would end at 15.
TEST_F(Enemies, AFightIsPaidOnceAndCancellingRefundsExactlyWhatWasPaid)
{
    struct sCase
    {
        const char* stock;
        uint32_t ordered;
        uint32_t cancelled;
    };
    for (const sCase& c : {sCase{"start_money=\"25\"", 15, 25}, sCase{"start_money=\"5\"", 5, 5}})
    {
        SCOPED_TRACE(c.stock);
        closeWorld();
        open(c.stock);
        Game::Enemy& figure = bystander();
        figure.setAttackOrdered(true);
        EXPECT_EQ(money(), c.ordered);
        figure.setAttackOrdered(true);
        EXPECT_EQ(money(), c.ordered) << "ordered twice, paid once";
        // The checkpoint follows the order in the enemy's update, so a frame has to pass before
        // its visibility is checked.
        frame();
        EXPECT_TRUE(figure.getCheckpoint()->isVisible());
        figure.setAttackOrdered(false);
        EXPECT_EQ(money(), c.cancelled);
        frame();
        EXPECT_FALSE(figure.getCheckpoint()->isVisible());
    }
}

// An enemy that got out of reach can no longer be fought, so the order is withdrawn by itself and
// its 10 returned: 25, 15, then 25 again.
TEST_F(Enemies, LeavingTheChaseZoneRefundsTheFightAndEndsAttackability)
{
    Game::Enemy& figure = bystander();
    frame();
    ASSERT_EQ(figure.getMapState(), 1);
    figure.setAttackOrdered(true);
    ASSERT_EQ(money(), 15u);
    figure.setPosition(Vector2(20.0f, 100.0f));
    frame();
    EXPECT_EQ(figure.getMapState(), 2);
    EXPECT_FALSE(figure.isAttackOrdered());
    EXPECT_EQ(money(), 25u);
    EXPECT_FALSE(figure.isAttackable());
}

// The area is not centred on the position: 10 units towards smaller y hits, 10 units the other way
// misses.
TEST_F(Enemies, TheClickAreaLiesAroundThePosition)
{
    Game::Enemy& figure = bystander();
    const Vector2 at = figure.getPosition();
    EXPECT_TRUE(figure.hitTest(at + Vector2(0.0f, -10.0f)));
    EXPECT_FALSE(figure.hitTest(at + Vector2(0.0f, 10.0f)));
    EXPECT_FALSE(figure.hitTest(at + Vector2(15.0f, -10.0f)));
}

// Once onAttacked has begun the fight, the 10 paid for it stay spent. The first leave returns the
// 3 wood, adds the score and ends attackability; the second must change nothing, or loot and score
// would count twice during the fade.
TEST_F(Enemies, ADefeatedThiefGivesItsLootBackWithItsScoreAndLeavesOnce)
{
    EnemyTarget& pile = target("Pile", {6}, Vector2(350.0f, 60.0f));
    Game::Enemy& thief = enemy("THIEF", 1, {&pile});
    int leaves = 0;
    thief.leaveListeners.add(new Counter(leaves));
    frame();
    thief.setCarriedResources({0, 3, 0, 0});
    thief.setAttackOrdered(true);
    // The thief stands in for its own attacker; here it matters only that the fight has begun.
    thief.onAttacked(thief);
    ASSERT_EQ(money(), 15u);
    thief.leave(true);
    EXPECT_EQ(wood(), 3u);
    EXPECT_EQ(gameLevel.score, 30u);
    EXPECT_EQ(money(), 15u) << "the fight was fought: no refund";
    EXPECT_FALSE(thief.isAttackable()) << "a leaving enemy cannot be fought again";
    thief.leave(true);
    frame();
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(wood(), 3u);
    EXPECT_EQ(gameLevel.score, 30u);
    ASSERT_TRUE(runUntil([&] { return enemyCount() == 0; }, 40)) << "gone when the fade ends";
    EXPECT_EQ(leaves, 1);
}

TEST_F(Enemies, ADestroyerRuinsEveryTargetThenWalksHomeAndVanishesWithoutScore)
{
    EnemyTarget& house = target("House", {5}, Vector2(300.0f, 60.0f));
    Game::Enemy& destroyer = enemy("DESTROYER", 2, {&house});
    int leaves = 0;
    destroyer.leaveListeners.add(new Counter(leaves));
    EXPECT_TRUE(destroyer.isHostile());
    ASSERT_TRUE(runUntil([&] { return house.ruins == 1; }));
    ASSERT_TRUE(runUntil([&] { return enemyCount() == 0; }));
    EXPECT_EQ(house.ruins, 1);
    EXPECT_EQ(gameLevel.score, 0u);
    EXPECT_EQ(leaves, 0) << "an escape is no leaving";
}

// With the road home closed, the destroyer leaves on the spot instead of escaping. That goes
// through leave, so the listener is called, but nobody defeated it and the score stays 0.
TEST_F(Enemies, ADestroyerWithNoWayHomeFadesAtOnceWithoutScore)
{
    EnemyTarget& house = target("House", {5}, Vector2(300.0f, 60.0f));
    Game::Enemy& destroyer = enemy("DESTROYER", 2, {&house});
    int leaves = 0;
    destroyer.leaveListeners.add(new Counter(leaves));
    // This frame lets the destroyer find its route first; a lock set earlier would close the way
    // to the house too.
    frame();
    // The walk has its route; the way back closes behind it.
    world->getRoadGraph().lockNode(3, 1.0f);
    ASSERT_TRUE(runUntil([&] { return house.ruins == 1; }));
    frame();
    EXPECT_TRUE(destroyer.isLeaving());
    EXPECT_EQ(leaves, 1);
    ASSERT_TRUE(runUntil([&] { return enemyCount() == 0; }, 40));
    EXPECT_EQ(leaves, 1) << "leave acts once however many frames the fade takes";
    EXPECT_EQ(gameLevel.score, 0u);
}

// Both start on the same node for the same house. The second finds the work already done and still
// has to go home and vanish.
TEST_F(Enemies, TwoDestroyersArrivingTogetherRuinTheirTargetOnce)
{
    EnemyTarget& house = target("House", {5}, Vector2(300.0f, 60.0f));
    enemy("DESTROYER", 2, {&house});
    enemy("DESTROYER", 2, {&house});
    ASSERT_TRUE(runUntil([&] { return enemyCount() == 0; }));
    EXPECT_EQ(house.ruins, 1);
}

TEST_F(Enemies, TheTutorialEnemyAnnouncesItselfOnceAndMayBeFoughtOnlyAtItsTarget)
{
    record(EVENT_TUTORIAL_ENEMY_READY, "TutorialEnemy", "ready");
    record(EVENT_TUTORIAL_ENEMY_DEFEATED, "TutorialEnemy", "defeated");
    EnemyTarget& house = target("House", {5}, Vector2(300.0f, 60.0f));
    const Game::Enemy::Targets targets{&house};
    // Made by hand so that step 0 can be seen before init and addObject bring the logic to step 1.
    auto* tutor = new Game::Enemy("TUTOR", 2, targets);
    auto& logic = dynamic_cast<Game::EnemyLogicTutorial&>(tutor->getLogic());
    EXPECT_EQ(tutor->getName(), "TutorialEnemy");
    EXPECT_EQ(logic.getStep(), 0);
    tutor->init();
    world->addObject(tutor);
    EXPECT_EQ(logic.getStep(), 1);
    std::vector<bool> attackable;
    for (int i = 0; i < 60; ++i)
    {
        frame();
        EXPECT_FALSE(tutor->isHostile());
        // Notes changes only, so the expected false, true means that it became attackable once
        // within the 60 frames and stayed so.
        if (attackable.empty() || attackable.back() != tutor->isAttackable())
            attackable.push_back(tutor->isAttackable());
    }
    EXPECT_EQ(logic.getStep(), 2);
    EXPECT_EQ(attackable, (std::vector<bool>{false, true}));
    EXPECT_EQ(journal, (std::vector<std::string>{"ready:tutorial_enemy_ready:TutorialEnemy"}));
    tutor->onAttacked(*tutor);
    frame();
    EXPECT_EQ(tutor->getTask()->getAnimation(), "attack");
    tutor->leave(true);
    frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"ready:tutorial_enemy_ready:TutorialEnemy",
                                                 "defeated:tutorial_enemy_defeated:TutorialEnemy"}));
}

// The thief takes the pile's 4 wood with it, so the store gets none. The order was paid, 25 down
// to 15, but no fight took place, so the 10 come back.
TEST_F(Enemies, AThiefThatGetsAwayTakesItsLootAlongAndTheUnfoughtFightIsRefunded)
{
    EnemyTarget& pile = target("Pile", {3}, Vector2(200.0f, 60.0f));
    pile.fill({0, 4, 0, 0});
    frame();
    Game::Enemy& thief = enemy("THIEF", 1, {&pile});
    int leaves = 0;
    thief.leaveListeners.add(new Counter(leaves));
    EXPECT_FALSE(thief.isHostile());
    thief.setAttackOrdered(true);
    ASSERT_EQ(money(), 15u);
    ASSERT_TRUE(runUntil([&] { return pile.thefts == 1; }));
    EXPECT_EQ(pile.takeProduct(), (Game::ResourceList{0, 0, 0, 0})) << "taken";
    ASSERT_TRUE(runUntil([&] { return enemyCount() == 0; }));
    frame();
    EXPECT_EQ(wood(), 0u) << "the loot is lost";
    EXPECT_EQ(money(), 25u) << "refunded at the removal";
    EXPECT_EQ(leaves, 0);
    EXPECT_EQ(gameLevel.score, 0u);
}

// The carry animation marks the moment when the loot is in the thief's hands. Being attacked stops
// its way home, and the defeat then returns the 4 wood to a store that had none.
TEST_F(Enemies, AThiefCaughtWithItsLootCowersAndGivesItBackWhenDefeated)
{
    EnemyTarget& pile = target("Pile", {3}, Vector2(200.0f, 60.0f));
    pile.fill({0, 4, 0, 0});
    frame();
    Game::Enemy& thief = enemy("THIEF", 1, {&pile});
    ASSERT_TRUE(runUntil([&] { return thief.getTask() && thief.getTask()->getAnimation() == "carry"; }));
    EXPECT_EQ(thief.getCarriedResources(), (Game::ResourceList{0, 4, 0, 0}));
    Game::Enemy& warrior = bystander(1);
    thief.onAttacked(warrior);
    frame();
    ASSERT_NE(thief.getTask(), nullptr);
    EXPECT_EQ(thief.getTask()->getAnimation(), "scare");
    // The move target serves as a direction here: a negative x points left, towards the warrior on
    // node 1.
    EXPECT_LT(thief.getMoveTarget().x, 0.0f) << "it faces its attacker";
    const Vector2 caught = thief.getPosition();
    frames(10);
    EXPECT_EQ(thief.getPosition(), caught) << "it stays where it was caught";
    thief.leave(true);
    EXPECT_EQ(wood(), 4u);
    EXPECT_EQ(gameLevel.score, 30u);
}

// Winning makes even an enemy nobody fought leave, with its listener called once and the
// tutorial's defeat event sent.
TEST_F(Enemies, EveryEnemyLeavesWhenTheLevelIsWon)
{
    record(EVENT_TUTORIAL_ENEMY_DEFEATED, "TutorialEnemy", "defeated");
    Game::Enemy& figure = bystander();
    int leaves = 0;
    figure.leaveListeners.add(new Counter(leaves));
    world->celebrate();
    EXPECT_FALSE(figure.isAttackable());
    frames(5);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"defeated:tutorial_enemy_defeated:TutorialEnemy"}));
    ASSERT_TRUE(runUntil([&] { return enemyCount() == 0; }, 40));
}

// An absent rate falls back to 1, but a rate that is given must be above zero. The error has to
// name both the enemy file and the key.
TEST_F(Enemies, AbsentRatesReadAsOneAndRatesAtOrBelowZeroAreLoadErrors)
{
    Game::Enemy& figure = bystander();
    EXPECT_EQ(figure.getActionRate("destroy"), 1.0f);
    EXPECT_EQ(figure.getMovingSpeed("walk"), 400.0f);

    struct sCase
    {
        const char* key;
        const char* value;
    };
    for (const sCase& c : {sCase{"working_rate", "0"}, sCase{"working_rate", "-1"}, sCase{"moving_speed", "0"}})
    {
        const std::string line = std::string(c.key) + " = " + c.value + "\n";
        SCOPED_TRACE(line);
        const bool speed = std::string(c.key) == "moving_speed";
        // The speed has its own argument, so for moving_speed the line is left out of the common
        // settings and the bad value goes in there, not beside a second, valid one.
        enemyIni("broken.ini", "BROKEN", "destroyer", kNoPauses + (speed ? std::string() : line),
                 speed ? c.value : "400");
        // Without a rules section the kind would fail for that reason, and the rate would not be
        // what is tested.
        addIniFile("config/game/objects/objects_broken.ini", "[BROKEN]\n");
        closeWorld();
        open();
        const std::string message =
            test::messageOf([] { Game::makeInitialised<Game::Enemy>("BROKEN", 2, Game::Enemy::Targets{}); });
        EXPECT_NE(message.find("config/game/enemies/broken.ini"), std::string::npos) << message;
        EXPECT_NE(message.find(c.key), std::string::npos) << message;
    }
}

// NOBODY has no enemy file; LONELY has one but no rules section. Either gap stops the creation,
// and no half-made enemy stays in the world.
TEST_F(Enemies, AKindWithoutEnemyFileOrRulesIsALoadErrorNamingIt)
{
    enemyIni("lonely.ini", "LONELY", "thief");
    closeWorld();
    open();
    for (const char* kind : {"NOBODY", "LONELY"})
    {
        SCOPED_TRACE(kind);
        const std::string message =
            test::messageOf([kind] { Game::makeInitialised<Game::Enemy>(kind, 2, Game::Enemy::Targets{}); });
        EXPECT_NE(message.find(kind), std::string::npos) << message;
    }
    EXPECT_EQ(enemyCount(), 0u);
}

// A wrong logic name does not stop the load: the kind becomes a thief, and a single warning names
// the file and the unknown word.
TEST_F(Enemies, AnUnknownLogicIsAWarningAndTheThiefs)
{
    enemyIni("odd.ini", "ODD", "pirate");
    addIniFile("config/game/objects/objects_odd.ini", "[ODD]\n");
    closeWorld();
    open();
    Game::Enemy& odd = enemy("ODD", 2);
    EXPECT_EQ(odd.getLogicKind(), ENEMY_LOGIC_THIEF);
    EXPECT_NE(dynamic_cast<Game::EnemyLogicThief*>(&odd.getLogic()), nullptr);
    const std::vector<std::string> warnings = logs.warnings("game");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("odd.ini"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("pirate"), std::string::npos) << warnings[0];
}

} // namespace
