/*
 * Plays figures of huts through their tasks on a short road: working, delivering, fighting,
 * waiting and walking home, and the looks they are drawn with. The fixture replaces the maker of
 * residents, so huts create figures that note how their tasks ended. A test opens a level of huts
 * and perhaps a store, places a field or an enemy, runs frames until a condition holds and then
 * reads task endings, storage, trophies and events. The maker has to be in place before a level
 * opens and goes back after the world is closed. The tests of look counting and look folders at
 * the end need no level.
 */
#include "engine/ui/Picture.h"
#include "engine/ui/PictureFX.h"
#include "game/effects/FxCharacterBlur.h"
#include "game/effects/FxCharacterWork.h"
#include "game/objects/Character.h"
#include "game/objects/CharacterLook.h"
#include "game/objects/Hut.h"
#include "game/objects/Warehouse.h"
#include "game/world/Makers.h"
#include "game/world/PathGraph.h"
#include "game/world/Skills.h"
#include "game/world/TaskDeliveryResource.h"
#include "game/world/TaskReturnHome.h"
#include "game/world/TaskWait.h"
#include "game/world/TaskWork.h"
#include "tests/common/FakeEnemy.h"
#include "tests/common/FakeIni.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Two residents live in each hut, and they leave at least 0.1 s apart, which is two frames of 50
// ms.
const char* const kRules = "[HOUSE]\nmax_level = 1\nneed_time = 5\nneed_worker = 1\nchar_number = 2\n"
                           "leave_interval = 0.1\n"
                           "[STORE]\nmax_level = 1\nneed_time = 5\nneed_worker = 1\nbonus = 0\n";
// Appended after a `[COMMON]` section that is still open, so it has to begin with a section of its
// own.
const char* const kHutLook = "[CHARACTER_MARKS]\npicture = mark_out\npicture_inside = mark_in\n"
                             "picture_outside = mark_out\nposition_1 = -10,20\nposition_2 = 0,20\n"
                             "[LEVEL_1]\nclick_area = -20,-20,20,-20,20,20,-20,20\n"
                             "[LEVEL_1_PIC]\npicture = intact\n[LEVEL_1_RUINED]\npicture = ruined\n";

// A figure sheet in eight directions (or one) for the section.
std::string animation(const std::string& section, bool eightDirections, const std::string& extra = "")
{
    // Four frames in 0.4 s, which is 0.1 s or two test frames for each.
    const std::string frames = "picture = figure\nanim_frame_size = 16,16\nanim_frame_count = 4\nanim_length = 0.4\n";
    if (!eightDirections)
        return "[" + section + "]\n" + frames + extra;
    // In the eight-direction form the extra keys go into the parent section, apart from the
    // direction sections that hold the frames. The chop's action frame and effect are thus written
    // once for all directions.
    std::string text = "[" + section + "]\n" + extra;
    // Five sheets cover eight directions: those facing left have no sheet and are mirrored from
    // the right.
    for (const char* suffix : {"_U", "_UR", "_R", "_DR", "_D"})
        text += "[" + section + suffix + "]\n" + frames;
    return text;
}

// A figure of the kind walking 1000 units a second (an edge of 50 a frame), its work animation
// "chop" making the effect CHIPS on frame 1.
std::string figureIni(const std::string& logic, const std::string& common = "")
{
    // `common` lands at the end of `[COMMON]`, directly before the next section header, so each
    // line passed in needs its own line break.
    return "[COMMON]\nlogic = " + logic + "\nmoving_speed_base = 1000\n" + common +
           "[PICTURE_BODY]\n[PICTURE_ICON]\npicture_food = carry_food\npicture_wood = carry_wood\n"
           "picture_stone = carry_stone\npicture_money = carry_money\n" +
           animation("ANIM_STAND", false) + animation("ANIM_RUN", true) + animation("ANIM_CARRY", true) +
           animation("ANIM_CHOP", true, "action_frame = 1\naction_effect = CHIPS\n") + animation("ANIM_ATTACK", true) +
           animation("ANIM_DANCE", false);
}

// A workplace whose one order the test sets; what a take order hands over, by its type.
class Field : public Game::Workplace
{
public:
    explicit Field(eObjectType type) : m_type(type) {}

    eObjectType getType() const override { return m_type; }
    // A field takes no clicks; the tests order its work directly.
    bool hitTest(const Vector2&) const override { return false; }
    int32_t getCollectedId() const override { return collectedId; }
    RBS::String getCollectedIcon() const override { return "icon_taken"; }

    // Stays -1 unless the test of taken artifacts and skills sets it.
    int32_t collectedId = -1;

private:
    eObjectType m_type;
};

// Records how each of its tasks ended, then reacts as every character does.
class RecordingCharacter : public Game::Character
{
public:
    using Game::Character::Character;

    void onTaskEnded(int32_t type, int32_t result) override
    {
        // Waits are left out, so that the first and last entries name the tasks a test asks about
        // and not the standing between them.
        if (type != Game::TASK_WAIT)
            endings.emplace_back(type, result);
        // The base class comes second: its reaction may set or end another task, and noting first
        // keeps the entries in the order in which the tasks ended.
        Game::Character::onTaskEnded(type, result);
    }

    // Pairs of task type and result, oldest first.
    std::vector<std::pair<int32_t, int32_t>> endings;
};

// Road nodes 1 .. 6 in a row (indices 0 .. 5, 50 apart); the hut "Home" with its door at node 2,
// the store "Store" with its door at node 5 (when the level has it). Frames are 50 ms of game and
// level time.
class Characters : public test::BuildingFixture
{
protected:
    Characters()
    {
        addIniFile("config/game/objects/objects_homes.ini", kRules);
        for (const char* kind : {"worker", "clerk", "warrior"})
            resources.addIni(std::string(kind) + ".ini", figureIni(kind));
        // One hut file for each kind of figure; they differ only in the character file they name.
        for (const char* kind : {"worker", "clerk", "warrior"})
            resources.addIni(std::string(kind) + "_hut.ini", std::string("[OBJECT]\ntype = hut\nname = HOUSE\n"
                                                                         "[COMMON]\ncharacter_ini = ") +
                                                                 kind + ".ini\n" + kHutLook);
        resources.addIni("store.ini", "[OBJECT]\ntype = warehouse\nname = STORE\n");
        // The chop names the effect CHIPS, so the effects file has to know it; type `none` keeps
        // these tests free of particles. The looks fixture further down registers a real effect in
        // its place.
        resources.addIni(Game::Character::kEffectsIni, "[CHIPS]\neffect_type = none\n");
        for (const char* picture : {"figure", "carry_food", "carry_wood", "carry_stone", "carry_money", "icon_taken"})
            resources.addTexture(picture, 16, 16);
        m_savedMaker = Game::Makers::get().resident;
        // The function holds `this`, so it must not outlive the fixture; the destructor puts the
        // saved maker back.
        Game::Makers::get().resident = [this](Game::Hut& home, const RBS::String& ini) -> Game::iCharacter* {
            auto* figure = new RecordingCharacter(home, ini);
            figure->init();
            // `figures` only notes the pointer. The figure itself is handed to the hut, and the
            // entry goes stale once the world drops it.
            figures.push_back(figure);
            return figure;
        };
        // The conversion to float comes before the division: in whole numbers 50 / 1000 would be 0
        // and the level clock would stand still.
        levelClock.step = float(kFrameMs) / 1000.0f;
    }
    ~Characters() override
    {
        // The world is closed first, while `figures` and the fixture's maker still exist.
        closeWorld();
        Game::Makers::get().resident = m_savedMaker;
    }

