/*
 * Pins down the order in which the event bus calls its listeners and what happens when they change
 * the bus during a call. Listeners are kept in lists by event and key, and those under "*" hear an
 * event whatever its key. A recorder writes a line to the shared journal when called and may then
 * run an action that subscribes, unsubscribes or fires again, so the journal shows the resulting
 * order. The bus owns the recorders it is given.
 */
#include "game/world/EventManager.h"

#include "tests/common/LevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

class EventBus : public test::LevelFixture
{
protected:
    void fire(eEvent event, const char* key, const char* value = nullptr)
    {
        // Without a value the parameter is left out, and the recorder then writes an empty
        // "value=".
        Game::ParamList params;
        if (value)
            params.set("value", value);
        bus->fire(event, key, params);
    }
    // A recorder on (event, key) that runs the action after writing its line.
    test::EventRecorder* listen(eEvent event, const char* key, const std::string& label,
                                std::function<void()> action = {})
    {
        // The bus takes ownership, so the returned pointer is good only while the recorder is
        // subscribed. Tests use it to make a probe, which tells the bus which listener to remove.
        auto* recorder = new test::EventRecorder(journal, label, {"value"}, std::move(action));
        bus->subscribe(event, key, recorder);
        return recorder;
    }
};

TEST_F(EventBus, KeyListenersThenStarListenersHearTheRealKey)
{
    // Subscribed first but called last, since listeners of the exact key go before those of "*".
    // Keys differ by case, so "hut" hears nothing.
    listen(EVENT_OBJECT_CLICKED, "*", "any");
    listen(EVENT_OBJECT_CLICKED, "Hut", "hut");
    listen(EVENT_OBJECT_CLICKED, "hut", "lower");
    listen(EVENT_OBJECT_CLEARED, "Hut", "cleared");
    fire(EVENT_OBJECT_CLICKED, "Hut", "1");
    fire(EVENT_OBJECT_CLICKED, "Mill");
    bus->fire(EVENT_OBJECT_CLICKED, "Well", Game::ParamList::getEmpty());
    EXPECT_EQ(journal, (Journal{"hut:object_clicked:Hut value=1", "any:object_clicked:Hut value=1",
                                "any:object_clicked:Mill value=", "any:object_clicked:Well value="}));
    EXPECT_FALSE(bus->hasList(EVENT_OBJECT_CLICKED, "Mill")); // firing never creates a list
}

// The new listener goes right behind the one that was running, so the second fire gives a, d, b, c
// and not a, b, c, d. The flag keeps a from adding another d on the second fire.
TEST_F(EventBus, AListenerAddedDuringAFireIsCalledFromTheNextFireOnInItsPlace)
{
    auto addD = [&] { listen(EVENT_SCORE_CHANGED, "", "d"); };
    bool added = false;
    listen(EVENT_SCORE_CHANGED, "", "a", [&] {
        if (!added)
        {
            added = true;
            addD();
        }
    });
    listen(EVENT_SCORE_CHANGED, "", "b");
    listen(EVENT_SCORE_CHANGED, "", "c");
    fire(EVENT_SCORE_CHANGED, "", "1");
    fire(EVENT_SCORE_CHANGED, "", "2");
    EXPECT_EQ(journal, (Journal{"a:score_changed: value=1", "b:score_changed: value=1", "c:score_changed: value=1",
                                "a:score_changed: value=2", "d:score_changed: value=2", "b:score_changed: value=2",
                                "c:score_changed: value=2"}));
}

TEST_F(EventBus, ListenersRemovedDuringAFire)
{
    // Both pointers are declared first because the action captures them by reference and reads
    // them only during the fire, when they are set. The recorder of a holds the running action, so
    // the bus must not free it before that call returns.
    test::EventRecorder* c = nullptr;
    test::EventRecorder* a = nullptr;
    a = listen(EVENT_GOAL_COMPLETED, "g", "a", [&] {
        bus->unsubscribe(EVENT_GOAL_COMPLETED, "g", c->probe()); // waiting: not called
        bus->unsubscribe(EVENT_GOAL_COMPLETED, "g", a->probe()); // itself, from its own call
    });
    listen(EVENT_GOAL_COMPLETED, "g", "b");
    c = listen(EVENT_GOAL_COMPLETED, "g", "c");
    fire(EVENT_GOAL_COMPLETED, "g", "1");
    fire(EVENT_GOAL_COMPLETED, "g", "2");
    EXPECT_EQ(journal,
              (Journal{"a:goal_completed:g value=1", "b:goal_completed:g value=1", "b:goal_completed:g value=2"}));
    EXPECT_EQ(bus->getListenerCount(EVENT_GOAL_COMPLETED, "g"), 1u);
}

