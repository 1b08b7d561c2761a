/*
 * Takes a workplace through its order cycle: prepared, ordered and paid, working once the needed
 * characters have arrived, then finished or cancelled with a refund. A probe subclass and a
 * watching object write to one journal, so the tests can check which notifications came and in
 * what order. The fixture holds one standard order that tests alter before preparing it. Further
 * tests cover the checkpoint picture, work speed, the instant work cheat, blinking, script events
 * and curve controllers that are restarted after their run. Work advances by the level clock's
 * step on each frame.
 */
#include "game/objects/Workplace.h"

#include "engine/ui/CurveController.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "game/effects/FxResourceBatch.h"
#include "game/objects/ProductPulse.h"
#include "game/world/BoostCalculator.h"
#include "tests/common/CallCounter.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/FakeEnemy.h"
#include "tests/common/JournalObject.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A workplace whose notifications go to a journal; it may prepare a follow-up order when one finishes.
class Probe : public Game::Workplace
{
public:
    // The journal is kept by reference, so it must outlive the probe. The fixture passes its own.
    explicit Probe(std::vector<std::string>& journal) : m_journal(journal) {}

    eObjectType getType() const override { return OBJECT_TYPE_SHIP; }
    // No point ever hits the probe, so orders come only from direct calls in the tests.
    bool hitTest(const Vector2&) const override { return false; }

    bool preparesNext = false;
    // Read only when `preparesNext` is set, and then prepared from inside the finish notification.
    Game::WorkParams next;

protected:
    void onWorkOrdered(const Game::WorkParams& order) override
    {
        // Each override calls the base handler first and writes its own entry after it. What the
        // base sets off is therefore journaled earlier: a cancel gives "released Probe" before
        // "cancelled".
        Workplace::onWorkOrdered(order);
        m_journal.push_back("ordered");
    }
    void onWorkCancelled(const Game::WorkParams& order) override
    {
        Workplace::onWorkCancelled(order);
        m_journal.push_back("cancelled");
    }
    void onWorkStarted(const Game::WorkParams& order) override
    {
        Workplace::onWorkStarted(order);
        m_journal.push_back("started");
    }
    void onWorkFinished(const Game::WorkParams& order) override
    {
        Workplace::onWorkFinished(order);
        m_journal.push_back("finished");
        if (preparesNext)
            prepareWork(next);
    }

private:
    std::vector<std::string>& m_journal;
};

// 2 workers and 1 clerk for 30 s of "work", 5 wood; the store starts with 20 wood.
class WorkCycle : public test::BuildingFixture
{
protected:
    // The probe is built by hand in an empty level: made, initialised, loaded from a small ini and
    // a placement element, and only then added to the world. The watcher shares the journal and
    // adds the "released Probe" entries.
    WorkCycle()
    {
        openLevel("");
        probe = new Probe(journal);
        probe->init();
        const auto placement = element("<probe name=\"Probe\" position=\"200,200\"/>");
        resources.addIni("probe.ini", "[OBJECT]\nname = PROBE\n");
        probe->load("PROBE", nullptr, *resources.getIni("probe.ini"), *placement);
        world->addObject(probe);
        watcher = new test::JournalObject(journal);
        watcher->init();
        world->addObject(watcher);
        order.animation = "work";
        order.time = 30.0f;
        // Counts go by kind in the order worker, clerk, warrior. In the cost below, the second
        // place is wood.
        order.characters = {2, 1, 0};
        order.cost = {0, 5, 0, 0};
        order.gives = {3, 0, 0, 0};
        order.workNodes = {0, 1, 2};
    }
    // Adds a character of the given kind to the world and returns it. The tests send it by calling
    // the probe directly, so it never has to walk.
    test::FakeCharacter& figure(eCharacter kind)
    {
        auto* character = new test::FakeCharacter("figure", kind, 0);
        character->init();
        world->addObject(character);
        return *character;
    }
    // Prepared, ordered, and every needed figure sent and arrived.
    void startWorking()
    {
        probe->prepareWork(order);
        probe->orderWork();
        // Each figure arrives before the next is sent, so all three can use node 0. The third
        // arrival completes the {2, 1, 0} need and starts the work.
        for (eCharacter kind : {CHARACTER_WORKER, CHARACTER_CLERK, CHARACTER_WORKER})
        {
            test::FakeCharacter& character = figure(kind);
            probe->characterSent(0, character);
            probe->characterArrived(0, character);
        }
    }
    void run(float seconds, int frames)
    {
        // The step stays set after the loop, so frames run later in the same test still move time
        // on.
        levelClock.step = seconds;
        for (int i = 0; i < frames; ++i)
            frame();
    }