    static std::string hut(const std::string& name, const std::string& kind, const std::string& door = "2")
    {
        // Node numbers in a placement count from 1, those in the code from 0: the default door "2"
        // is index 1. The hut starts at level 1, so its residents are there as soon as the level
        // is open.
        return "<hut ini=\"" + kind + "_hut.ini\" name=\"" + name +
               "\" position=\"150,150\" build_nodes=\"1\" door_node=\"" + door + "\" current_level=\"1\"/>";
    }
    static std::string store()
    {
        // Door node 5 is index 4, the node that a delivery to the store reports.
        return "<store ini=\"store.ini\" name=\"Store\" position=\"300,150\" "
               "build_nodes=\"4\" door_node=\"5\" current_level=\"1\"/>";
    }

    // A field at the node index, ordered at once: it needs the characters, works `time` seconds and
    // gives the resources.
    Field& orderField(int32_t node, const Game::CharacterList& characters, const Game::ResourceList& gives,
                      float workTime = 0.2f, eObjectType type = OBJECT_TYPE_CUSTOM, std::vector<int> nodes = {})
    {
        auto* field = new Field(type);
        field->init();
        field->setName("Field");
        // The field stands 20 above its node, so a worker on the node faces up towards it.
        field->setPosition(world->getRoadGraph().getNodePosition(node) + Vector2(0.0f, -20.0f));
        field->show();
        field->enable();
        field->activate();
        world->addObject(field);
        Game::WorkParams order;
        order.animation = "chop";
        // Without a list of its own the field is worked from its one node. An order for two
        // workers names two nodes, so that each has a place.
        order.workNodes = nodes.empty() ? std::vector<int>{node} : std::move(nodes);
        order.characters = characters;
        // Amounts run food, wood, stone, money: {0, 3, 2, 0} is three wood and two stone. The
        // character counts above begin with workers, then clerks.
        order.gives = gives;
        order.time = workTime;
        // The order has to be on the field before the world queues it, since the queue is given
        // nothing but the field.
        field->prepareWork(order);
        world->queueWork(field);
        return *field;
    }
    // Frames until the condition holds; false after `most` frames.
    bool runUntil(const std::function<bool()>& condition, int most = 400)
    {
        // The condition is checked before each frame, so one that already holds costs no frame,
        // and once more after the last frame. The default of 400 frames is 20 s.
        for (int i = 0; i < most; ++i)
        {
            if (condition())
                return true;
            frame();
        }
        return condition();
    }
    static Game::eTaskType taskOf(const Game::Character& figure)
    {
        // A figure without a task counts as waiting, so an expected `TASK_WAIT` covers both cases.
        return figure.getTask() ? figure.getTask()->getType() : Game::TASK_WAIT;
    }
    static RBS::String animationOf(const Game::Character& figure)
    {
        return figure.getTask() ? figure.getTask()->getAnimation() : RBS::String();
    }
    static float returnWait(const Game::Character& figure)
    {
        const auto* task = dynamic_cast<const Game::TaskReturnHome*>(figure.getTask());
        // -1 stands for a figure on some other task, which keeps it apart from a real return home
        // with a wait of 0.
        return task ? task->getWaitTime() : -1.0f;
    }
    bool inWorld(const Game::Character* figure) const
    {
        const auto& objects = world->getObjects();
        // The pointer is only looked up in the list of objects; the figure is not asked anything.
        return std::find(objects.begin(), objects.end(), figure) != objects.end();
    }

    // Figures in the order in which they were made, two for each hut: with two huts, index 2 is
    // the first resident of the second one. The list also grows with each level opened, so tests
    // that loop over levels clear it first.
    std::vector<RecordingCharacter*> figures;

private:
    std::function<Game::iCharacter*(Game::Hut&, const RBS::String&)> m_savedMaker;
};

using Ending = std::pair<int32_t, int32_t>;

TEST_F(Characters, AFinishedWorkCarriesItsProductToTheNearestStoreShowingTheFirstResourceThenWaitsBeforeHome)
{
    openLevel(hut("Home", "worker") + store(), "");
    Field& field = orderField(5, {1, 0, 0}, {0, 3, 2, 0});
    RecordingCharacter& worker = *figures.front();
    ASSERT_TRUE(runUntil([&] { return taskOf(worker) == Game::TASK_DELIVERY_RESOURCE; }));
    EXPECT_EQ(worker.endings, (std::vector<Ending>{{Game::TASK_WORK, Game::TASK_RESULT_DONE}}));
    // The cast to a reference throws if the worker has some other task, so the two checks below
    // surely look at a delivery.
    const auto& delivery = dynamic_cast<const Game::TaskDeliveryResource&>(*worker.getTask());
    EXPECT_EQ(delivery.getDeliveryName(), "Store");
    EXPECT_EQ(delivery.getDeliveryNode(), 4);
    // The product is 3 wood and 2 stone with no food, so wood is the first resource with an amount
    // and gives the icon. The stone is carried too but not shown.
    EXPECT_EQ(worker.getCarriedIcon()->getPictureName(), "carry_wood");
    EXPECT_TRUE(worker.getCarriedIcon()->isVisible());
    EXPECT_FALSE(worker.isAvailable()) << "carrying";
    EXPECT_EQ(field.takeProduct(), (Game::ResourceList{})) << "the product went with the worker";

    ASSERT_TRUE(runUntil([&] { return taskOf(worker) == Game::TASK_RETURN_HOME; }));
    EXPECT_EQ(storage->getAmount(RESOURCE_WOOD), 3u);
    EXPECT_EQ(storage->getAmount(RESOURCE_STONE), 2u);
    // Each resource moves two trophies forward by the amount delivered, 3 for wood and 2 for
    // stone, in the order of the resources.
    EXPECT_EQ(trophies.requests,
              (std::vector<std::string>{"progress happy_lumberjack 3", "progress advanced_lumberjack 3",
                                        "progress jolly_scabbler 2", "progress able_scabbler 2"}));
    // The walk home does not start at once: the worker stands at the store, free for a new order,
    // until this wait is over.
    EXPECT_EQ(returnWait(worker), Game::Character::kIdleWaitBeforeHome);
    EXPECT_TRUE(worker.isAvailable());
    EXPECT_EQ(animationOf(worker), "stand");
    // The 20 s that `runUntil` allows cover the wait as well as the walk from index 4 back to the
    // door at index 1.
    ASSERT_TRUE(runUntil([&] { return worker.isInside(); }));
    EXPECT_EQ(worker.endings.back(), (Ending{Game::TASK_RETURN_HOME, Game::TASK_RESULT_DONE}));
}