// The list must outlive the loop that walks it, even when its last listener has gone. It is
// dropped once the fire is over, and the second fire finds nobody.
TEST_F(EventBus, TheLastListenerLeavingDuringTheFireDropsTheListAfterwards)
{
    test::EventRecorder* only = nullptr;
    only = listen(EVENT_STORAGE_CHANGED, "*", "only", [&] {
        bus->unsubscribe(EVENT_STORAGE_CHANGED, "*", only->probe());
        EXPECT_TRUE(bus->hasList(EVENT_STORAGE_CHANGED, "*")); // not freed under the fire
    });
    fire(EVENT_STORAGE_CHANGED, "");
    EXPECT_FALSE(bus->hasList(EVENT_STORAGE_CHANGED, "*"));
    fire(EVENT_STORAGE_CHANGED, "");
    EXPECT_EQ(journal, (Journal{"only:storage_changed: value="}));

    // Emptied and filled again within the fire: the list stays with its new listener.
    test::EventRecorder* first = nullptr;
    first = listen(EVENT_SCORE_CHANGED, "", "first", [&] {
        bus->unsubscribe(EVENT_SCORE_CHANGED, "", first->probe());
        listen(EVENT_SCORE_CHANGED, "", "second");
    });
    fire(EVENT_SCORE_CHANGED, "");
    fire(EVENT_SCORE_CHANGED, "");
    EXPECT_EQ(journal.back(), "second:score_changed: value=");
    EXPECT_EQ(bus->getListenerCount(EVENT_SCORE_CHANGED, ""), 1u);
}

// The inner fire for Hut is put off until the outer one has passed through both the Hut and the
// "*" list. The one for Mill runs in the middle of it, because neither of its lists is being
// walked at that time. The flag stops the delayed fire from starting another.
TEST_F(EventBus, ANestedFireOfTheSameListRunsAfterTheOuterFireReachedEveryone)
{
    bool nested = false;
    listen(EVENT_OBJECT_UPGRADED, "Hut", "a", [&] {
        if (!nested)
        {
            nested = true;
            fire(EVENT_OBJECT_UPGRADED, "Hut", "inner");
            fire(EVENT_OBJECT_UPGRADED, "Mill", "other"); // "*" is not firing yet: at once
        }
    });
    listen(EVENT_OBJECT_UPGRADED, "Hut", "b");
    listen(EVENT_OBJECT_UPGRADED, "*", "any");
    fire(EVENT_OBJECT_UPGRADED, "Hut", "outer");
    EXPECT_EQ(journal, (Journal{"a:object_upgraded:Hut value=outer", "any:object_upgraded:Mill value=other",
                                "b:object_upgraded:Hut value=outer", "any:object_upgraded:Hut value=outer",
                                "a:object_upgraded:Hut value=inner", "b:object_upgraded:Hut value=inner",
                                "any:object_upgraded:Hut value=inner"}));
}

// The Pile list is idle here, but the fire needs the "*" list too, and that one is being walked.
// So the whole fire waits, and the pile listener is not called ahead.
TEST_F(EventBus, AFireFromAStarListenerWaitsForTheStarList)
{
    bool nested = false;
    listen(EVENT_OBJECT_CLEARED, "*", "any", [&] {
        if (!nested)
        {
            nested = true;
            fire(EVENT_OBJECT_CLEARED, "Pile", "inner");
        }
    });
    listen(EVENT_OBJECT_CLEARED, "*", "any2");
    listen(EVENT_OBJECT_CLEARED, "Pile", "pile");
    fire(EVENT_OBJECT_CLEARED, "Rock", "outer");
    EXPECT_EQ(journal, (Journal{"any:object_cleared:Rock value=outer", "any2:object_cleared:Rock value=outer",
                                "pile:object_cleared:Pile value=inner", "any:object_cleared:Pile value=inner",
                                "any2:object_cleared:Pile value=inner"}));
}

// Run under ASan: every listener and probe handed to the bus is deleted exactly once.
TEST_F(EventBus, EveryDelegateHandedOverIsDeleted)
{
    // The bus keeps no list for this value: subscribing leaves the count at 0 and firing calls
    // nobody, but the delegates passed in are still its to delete.
    const eEvent past = eEvent(27);
    bus->subscribe(past, "x", new test::EventRecorder(journal, "past"));
    bus->unsubscribe(past, "x", new test::EventRecorder(journal, "probe"));
    bus->fire(past, "x", Game::ParamList::getEmpty());
    bus->fire(eEvent(30), "x", Game::ParamList::getEmpty());
    EXPECT_EQ(bus->getListenerCount(past, "x"), 0u);

    bus->unsubscribe(EVENT_SCORE_CHANGED, "nobody", new test::EventRecorder(journal, "probe"));
    listen(EVENT_SCORE_CHANGED, "", "kept");
    // A probe that matches no subscribed listener removes nothing, so the count stays at 1.
    bus->unsubscribe(EVENT_SCORE_CHANGED, "", new test::EventRecorder(journal, "stranger"));
    EXPECT_EQ(bus->getListenerCount(EVENT_SCORE_CHANGED, ""), 1u);

    // A null listener still creates a list, and firing must pass it by without dropping that list.
    bus->subscribe(EVENT_SCORE_CHANGED, "null", nullptr);
    EXPECT_TRUE(bus->hasList(EVENT_SCORE_CHANGED, "null"));
    fire(EVENT_SCORE_CHANGED, "null");
    EXPECT_TRUE(bus->hasList(EVENT_SCORE_CHANGED, "null"));
    EXPECT_TRUE(journal.empty());
    bus.reset(); // deletes the listeners still subscribed
}

// The fixture's bus is already registered, so a second constructor has to throw.
TEST_F(EventBus, OneBusAtATime)
{
    EXPECT_EQ(Game::EventManager::getInstance(), bus.get());
    EXPECT_THROW(Game::EventManager(), Debug::Exception);
}

} // namespace