    Probe* probe = nullptr;
    test::JournalObject* watcher = nullptr;
    Game::WorkParams order;
};

TEST_F(WorkCycle, TheLastNeededArrivalStartsTheWorkAndAnUnneededKindOnlyFreesItsNode)
{
    probe->prepareWork(order);
    probe->orderWork();
    // Payment is taken when the order is given, not when work starts: 20 - 5 = 15.
    EXPECT_EQ(wood(), 15u);
    EXPECT_TRUE(probe->getCheckpoint()->isVisible());
    test::FakeCharacter& warrior = figure(CHARACTER_WARRIOR);
    // No warrior is needed, so sending one takes node 2 off the work list but leaves both the
    // needed and the coming counts as they were.
    probe->characterSent(2, warrior);
    EXPECT_EQ(probe->getWorkNodes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(probe->getNeededCharacters(), (Game::CharacterList{2, 1, 0}));
    EXPECT_EQ(probe->getComingCharacters(), (Game::CharacterList{0, 0, 0}));

    test::FakeCharacter& first = figure(CHARACTER_WORKER);
    test::FakeCharacter& clerk = figure(CHARACTER_CLERK);
    test::FakeCharacter& second = figure(CHARACTER_WORKER);
    probe->characterSent(0, first);
    probe->characterSent(1, clerk);
    probe->characterArrived(0, first);
    probe->characterArrived(1, clerk);
    // One worker and one clerk are there, but the order needs two workers, so it still waits.
    EXPECT_EQ(probe->getWorkState(), Game::WORK_STATE_ORDERED);
    probe->characterSent(0, second);
    // Coming counts only those on their way. The first worker and the clerk have arrived and
    // dropped out of it.
    EXPECT_EQ(probe->getComingCharacters(), (Game::CharacterList{1, 0, 0}));
    probe->characterArrived(0, second);
    EXPECT_EQ(probe->getWorkState(), Game::WORK_STATE_WORKING);
    EXPECT_EQ(probe->getStarterKind(), CHARACTER_WORKER);
    EXPECT_EQ(probe->getArrivedCount(), 3u);
    // The list keeps the order of arrival. The warrior, who was sent but not needed, is not in it.
    EXPECT_EQ(probe->getArrivedList(), (std::vector<Game::iCharacter*>{&first, &clerk, &second}));
    EXPECT_EQ(journal, (std::vector<std::string>{"ordered", "started"}));
    EXPECT_FALSE(probe->getCheckpoint()->isVisible());
    EXPECT_TRUE(probe->getProgressBar()->isVisible());
}

TEST_F(WorkCycle, TheCheckpointGreysWhileEnemiesAreHostileWhenTheOrderNeedsWorkersOrClerks)
{
    auto* enemy = new test::FakeEnemy("Raider");
    enemy->init();
    world->addObject(enemy);
    // The first two rows differ only in the enemy's hostility. The third shows that a clerk alone
    // is enough to grey the picture, and the last that an order for warriors alone keeps the
    // normal one.
    const struct
    {
        Game::CharacterList characters;
        bool hostile;
        const char* picture;
    } cases[] = {
        {{2, 1, 0}, false, "checkpoint"},
        {{2, 1, 0}, true, "checkpoint_off"},
        {{0, 1, 0}, true, "checkpoint_off"},
        {{0, 0, 1}, true, "checkpoint"},
    };
    for (const auto& row : cases)
    {
        order.characters = row.characters;
        // Free orders keep the wood store out of this test.
        order.cost = {};
        enemy->hostile = row.hostile;
        probe->prepareWork(order);
        probe->orderWork();
        // The picture is read after a frame has run with the new order and the new hostility.
        frame();
        ASSERT_TRUE(probe->getCheckpoint()->isVisible());
        EXPECT_EQ(probe->getCheckpoint()->getPictureName().toUtf8(), row.picture)
            << row.characters[0] << row.characters[1] << row.characters[2] << " hostile " << row.hostile;
        // Back to idle, so each row starts with a fresh order.
        probe->cancelWork();
    }
}

TEST_F(WorkCycle, ProgressFollowsTheSpeedFactorAndStandsWhilePaused)
{
    // One waiting order adds 0.5, which gives a factor of 1.5, just at the allowed maximum. The
    // remaining ini files are present but empty, so they add nothing to it.
    resources.addIni("config/game/characters/worker.ini", "[COMMON]\nworking_queue_boost = 0.5\n"
                                                          "working_rate_max = 1.5\n");
    resources.addIni("config/game/characters/clerk.ini", "");
    resources.addIni("config/game/characters/warrior.ini", "");
    resources.addIni("config/game/skills.ini", "");
    resources.addIni("config/game/common.ini", "");
    Game::BoostCalculator boosts;
    // One order waiting for a worker that does not exist: factor 1 + 0.5.
    auto* waiting = new test::FakeWorkplace("Waiting");
    waiting->init();
    waiting->needed = {1, 0, 0};
    world->addObject(waiting);
    world->queueWork(waiting);
    startWorking();
    // A zero step is a pause: five frames pass and no work is done.
    run(0.0f, 5);
    EXPECT_EQ(probe->getProgress(), 0.0f);
    run(1.0f, 10);
    // 10 s at factor 1.5 are 15 s of work, half of the 30 s order.
    EXPECT_FLOAT_EQ(probe->getOrder().done, 0.5f);
    EXPECT_FLOAT_EQ(probe->getProgressBar()->getProgress(), 0.5f);
    run(1.0f, 9);
    // 19 s at 1.5 make 28.5 of 30, so the work is not done yet. The next second brings exactly 30
    // and finishes it.
    EXPECT_EQ(probe->getWorkState(), Game::WORK_STATE_WORKING);
    run(1.0f, 1);
    EXPECT_EQ(probe->getWorkState(), Game::WORK_STATE_IDLE);
    EXPECT_EQ(journal.back(), "finished");
}

TEST_F(WorkCycle, TheInstantWorkCheatCutsLongOrdersOnly)
{
    typeCheat("I");
    probe->prepareWork(order);
    // The cheat cuts 30 s to 0.1 s. An order of 0.05 s is already shorter and keeps its own time.
    EXPECT_FLOAT_EQ(probe->getWorkTime(), 0.1f);
    order.time = 0.05f;
    probe->prepareWork(order);
    EXPECT_FLOAT_EQ(probe->getWorkTime(), 0.05f);
    // Typing the cheat again turns it off, and the next prepared order gets its full time back.
    typeCheat("I");
    order.time = 30.0f;
    probe->prepareWork(order);
    EXPECT_FLOAT_EQ(probe->getWorkTime(), 30.0f);
}

TEST_F(WorkCycle, CancellingRefundsOnlyWhatWasPaidAndAlwaysReleasesTheActors)
{
    struct sCase
    {
        const char* name;
        Game::eWorkState state;
        uint32_t wood;
    };
    // All rows end at 20 wood, for different reasons: idle and prepared orders were never paid,
    // while ordered and working ones get their 5 back in full, even at 99 %. A refund for an
    // unpaid order would show as 25.
    for (const sCase& c :
         {sCase{"idle", Game::WORK_STATE_IDLE, 20}, sCase{"prepared", Game::WORK_STATE_PREPARED, 20},
          sCase{"ordered", Game::WORK_STATE_ORDERED, 20}, sCase{"working at 99 %", Game::WORK_STATE_WORKING, 20}})
    {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the "cancelled" and "released Probe" entries found below
        // belong to this cancel.
        journal.clear();
        if (c.state == Game::WORK_STATE_PREPARED)
            probe->prepareWork(order);
        if (c.state == Game::WORK_STATE_ORDERED)
        {
            probe->prepareWork(order);
            probe->orderWork();
        }
        if (c.state == Game::WORK_STATE_WORKING)
        {
            startWorking();
            // A single frame of 29.7 s brings the order to 29.7 / 30 = 0.99, just short of
            // finishing.
            run(29.7f, 1);
            EXPECT_GT(probe->getOrder().done, 0.98f);
        }
        probe->cancelWork();
        EXPECT_EQ(probe->getWorkState(), Game::WORK_STATE_IDLE);
        EXPECT_EQ(wood(), c.wood);
        EXPECT_EQ(journal.back(), "cancelled");
        // The release is expected in every case, also when nothing had been prepared.
        EXPECT_NE(std::find(journal.begin(), journal.end(), "released Probe"), journal.end());
    }
}

TEST_F(WorkCycle, PaymentAndRefundFlyFromTheProgressBar)
{
    // The lines of every resource batch under the terrain, in the order they were made.
    const auto batchLines = [&] {
        // Walks the terrain's children and keeps only the resource batches, adding one text for
        // each of their items.
        std::vector<std::string> lines;
        terrain().forEachChild([&](UI::cControl* child) {
            if (const auto* batch = dynamic_cast<const Game::FxResourceBatch*>(child))
                for (const UI::cText* item : batch->getItems())
                    lines.push_back(item->getText().toUtf8());
        });
        return lines;
    };
    probe->prepareWork(order);
    probe->orderWork();
    probe->cancelWork();
    const std::vector<std::string> lines = batchLines();
    // Only wood has a cost, so the payment and the refund give one line each. No frame runs in
    // between, so neither has had time to go.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("-5"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("+5"), std::string::npos) << lines[1];
}

TEST_F(WorkCycle, AnUnpaidOrderStaysPreparedAndAReplacedPaidOrderIsRefundedFirst)
{
    // 25 wood is more than the 20 in store. The order is refused: it stays prepared, nothing is
    // taken and no "ordered" entry appears.
    order.cost = {0, 25, 0, 0};
    probe->prepareWork(order);
    probe->orderWork();
    EXPECT_EQ(probe->getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_EQ(wood(), 20u);
    order.cost = {0, 5, 0, 0};
    probe->prepareWork(order);
    probe->orderWork();
    EXPECT_EQ(wood(), 15u);
    // Preparing over a paid order cancels that one first, so its 5 wood come back: 15 + 5 = 20.
    probe->prepareWork(order);
    EXPECT_EQ(wood(), 20u);
    EXPECT_EQ(probe->getWorkState(), Game::WORK_STATE_PREPARED);
    // Only the paid order left entries. Replacing the unpaid one earlier wrote no "cancelled".
    EXPECT_EQ(journal, (std::vector<std::string>{"ordered", "released Probe", "cancelled"}));
}

TEST_F(WorkCycle, AnOrderWithoutCharactersWorksOnceOrderedAndTimeZeroShowsAFullBar)
{
    // With nobody to wait for, ordering leads straight to working.
    order.characters = {};
    // With a zero time, elapsed over total has no usable value, so progress must come out as
    // exactly 1 when the order ends.
    order.time = 0.0f;
    probe->prepareWork(order);
    probe->orderWork();
    EXPECT_EQ(probe->getWorkState(), Game::WORK_STATE_WORKING);
    run(0.02f, 1);
    EXPECT_EQ(probe->getWorkState(), Game::WORK_STATE_IDLE);
    EXPECT_EQ(probe->getOrder().done, 1.0f);
    EXPECT_EQ(probe->getProgressBar()->getProgress(), 1.0f);
}

TEST_F(WorkCycle, TheProductIsTheFinishedOrdersEvenWhenTheNextIsPreparedAtOnce)
{
    probe->preparesNext = true;
    probe->next = order;
    // The follow-up gives 9 of another resource, so a product taken from the wrong order would
    // show at once.
    probe->next.gives = {0, 0, 9, 0};
    startWorking();
    // Three frames of 10 s make up the 30 s order. The probe prepares the next one during the last
    // of them.
    run(10.0f, 3);
    EXPECT_EQ(probe->getWorkState(), Game::WORK_STATE_PREPARED);
    EXPECT_EQ(probe->takeProduct(), (Game::ResourceList{3, 0, 0, 0}));
    // The product is handed out once. A second call gets an empty list.
    EXPECT_EQ(probe->takeProduct(), (Game::ResourceList{}));
}

TEST_F(WorkCycle, ASingleBlinkGivesWayToALoopAndASecondOneStartsOver)
{
    // Frames of 0.05 s; the colour follows the curve one frame behind, as the curve is read before the step.
    probe->startBlinking(BLINK_REASON_GOAL);
    probe->blinkOnce(BLINK_REASON_AVAILABLE);
    // 21 frames are 1.05 s, by when a single blink would have ended. Still blinking means the loop
    // went on and the single blink was ignored.
    frames(21);
    EXPECT_TRUE(probe->isBlinking());
    EXPECT_NEAR(probe->getBlinkColor().a, 0.5f, 0.01f);
    probe->stopBlinking();
    EXPECT_FALSE(probe->isBlinking());
    EXPECT_EQ(probe->getBlinkColor().a, 0.0f);

    probe->blinkOnce(BLINK_REASON_AVAILABLE);
    // Six frames, read one behind, put the curve at 5 * 0.05 = 0.25 s, where alpha is 0.5.
    frames(6);
    EXPECT_NEAR(probe->getBlinkColor().a, 0.5f, 0.01f);
    probe->blinkOnce(BLINK_REASON_RESOURCE);
    // The second blink starts its curve from the beginning, so the 0.5 reached by the first is
    // dropped at once.
    EXPECT_EQ(probe->getBlinkColor().a, 0.0f);
    // Eleven frames put the curve at 0.5 s, its peak. At 18 frames (0.9 s) the blink still runs,
    // and at 21 (1.05 s) it is over.
    frames(11);
    EXPECT_NEAR(probe->getBlinkColor().a, 1.0f, 0.01f);
    frames(7);
    EXPECT_TRUE(probe->isBlinking());
    frames(3);
    EXPECT_FALSE(probe->isBlinking());
    // No curve for the reason: no blink.
    probe->blinkOnce(BLINK_REASON_BLOCKING);
    EXPECT_FALSE(probe->isBlinking());
}

TEST_F(WorkCycle, ScriptEventsAreRegisteredOnceAndBoundOnlyWhenRegistered)
{
    probe->registerEvent("done");
    EXPECT_EQ(test::messageOf([&] { probe->registerEvent("done"); }),
              "The object \"Probe\" has thrown an error:\nCan't register an event: the event 'done' is already "
              "registered.");
    EXPECT_EQ(test::messageOf([&] { probe->readScript("gone", "hide X"); }),
              "The object \"Probe\" has thrown an error:\nCan't read a script: the event 'gone' is not registered.");
    probe->readScript("done", "hide X");
    // The script text comes back just as it was bound. Binding needs the event registered first,
    // as the error above shows.
    EXPECT_EQ(probe->getScript("done"), "hide X");
}

// A holder that keeps a curve controller of the shared look and restarts it still has it after its
// run ended, though the controller's section says "auto_destroy = 1".
TEST_F(WorkCycle, KeptCurveControllersOutliveTheirRunDespiteAutoDestroy)
{
    std::string common = test::kCommonObjectsIni;
    // Inserting right before the [BLINKING] header adds the key to the section above it. The
    // header must exist in the shared text, or `insert` throws.
    common.insert(common.find("[BLINKING]"), "auto_destroy = 1\n");
    resources.addIni("config/game/objects/common.ini",
                     common +
                         "[PRODUCT_PULSE]\nperiod = 0.5\ncurve = objects.curve\nfolder = shake\nauto_destroy = 1\n");
    // A second probe is needed because the fixture's own was made before the ini was replaced.
    auto* workplace = new Probe(journal);
    workplace->init();
    world->addObject(workplace);
    Game::ProductPulse pulse(*workplace->getBodyLayer());
    // Pairs a controller with the call that starts its run, so both holders go through the same
    // steps.
    struct sHolder
    {
        const char* name;
        cCurveController* controller;
        std::function<void()> restart;
    };
    const sHolder holders[] = {
        {"wrong checkpoint", dynamic_cast<cCurveController*>(workplace->getCheckpointWrong()->getChildren().at(0)),
         [&] { workplace->flashWrongCheckpoint(); }},
        {"product pulse", pulse.getController(), [&] { pulse.update(0.5f); }},
    };
    test::CallRecorder<cCurveController*> ends;
    for (const sHolder& holder : holders)
    {
        SCOPED_TRACE(holder.name);
        // The checkpoint's controller is found as its first child by a cast, which gives null if
        // that child is something else.
        ASSERT_NE(holder.controller, nullptr);
        holder.controller->finished.add(ends.delegate());
        // The target is fetched before the run, while the controller is known to exist. It is used
        // later to see whether the controller is still attached.
        const UI::cControl& target = *holder.controller->getTarget();
        holder.restart();
        frames(25);
        // Proves that a run really ended. Without that, finding the controller afterwards would
        // say nothing about auto_destroy.
        ASSERT_EQ(std::ranges::count(ends.calls, holder.controller), 1) << "the run ended";
        holder.restart();
        EXPECT_NE(std::ranges::find(target.getChildren(), holder.controller), target.getChildren().end());
        // The restarted controller is running again, not merely still attached.
        EXPECT_FALSE(holder.controller->isFinished());
    }
}

} // namespace