TEST_F(Characters, AWorkWithoutProductOrCutShortSendsTheWorkerHomeAfterFiveSeconds)
{
    struct Case
    {
        const char* name;
        Game::ResourceList gives;
        // When the order is cancelled: never, while walking, while working.
        int cancel;
        int32_t result;
    };
    // The result tells when the order was cut: a worker still on the road fails, one already
    // working ends with the task under way. Work that runs to its end is done even if it produced
    // nothing.
    const Case cases[] = {
        {"nothing produced", {0, 0, 0, 0}, 0, Game::TASK_RESULT_DONE},
        {"cancelled while walking", {0, 3, 0, 0}, 1, Game::TASK_RESULT_FAILED},
        {"cancelled while working", {0, 3, 0, 0}, 2, Game::TASK_RESULT_UNDER_WAY},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        // The pointers left from the previous case belong to a closed world, and `figures.front()`
        // has to be the new worker.
        figures.clear();
        openLevel(hut("Home", "worker") + store(), "");
        // Five seconds of work leave time to cancel while the worker is still chopping.
        Field& field = orderField(5, {1, 0, 0}, entry.gives, 5.0f);
        RecordingCharacter& worker = *figures.front();
        if (entry.cancel == 1)
        {
            // The door is at index 1, so an edge that starts at 2 or beyond shows that the worker
            // is well on its way when the order is cancelled.
            ASSERT_TRUE(runUntil([&] { return animationOf(worker) == "run" && worker.getEdgeEndA() >= 2; }));
        }
        if (entry.cancel == 2)
        {
            ASSERT_TRUE(runUntil([&] { return animationOf(worker) == "chop"; }));
        }
        if (entry.cancel != 0)
            field.cancelWork();
        ASSERT_TRUE(runUntil([&] { return !worker.endings.empty(); }));
        EXPECT_EQ(worker.endings.front(), (Ending{Game::TASK_WORK, entry.result}));
        // One more frame gives the worker time to take up its next task after the ending.
        frame();
        EXPECT_EQ(taskOf(worker), Game::TASK_RETURN_HOME);
        EXPECT_EQ(returnWait(worker), Game::Character::kIdleWaitBeforeHome);
        // Nothing reaches the store, not even from the two cancelled orders that would have given
        // 3 wood.
        EXPECT_EQ(storage->getAmount(RESOURCE_WOOD), 0u);
        EXPECT_EQ(worker.getWorkplace(), nullptr);
        closeWorld();
    }
}

TEST_F(Characters, TwoWorkersOnOneOrderWaitForEachOtherAndOnlyTheFirstMakesEffects)
{
    openLevel(hut("Home", "worker") + store(), "");
    // Nodes 4 and 5 give each worker a place of its own, and the different distances help to make
    // one arrive before the other.
    Field& field = orderField(5, {2, 0, 0}, {0, 3, 0, 0}, 1.0f, OBJECT_TYPE_CUSTOM, {4, 5});
    ASSERT_EQ(figures.size(), 2u);
    RecordingCharacter& first = *figures[0];
    RecordingCharacter& second = *figures[1];
    // The hut lets them out 0.1 s apart.
    ASSERT_TRUE(runUntil([&] { return field.getArrivedCount() == 1; }));
    // Which of the two comes first is not taken for granted: the one that already stands is the
    // lead, the other is still running.
    RecordingCharacter& lead = animationOf(first) == "stand" ? first : second;
    RecordingCharacter& other = &lead == &first ? second : first;
    // One arrival out of two is not enough; the order stays in the ordered state and the first
    // worker stands until the second is there.
    EXPECT_EQ(field.getWorkState(), Game::WORK_STATE_ORDERED);
    EXPECT_EQ(animationOf(lead), "stand");
    EXPECT_EQ(animationOf(other), "run");
    ASSERT_TRUE(runUntil([&] { return field.getWorkState() == Game::WORK_STATE_WORKING; }));
    // The field changes state first; a frame later both workers show the work animation.
    frame();
    EXPECT_EQ(animationOf(lead), "chop");
    EXPECT_EQ(animationOf(other), "chop");
    EXPECT_TRUE(dynamic_cast<const Game::TaskWork&>(*lead.getTask()).isLead());
    EXPECT_FALSE(dynamic_cast<const Game::TaskWork&>(*other.getTask()).isLead());
    // The action effects follow the lead, so two workers chopping at one field do not double the
    // chips.
    EXPECT_TRUE(lead.areActionEffectsOn());
    EXPECT_FALSE(other.areActionEffectsOn());
    // One carries the product, the other goes home.
    ASSERT_TRUE(runUntil([&] { return !lead.endings.empty() && !other.endings.empty(); }));
    EXPECT_FALSE(lead.areActionEffectsOn());
    std::vector<Game::eTaskType> next{taskOf(first), taskOf(second)};
    // Either worker may be the one that carries the product, so the two next tasks are sorted
    // before they are compared. The expected pair is written in the order of the enum values.
    std::sort(next.begin(), next.end());
    EXPECT_EQ(next, (std::vector<Game::eTaskType>{Game::TASK_DELIVERY_RESOURCE, Game::TASK_RETURN_HOME}));
}

TEST_F(Characters, AWorkerStuckInTheLeaveIntervalStaysInsideAndRetries)
{
    openLevel(hut("Home", "worker") + store(), "");
    orderField(5, {2, 0, 0}, {0, 0, 0, 0}, 1.0f, OBJECT_TYPE_CUSTOM, {4, 5});
    // Sent in the first frame, out in the second.
    frames(2);
    ASSERT_EQ(figures.size(), 2u);
    // Both were sent, but the hut has let just one out; the other still counts as inside.
    const int outside = int(!figures[0]->isInside()) + int(!figures[1]->isInside());
    EXPECT_EQ(outside, 1) << "one left, the other waits for the leave pause";
    EXPECT_EQ(object<Game::Hut>("Home").getInsideCount(), 1u);
    // The pause of 0.1 s is two frames long, so four frames are enough for a second try to
    // succeed.
    ASSERT_TRUE(runUntil([&] { return !figures[0]->isInside() && !figures[1]->isInside(); }, 4));
}

