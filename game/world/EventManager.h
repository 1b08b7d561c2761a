#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "game/world/ParamList.h"
#include "game/world/Vocabulary.h"

#include <deque>
#include <map>
#include <vector>

namespace Game {

// A listener of game events: (event, key, parameters). A listener copies what it keeps.
using EventListener = iDelegate3<void, eEvent, const RBS::String&, const ParamList&>;

// A listener bound to a member function of an object.
template <class C>
EventListener* makeEventListener(C* object, void (C::*method)(eEvent, const RBS::String&, const ParamList&))
{
    return new MethodDelegate3<C, void, eEvent, const RBS::String&, const ParamList&>(object, method);
}

// Subscribes (or, with subscribe false, unsubscribes) the listener on the event bus; the listener is
// deleted while there is no bus.
void listenToEvent(bool subscribe, eEvent event, const RBS::String& key, EventListener* listener);

// The level's event bus: listeners subscribe to one event and one key (as a rule an object's name,
// or empty), or to every key of an event with the key "*". Main thread only.
//
// Changes while a list fires follow DelegateList: a listener added during the fire is first called
// by the next one; one removed before its turn is not called. Beyond that:
// - a list emptied by an unsubscribe while it fires is dropped only after its fire has returned;
// - a fire of an event and key whose list (or whose event's "*" list) is firing already waits and
//   runs when the outermost fire has returned, so every listener of the first fire is still called
//   once and the second one reaches every listener;
// - a value that is not an event is ignored (a listener or probe handed in is deleted).
class EventManager : public Singleton<EventManager>
{
public:
    // The key whose lists hear every key of their event.
    static inline const RBS::String kAnyKey{"*"};

    EventManager();
    // Deletes every listener still subscribed.
    ~EventManager() override;

    // Takes the listener (null still creates the empty list of the event and key).
    void subscribe(eEvent event, const RBS::String& key, EventListener* listener);
    // Takes the probe; removes the first listener equal to it and deletes the probe.
    void unsubscribe(eEvent event, const RBS::String& key, EventListener* probe);
    // Calls the listeners of (event, key), then those of (event, "*"), each with the real key.
    void fire(eEvent event, const RBS::String& key, const ParamList& params);

    // Subscribed listeners of the event and key; 0 when it has no list.
    size_t getListenerCount(eEvent event, const RBS::String& key) const;
    // Whether the event and key has a list (possibly empty).
    bool hasList(eEvent event, const RBS::String& key) const;

private:
    struct sListeners
    {
        DelegateList<EventListener> list;
        int firing = 0;            // fires of this list in progress
        bool dropWhenIdle = false; // emptied by an unsubscribe while it fired
    };
    using KeyMap = std::map<RBS::String, sListeners>;
    struct sPendingFire
    {
        eEvent event;
        RBS::String key;
        ParamList params;
    };

    static bool isEvent(eEvent event);
    bool isFiring(eEvent event, const RBS::String& key) const;
    void fireNow(eEvent event, const RBS::String& key, const ParamList& params);
    void fireList(KeyMap& keys, const RBS::String& listKey, eEvent event, const RBS::String& key,
                  const ParamList& params);
    static void dropAfterFire(KeyMap& keys, KeyMap::iterator entry);

    std::vector<KeyMap> m_events;
    std::deque<sPendingFire> m_pending;
    int m_depth = 0; // fires in progress, all lists
};

} // namespace Game