TEST_F(Characters, AWorkerTakenOutOfTheWorldLeavesTheWorkplacesArrivedList)
{
    openLevel(hut("Home", "worker") + store(), "");
    // A work of 5 s makes sure that the worker is still on the arrived list when it is taken away.
    Field& field = orderField(5, {1, 0, 0}, {0, 3, 0, 0}, 5.0f);
    RecordingCharacter& worker = *figures.front();
    ASSERT_TRUE(runUntil([&] { return field.getWorkState() == Game::WORK_STATE_WORKING; }));
    ASSERT_EQ(field.getArrivedList().size(), 1u);
    // First out of the world, then deleted, and then a frame for the field to notice. An entry
    // left on the arrived list would point to a figure that is gone.
    world->removeObject(&worker);
    UI::deleteControl(&worker);
    frame();
    EXPECT_TRUE(field.getArrivedList().empty());
    // The hut had two residents, so one remains.
    EXPECT_TRUE(object<Game::Hut>("Home").getResidents().size() == 1u);
}

TEST_F(Characters, FoodDeliveredIntoItsOwnHutTakesTheWorkerInsideBeforeTheEventAndItStaysThere)
{
    // The level has no store, which leaves the worker's own hut to take the food.
    openLevel(hut("Home", "worker"), "");
    orderField(0, {1, 0, 0}, {3, 0, 0, 0});
    RecordingCharacter& worker = *figures.front();
    bool insideAtEvent = false;
    // The callback runs while the event is being sent and notes whether the worker is inside at
    // that very moment. Checked after the frame, the order of entering and reporting could not be
    // told.
    bus->subscribe(EVENT_RESOURCE_COLLECTED, "Home",
                   new test::EventRecorder(journal, "home", {}, [&] { insideAtEvent = worker.isInside(); }));
    ASSERT_TRUE(runUntil(
        [&] { return !worker.endings.empty() && worker.endings.back().first == Game::TASK_DELIVERY_RESOURCE; }));
    EXPECT_TRUE(insideAtEvent);
    EXPECT_EQ(storage->getAmount(RESOURCE_FOOD), 3u);
    EXPECT_EQ(trophies.requests, (std::vector<std::string>{"progress good_farmer 3", "progress seasoned_farmer 3"}));
    // A few frames more would show a return task that came late; the worker is home already and
    // needs none.
    frames(3);
    EXPECT_EQ(taskOf(worker), Game::TASK_WAIT) << "no return task";
    EXPECT_TRUE(worker.isInside());
    EXPECT_FALSE(worker.getCarriedIcon()->isVisible());
}

TEST_F(Characters, EveryClerkDeliveryAwardsTheRentCollector)
{
    openLevel(hut("Bank", "clerk") + store(), "");
    for (int round = 0; round < 2; ++round)
    {
        orderField(5, {0, 1, 0}, {0, 0, 0, 2});
        // The storage keeps what the first round brought, so the expected money is 2 and then 4.
        ASSERT_TRUE(runUntil([&] { return storage->getAmount(RESOURCE_MONEY) == uint32_t(2 * (round + 1)); }));
        // The field of this round has to go, since the next round puts up another one under the
        // same name.
        world->removeObject(world->findObject("Field"));
    }
    // The award is asked for on each delivery, not just the first, while the progress request
    // carries the amount of 2.
    EXPECT_EQ(trophies.requests,
              (std::vector<std::string>{"award daring_rent_collector", "progress storm_of_the_debtors 2",
                                        "award daring_rent_collector", "progress storm_of_the_debtors 2"}));
}

TEST_F(Characters, WithoutAReachableDeliveryPointTheProductStaysAndTheWorkerGoesHomeAfterFiveSeconds)
{
    openLevel(hut("Home", "worker"), "");
    Field& field = orderField(5, {1, 0, 0}, {0, 3, 0, 0}, 1.0f);
    RecordingCharacter& worker = *figures.front();
    // The road is closed only after the work has begun; closed earlier, it would keep the worker
    // from reaching the field.
    ASSERT_TRUE(runUntil([&] { return field.getWorkState() == Game::WORK_STATE_WORKING; }));
    // The road between the field and the hut closes.
    world->getRoadGraph().lockNode(3, 1.0f);
    ASSERT_TRUE(runUntil([&] { return !worker.endings.empty(); }));
    // The work itself still counts as done; it is the delivery that never begins.
    EXPECT_EQ(worker.endings.front(), (Ending{Game::TASK_WORK, Game::TASK_RESULT_DONE}));
    EXPECT_EQ(taskOf(worker), Game::TASK_RETURN_HOME);
    EXPECT_EQ(returnWait(worker), Game::Character::kIdleWaitBeforeHome);
    EXPECT_FALSE(worker.getCarriedIcon()->isVisible());
    EXPECT_EQ(field.takeProduct(), (Game::ResourceList{0, 3, 0, 0})) << "the product stays at the field";
    const auto notices = logs.texts("game");
    // The notice about the field is counted to be exactly one, so a message repeated in each frame
    // would fail the test.
    EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                            [](const std::string& line) {
                                return line.starts_with("NOTICE") && line.find("\"Field\"") != std::string::npos;
                            }),
              1);
}

TEST_F(Characters, AnArtifactOrSkillTakenIsCarriedHomeAndCollectedThere)
{
    struct Case
    {
        eObjectType type;
        int32_t id;
        eEvent event;
        std::string line;
    };
    const Case cases[] = {
        {OBJECT_TYPE_ARTIFACT, ARTIFACT_ICE_KEY, EVENT_ARTIFACT_COLLECTED,
         "artifact:artifact_collected:Home artifact=ice_key"},
        {OBJECT_TYPE_SKILL, SKILL_RUN, EVENT_SKILL_COLLECTED, "skill:skill_collected:Home skill=run"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.line);
        figures.clear();
        journal.clear();
        openLevel(hut("Home", "worker") + store(), "");
        record(entry.event, "Home", entry.type == OBJECT_TYPE_ARTIFACT ? "artifact" : "skill",
               {entry.type == OBJECT_TYPE_ARTIFACT ? "artifact" : "skill"});
        Field& field = orderField(5, {1, 0, 0}, {0, 0, 0, 0}, 0.2f, entry.type);
        // Set after the order is queued but before the first frame, so the id is there by the time
        // the work is finished. The order gives no resources; the field's type decides that
        // something else is carried off.
        field.collectedId = entry.id;
        RecordingCharacter& worker = *figures.front();
        ASSERT_TRUE(runUntil([&] { return !worker.endings.empty(); }));
        const Game::eTaskType carry =
            entry.type == OBJECT_TYPE_ARTIFACT ? Game::TASK_DELIVERY_ARTIFACT : Game::TASK_DELIVERY_SKILL;
        // The work has ended in this frame; the next one shows the carrying task.
        frame();
        EXPECT_EQ(taskOf(worker), carry);
        EXPECT_EQ(animationOf(worker), "carry");
        EXPECT_EQ(worker.getCarriedIcon()->getPictureName(), "icon_taken");
        ASSERT_TRUE(runUntil([&] { return worker.endings.back().first == carry; }));
        // The event names the hut: artifacts and skills go home although the level has a store.
        EXPECT_EQ(journal, (std::vector<std::string>{entry.line}));
        EXPECT_TRUE(worker.isInside());
        frame();
        EXPECT_EQ(taskOf(worker), Game::TASK_WAIT) << "it stands";
        closeWorld();
    }
}

// The same road and huts with an enemy on it. A test sets the enemy's fight time or its hostility
// after placing it.
class Fights : public Characters
{
protected:
    test::FakeEnemy& enemyAt(int32_t node)
    {
        auto* enemy = new test::FakeEnemy("Thief");
        enemy->init();
        enemy->switchOn();
        world->addObject(enemy);
        // The enemy is in the world before it is put on a node of that world's road.
        enemy->placeOnNode(node);
        return *enemy;
    }
};

TEST_F(Fights, AWarriorCatchesTheEnemyFightsItsTimeAndWaitsTwoSecondsBeforeHome)
{
    openLevel(hut("Barracks", "warrior"), "");
    test::FakeEnemy& thief = enemyAt(5);
    thief.fightTime = 0.5f;
    // The world picks a warrior for the enemy and tells the enemy about it, which is the first
    // call noted, "ordered".
    world->orderAttack(&thief);
    RecordingCharacter& warrior = *figures.front();
    ASSERT_TRUE(runUntil([&] { return animationOf(warrior) == "attack"; }));
    EXPECT_EQ(thief.calls, (std::vector<std::string>{"ordered", "attacked by "}));
    // The fight lasts the 0.5 s set on the enemy, and the task ends when that time is over.
    ASSERT_TRUE(runUntil([&] { return !warrior.endings.empty(); }));
    EXPECT_EQ(warrior.endings.front(), (Ending{Game::TASK_ATTACK_ENEMY, Game::TASK_RESULT_DONE}));
    EXPECT_EQ(thief.calls.back(), "leaves defeated");
    EXPECT_EQ(trophies.requests, (std::vector<std::string>{"award fearless_defender", "progress invincible_fighter 1",
                                                           "progress great_warlord 1"}));
    // After a fight the warrior waits a time of its own, not the idle wait of a worker.
    EXPECT_EQ(returnWait(warrior), Game::Character::kWaitAfterFight);
}

TEST_F(Fights, AnEnemyReleasedDuringTheFightEndsItFailed)
{
    openLevel(hut("Barracks", "warrior"), "");
    test::FakeEnemy& thief = enemyAt(5);
    // Ten seconds keep the fight going when the enemy is taken out of the world. The warrior then
    // has to end its task without touching the enemy again.
    thief.fightTime = 10.0f;
    world->orderAttack(&thief);
    RecordingCharacter& warrior = *figures.front();
    ASSERT_TRUE(runUntil([&] { return animationOf(warrior) == "attack"; }));
    world->removeObject(&thief);
    UI::deleteControl(&thief);
    frame();
    EXPECT_EQ(warrior.endings.front(), (Ending{Game::TASK_ATTACK_ENEMY, Game::TASK_RESULT_FAILED}));
    EXPECT_EQ(taskOf(warrior), Game::TASK_RETURN_HOME);
    // A fight that was not won brings no award and no progress.
    EXPECT_TRUE(trophies.requests.empty());
}

TEST_F(Fights, AWarriorThatCannotReachTheEnemyEndsTheFightFailedAndTheEnemyStays)
{
    openLevel(hut("Barracks", "warrior"), "");
    // The road to the enemy is closed two nodes before it.
    world->getRoadGraph().lockNode(3, 1.0f);
    test::FakeEnemy& thief = enemyAt(5);
    // Sent by hand: the world sends no warrior that cannot reach.
    RecordingCharacter& warrior = *figures.front();
    warrior.attackEnemy(&thief);
    ASSERT_TRUE(runUntil([&] { return !warrior.endings.empty(); }));
    EXPECT_EQ(warrior.endings.front(), (Ending{Game::TASK_ATTACK_ENEMY, Game::TASK_RESULT_FAILED}));
    // Even "ordered" is missing, because the order did not go through the world.
    EXPECT_TRUE(thief.calls.empty()) << "neither attacked nor gone";
    // The wait after a fight applies although no blow was struck: what counts is that an attack
    // task ended.
    EXPECT_EQ(returnWait(warrior), Game::Character::kWaitAfterFight);
    EXPECT_TRUE(trophies.requests.empty());
}

TEST_F(Fights, AHostileEnemySendsAWorkerHomeAtOnceWhileAWarriorWaitsItsTime)
{
    openLevel(hut("Home", "worker") + hut("Barracks", "warrior", "6"), "");
    test::FakeEnemy& raider = enemyAt(3);
    RecordingCharacter& worker = *figures[0];
    // Index 2 skips the two workers of the first hut; the check below makes sure that it is a
    // warrior.
    RecordingCharacter& warrior = *figures[2];
    ASSERT_EQ(warrior.getKind(), CHARACTER_WARRIOR);
    worker.placeAtNode(4);
    warrior.placeAtNode(4);
    // Both get the same return with a wait of 5 s, so any difference in what they do comes from
    // their kind. The figures stand at index 4 and their doors are at 1 and 5, so each has a way
    // to walk.
    worker.setTask(new Game::TaskReturnHome(&worker, 5.0f, worker.getHomeNode()));
    warrior.setTask(new Game::TaskReturnHome(&warrior, 5.0f, warrior.getHomeNode()));
    raider.hostile = true;
    // The wait begins in the first frame and is cut short in the second.
    frames(2);
    // The hostile enemy ends the worker's wait at once, while the warrior is still standing.
    EXPECT_EQ(animationOf(worker), "run");
    EXPECT_EQ(animationOf(warrior), "stand");
    // The warrior's wait began in the first frame: 4.85 s later it still stands.
    frames(97);
    EXPECT_EQ(animationOf(warrior), "stand");
    // 2 + 97 = 99 frames are 4.95 s, just under the 5 s of the wait; the four frames allowed here
    // carry the warrior past it.
    ASSERT_TRUE(runUntil([&] { return animationOf(warrior) == "run"; }, 4));
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class HutRuin : public Characters
{
};

TEST_F(HutRuin, AvailableResidentsWalkHomeAtOnceAndVanishTheFrameAfterArriving)
{
    openLevel(hut("Home", "worker") + store(), "");
    Game::Hut& home = object<Game::Hut>("Home");
    RecordingCharacter& outside = *figures[0];
    RecordingCharacter& inside = *figures[1];
    // Standing two nodes from its door, free for orders.
    outside.placeAtNode(3);
    // A plain waiting task makes the figure one that could take an order, the state in which a
    // ruin sends it home at once.
    outside.setTask(new Game::TaskWait(&outside, "stand"));
    home.executeCommand(SCRIPT_ACTION_RUIN, {});
    EXPECT_EQ(taskOf(outside), Game::TASK_RETURN_HOME);
    // No five seconds of waiting here: with its hut in ruins the figure sets off at once, and it
    // takes no more orders on the way.
    EXPECT_EQ(returnWait(outside), 0.0f);
    EXPECT_FALSE(outside.isAvailable());
    int pendingAt = -1;
    int goneAt = -1;
    Vector2 arrivedAt;
    // Notes two frames: the first in which the figure is marked for removal and the first in which
    // the world no longer has it.
    for (int frameCount = 1; goneAt < 0 && frameCount < 100; ++frameCount)
    {
        frame();
        // Asked before anything else, because the figure must not be read once the world has
        // dropped it.
        if (!inWorld(&outside))
            goneAt = frameCount;
        else if (pendingAt < 0 && outside.isRemovePending())
        {
            pendingAt = frameCount;
            arrivedAt = outside.getPosition();
        }
    }
    // More than one frame, so it really walked and was not removed on the spot.
    ASSERT_GT(pendingAt, 1);
    EXPECT_EQ(goneAt, pendingAt + 1);
    // Index 1 is the door node 2 of the hut, two nodes from where the figure stood.
    EXPECT_EQ(arrivedAt, world->getRoadGraph().getNodePosition(1)) << "at its door";
    // The resident indoors has no way to walk and is gone as well by now, so the hut and the
    // world's worker count are both empty.
    EXPECT_FALSE(inWorld(&inside));
    EXPECT_TRUE(home.getResidents().empty());
    EXPECT_EQ(world->getCharacterCount(CHARACTER_WORKER), 0u);
}

TEST_F(HutRuin, ACarryingWorkerDeliversThenVanishes)
{
    openLevel(hut("Home", "worker") + store(), "");
    orderField(5, {1, 0, 0}, {0, 3, 0, 0});
    RecordingCharacter& worker = *figures.front();
    ASSERT_TRUE(runUntil([&] { return taskOf(worker) == Game::TASK_DELIVERY_RESOURCE; }));
    object<Game::Hut>("Home").executeCommand(SCRIPT_ACTION_RUIN, {});
    EXPECT_EQ(taskOf(worker), Game::TASK_DELIVERY_RESOURCE) << "a busy one finishes first";
    ASSERT_TRUE(runUntil([&] { return worker.isRemovePending(); }));
    // The load is in the store by the time the worker is marked, so a ruined hut does not cost the
    // product.
    EXPECT_EQ(storage->getAmount(RESOURCE_WOOD), 3u);
    frame();
    EXPECT_FALSE(inWorld(&worker));
}

TEST_F(Characters, TheCharacterIniGivesKindSpeedBlurSkillAndCarriedPictures)
{
    // The file is called runner but its `logic` is clerk: the kind comes from that key.
    resources.addIni("runner.ini", figureIni("clerk", "blur_work_skill = work\n"));
    resources.addIni("runner_hut.ini", std::string("[OBJECT]\ntype = hut\nname = HOUSE\n[COMMON]\n"
                                                   "character_ini = runner.ini\n") +
                                           kHutLook);
    openLevel(hut("Home", "runner"), "");
    const RecordingCharacter& runner = *figures.front();
    EXPECT_EQ(runner.getKind(), CHARACTER_CLERK);
    EXPECT_EQ(runner.getBlurWorkSkill(), SKILL_WORK);
    EXPECT_EQ(runner.getMovingSpeedBase(), 1000.0f);
    EXPECT_EQ(runner.getCarriedPictures(),
              (std::array<RBS::String, RESOURCE_COUNT>{"carry_food", "carry_wood", "carry_stone", "carry_money"}));
    // Keyed by the lower-case animation name, as an order uses it, though the section is called
    // `ANIM_CHOP`.
    EXPECT_EQ(runner.getActions().effects.at("chop"), "CHIPS");
    // A new resident is placed on the door node of its hut, index 1.
    EXPECT_EQ(runner.getEdgeEndA(), 1);
    EXPECT_EQ(runner.getPosition(), world->getRoadGraph().getNodePosition(1));
}

TEST_F(Characters, AnUnknownBlurSkillIsWarnedAndAMissingKindIsALoadErrorNamingTheFileAndKey)
{
    resources.addIni("odd.ini", figureIni("worker", "blur_work_skill = juggling\n"));
    resources.addIni("odd_hut.ini", std::string("[OBJECT]\ntype = hut\nname = HOUSE\n[COMMON]\n"
                                                "character_ini = odd.ini\n") +
                                        kHutLook);
    openLevel(hut("Home", "odd"), "");
    // An unknown skill does not stop the load: the figure is made without a work blur, and the
    // warning names the file, the key and the bad word.
    EXPECT_EQ(figures.front()->getBlurWorkSkill(), SKILL_NONE);
    const auto lines = logs.warnings("game");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("odd.ini") != std::string::npos && line.find("blur_work_skill") != std::string::npos &&
               line.find("juggling") != std::string::npos;
    }));
    // An empty kind and an unknown one are treated alike.
    for (const char* logic : {"", "gardener"})
    {
        SCOPED_TRACE(logic);
        resources.addIni("bad.ini", figureIni(logic));
        // Made by hand, not by the hut, so that the error from `init` can be caught here; the hut
        // of the open level only serves as the home.
        auto* figure = new Game::Character(object<Game::Hut>("Home"), "bad.ini");
        const std::string message = test::messageOf([&] { figure->init(); });
        EXPECT_NE(message.find("bad.ini"), std::string::npos) << message;
        EXPECT_NE(message.find("\"logic\""), std::string::npos) << message;
        // This figure was never handed to the world, so the test has to delete it itself.
        UI::deleteControl(figure);
    }
}

// The chop's chips are real work effects; the skills charge in a second and act for a minute.
class Looks : public Characters
{
protected:
    Looks()
    {
        // Takes the place of the `none` effect from the base fixture. A lifetime of 5 s keeps the
        // chips around long enough to be looked at.
        resources.addIni(Game::Character::kEffectsIni,
                         "[CHIPS]\neffect_type = work\npicture = chip\nmax_particles = 4\nemit_amount = 2\n"
                         "lifetime = 5,5\n");
        resources.addTexture("chip", 4, 4);
        resources.addIni("config/game/skills.ini", "[WORK]\ncharge_time = 1\neffect_time = 60\n"
                                                   "[FIGHT]\ncharge_time = 1\neffect_time = 60\n"
                                                   "[RUN]\ncharge_time = 1\neffect_time = 60\n"
                                                   "[PRODUCE]\ncharge_time = 1\neffect_time = 60\n");
    }
    void activate(eSkill skill)
    {
        skills = std::make_unique<Game::Skills>();
        // One second is the whole charge time, so the skill is ready and `activate` can succeed.
        skills->update(1.0f);
        ASSERT_TRUE(skills->activate(skill));
    }
    template <class T>
    std::vector<T*> effects() const
    {
        std::vector<T*> found;
        // Effects are looked for among the terrain's direct children, where the figures' blur
        // copies and work chips are put.
        for (UI::cControl* child : Game::Terrain::getInstance()->getChildren())
            if (auto* effect = dynamic_cast<T*>(child))
                found.push_back(effect);
        return found;
    }

    // Created by `activate`; a test that loops over levels resets it before it closes the world.
    std::unique_ptr<Game::Skills> skills;
};

TEST_F(Looks, TheLeadsChipsFlyInFrontWhileItFacesDownAndBehindWhileItFacesUp)
{
    struct Case
    {
        const char* name;
        float fieldOffset;
        float depthStep;
    };
    // The y axis grows downwards: +20 puts the field below the worker, which then faces down
    // towards the viewer and has the chips one step in front of its body. At -20 it faces away and
    // they are one step behind.
    const Case cases[] = {{"field below: facing the viewer", 20.0f, 1.0f}, {"field above: facing away", -20.0f, -1.0f}};
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        figures.clear();
        openLevel(hut("Home", "worker") + store(), "");
        Field& field = orderField(5, {1, 0, 0}, {0, 1, 0, 0}, 5.0f);
        // Moved after the order but before the first frame, so the worker faces the new place when
        // it arrives.
        field.setPosition(world->getRoadGraph().getNodePosition(5) + Vector2(0.0f, entry.fieldOffset));
        RecordingCharacter& worker = *figures.front();
        ASSERT_TRUE(runUntil([&] { return !effects<Game::FxCharacterWork>().empty(); }));
        EXPECT_EQ(animationOf(worker), "chop");
        const Game::FxCharacterWork& chips = *effects<Game::FxCharacterWork>().front();
        EXPECT_EQ(chips.getDepth(), worker.getBody()->getDepth() + entry.depthStep);
        EXPECT_EQ(chips.getPosition(), worker.getPosition());
        closeWorld();
    }
}

TEST_F(Looks, BlurCopiesFollowEveryHundredthOfASecondOnlyWhileTheirSkillActs)
{
    struct Case
    {
        const char* name;
        const char* blurSkill;
        eSkill active;
        // Copies after ten frames of 10 ms: one at once, then one each 0.02 s, of each figure shown
        // (the work skill's blur also falls on the resident at the door).
        size_t copies;
        bool additive;
    };
    const Case cases[] = {
        {"running with the run skill", "", SKILL_RUN, 5, false},
        {"running without it", "", SKILL_WORK, 0, false},
        {"working with the configured work skill", "work", SKILL_WORK, 10, true},
        {"working with no blur skill configured", "", SKILL_WORK, 0, false},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        figures.clear();
        // Replaces the worker's file before the level is opened, because the residents read it
        // when they are made. An empty name gives a key without a value, which means no work blur.
        resources.addIni("worker.ini", figureIni("worker", std::string("blur_work_skill = ") + entry.blurSkill + "\n"));
        openLevel(hut("Home", "worker") + store(), "");
        const bool working = entry.blurSkill[0] != 0 || entry.active == SKILL_WORK;
        // A work of 60 s cannot end while the copies are being counted.
        orderField(working ? 1 : 5, {1, 0, 0}, {0, 1, 0, 0}, 60.0f);
        RecordingCharacter& worker = *figures.front();
        ASSERT_TRUE(runUntil([&] { return animationOf(worker) == (working ? "chop" : "run"); }));
        // The skill starts only once the wanted animation is showing, so no copies from the way
        // there are in the count.
        activate(entry.active);
        // Frames of 10 ms are finer than the 0.02 s between copies. Ten of them make 0.1 s and
        // room for 5 copies of one figure: at 0, 20, 40, 60 and 80 ms. Two figures shown give 10.
        for (int frameCount = 0; frameCount < 10; ++frameCount)
            frame(10);
        const auto copies = effects<Game::FxCharacterBlur>();
        EXPECT_EQ(copies.size(), entry.copies);
        for (const Game::FxCharacterBlur* copy : copies)
            EXPECT_EQ(copy->hasBlendFlag(UI::BLEND_ADDITIVE), entry.additive);
        // Dropped here because assigning a new object in `activate` would create it before the old
        // one is destroyed, and two sets of skills would exist for a moment.
        skills.reset();
        closeWorld();
    }
}

// A kind's figures take its looks in turn as the world makes them, counted per kind: each reads
// every picture under the first look's folder (all directions of every animation, the mirrored
// ones too) from its own look's folder; pictures elsewhere, the carried icons, stay as they are.
TEST_F(Characters, TheFiguresOfAKindTakeItsLooksInTurn)
{
    const std::string looks = "[LOOKS]\nlook_1 = looks/one/\nlook_2 = looks/two/\nlook_3 = looks/three/\n";
    const auto lookIni = [&](const std::string& logic) {
        std::string text = figureIni(logic) + looks;
        // Puts each figure picture into the first look's folder; the 8 is the length of the text
        // found. The new text no longer contains "= figure", so the search moves on and ends. The
        // carried icons have other names and stay outside the folder.
        for (size_t at = text.find("= figure"); at != std::string::npos; at = text.find("= figure", at + 1))
            text.replace(at, 8, "= looks/one/figure");
        return text;
    };
    resources.addIni("villager.ini", lookIni("worker"));
    resources.addIni("scribe.ini", lookIni("clerk"));
    for (const char* kind : {"villager", "scribe"})
        resources.addIni(std::string(kind) + "_hut.ini", std::string("[OBJECT]\ntype = hut\nname = HOUSE\n"
                                                                     "[COMMON]\ncharacter_ini = ") +
                                                             kind + ".ini\n" + kHutLook);
    const std::vector<std::string> folders = {"looks/one/", "looks/two/", "looks/three/"};
    std::vector<const iTexture*> textures;
    // One texture for each folder, in the order of the looks, so a figure's look number is also
    // the index of the texture it should show.
    for (const std::string& folder : folders)
        textures.push_back(resources.addTexture(folder + "figure", 16, 16));

    // Two residents a hut: the workers of the two huts and the clerks of the third.
    openLevel(hut("Home", "villager") + hut("Home2", "villager", "3") + hut("Office", "scribe", "4"), "");
    ASSERT_EQ(figures.size(), 6u);
    std::vector<size_t> workerLooks;
    std::vector<size_t> clerkLooks;
    for (RecordingCharacter* figure : figures)
        (figure->getKind() == CHARACTER_WORKER ? workerLooks : clerkLooks).push_back(figure->getLook());
    EXPECT_EQ(workerLooks, (std::vector<size_t>{0, 1, 2, 0}));
    EXPECT_EQ(clerkLooks, (std::vector<size_t>{0, 1}));

    for (RecordingCharacter* figure : figures)
    {
        SCOPED_TRACE(figure->getLook());
        const iTexture* own = textures[figure->getLook()];
        UI::Animation body = figure->getBody()->getAnimation();
        EXPECT_EQ(body.getFrameTexture(0.0f), own) << "standing";
        Game::AnimationPlayer& player = figure->getAnimationPlayer();
        for (const char* animation : {"run", "carry", "chop", "attack"})
        {
            // Setting the name alone is followed by `refresh`, so that the current set belongs to
            // this animation before it is read.
            player.setAnimation(animation);
            player.refresh();
            const Game::AnimationSet& set = *player.getCurrentSet();
            // Goes through all eight directions, so a mirrored one that kept the first look's
            // texture would be found.
            for (size_t direction = 0; direction < Game::AnimationSet::kDirectionCount; ++direction)
            {
                UI::Animation frames = set.getDirection(direction).frames;
                EXPECT_EQ(frames.getFrameTexture(0.0f), own) << animation << " " << direction;
            }
        }
        EXPECT_EQ(figure->getCarriedPictures()[RESOURCE_FOOD], "carry_food");
    }
}

// How many looks a character file names: its own and the "look_<n>" keys from 2 on without a gap,
// none without the first look's folder; a figure's look by how many of its kind came before it.
TEST(CharacterLooks, CountTheNamedLooksAndTakeThemInTurn)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> keys;
        size_t looks;
    };
    // The count stops at the first number that is missing or blank: with look_1, look_2 and look_4
    // it is 2, and the fourth is never reached. A file without look_1 has one look, whatever else
    // it names.
    const Case cases[] = {
        {"no looks section", {}, 1},
        {"the first look's folder alone", {{"look_1", "a/"}}, 1},
        {"three more", {{"look_1", "a/"}, {"look_2", "b/"}, {"look_3", "c/"}, {"look_4", "d/"}}, 4},
        {"a gap ends them", {{"look_1", "a/"}, {"look_2", "b/"}, {"look_4", "d/"}}, 2},
        {"an empty one ends them", {{"look_1", "a/"}, {"look_2", " "}, {"look_3", "c/"}}, 1},
        {"looks without the first", {{"look_2", "b/"}}, 1},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        test::FakeIni ini;
        for (const auto& [key, value] : entry.keys)
            ini.set("LOOKS", key, value);
        EXPECT_EQ(Game::CharacterLooks::count(ini), entry.looks);
        // Nine figures go through the longest list of four twice and begin a third round: with
        // four looks, figure 5 gets look 1. With a single look the answer stays 0.
        for (size_t made = 0; made < 9; ++made)
            EXPECT_EQ(Game::CharacterLooks::choose(ini, made), made % entry.looks) << made;
    }
}

// A look reads the file with its folder in place of the first look's, at the start of a value only;
// the first look, and a look the file does not name, read it unchanged.
TEST(CharacterLooks, ALookReadsItsOwnFolderInPlaceOfTheFirst)
{
    test::FakeIni ini;
    ini.set("LOOKS", "look_1", "chars/w/");
    ini.set("LOOKS", "look_2", "chars/w_2/");
    // One value for each case: a picture in the first look's folder, a key that is no path, a
    // picture in another folder, and one that has the folder's name in the middle.
    ini.set("ANIM_RUN_U", "picture", "chars/w/run_u.png");
    ini.set("ANIM_RUN_U", "anim_length", "0.8");
    ini.set("PICTURE_ICON", "picture", "chars/icons/wood.png");
    ini.set("ANIM_ODD", "picture", "old/chars/w/run.png");
    struct Case
    {
        size_t look;
        const char* run;
    };
    // Look 1 is the second folder, since looks count from 0 while their keys count from 1. Look 2
    // has no key in this file and so reads the pictures of the first.
    for (const Case& entry :
         {Case{0, "chars/w/run_u.png"}, Case{1, "chars/w_2/run_u.png"}, Case{2, "chars/w/run_u.png"}})
    {
        SCOPED_TRACE(entry.look);
        const Game::CharacterLookIni look(ini, entry.look);
        EXPECT_EQ(look.getValue("ANIM_RUN_U", "picture"), entry.run);
        EXPECT_EQ(look.getValue("ANIM_RUN_U", "anim_length"), "0.8");
        EXPECT_EQ(look.getValue("PICTURE_ICON", "picture"), "chars/icons/wood.png");
        EXPECT_EQ(look.getValue("ANIM_ODD", "picture"), "old/chars/w/run.png");
        // The folder keys themselves are not rewritten, even for look 1, although this value
        // begins with the very folder that is replaced elsewhere.
        EXPECT_EQ(look.getValue("LOOKS", "look_1"), "chars/w/");
        // A key that the file does not have reads as empty text, with no folder put in front.
        EXPECT_EQ(look.getValue("ANIM_NONE", "picture"), "");
        EXPECT_TRUE(look.hasValue("ANIM_RUN_U", "picture"));
    }
}

} // namespace
