/*
 * Delivers events to listeners kept per event and key, calling the key's own list first and then
 * the event's kAnyKey list. Listeners may fire, subscribe and unsubscribe while being called. A
 * fire that would re-enter a running list is queued until the outermost fire is done, while other
 * nested fires run at once. A list emptied during its own call is marked and erased afterwards.
 */
#include "game/world/EventManager.h"

namespace Game {

// Takes over the listener in every case: with no bus it is deleted here, otherwise the bus
// receives it.
void listenToEvent(bool subscribe, eEvent event, const RBS::String& key, EventListener* listener)
{
    EventManager* bus = EventManager::getInstance();
    if (!bus)
        delete listener;
    else if (subscribe)
        bus->subscribe(event, key, listener);
    else
        bus->unsubscribe(event, key, listener);
}

EventManager::EventManager() : m_events(EVENT_COUNT) {}

EventManager::~EventManager() = default;

bool EventManager::isEvent(eEvent event) { return unsigned(event) < unsigned(EVENT_COUNT); }

void EventManager::subscribe(eEvent event, const RBS::String& key, EventListener* listener)
{
    if (!isEvent(event))
    {
        delete listener;
        return;
    }
    // The index operator creates the key's entry on the first subscription.
    m_events[size_t(event)][key].list.add(listener);
}

// The probe is a second listener object that only identifies the one to remove. It is deleted here
// when there is no list to search, and handed to remove() otherwise.
void EventManager::unsubscribe(eEvent event, const RBS::String& key, EventListener* probe)
{
    if (!isEvent(event))
    {
        delete probe;
        return;
    }
    KeyMap& keys = m_events[size_t(event)];
    const auto entry = keys.find(key);
    if (entry == keys.end())
    {
        delete probe;
        return;
    }
    sListeners& listeners = entry->second;
    listeners.list.remove(probe);
    if (!listeners.list.isEmpty())
        return;
    // Erasing now would destroy the list while its fire() is still running.
    if (listeners.firing > 0)
        listeners.dropWhenIdle = true;
    else
        keys.erase(entry);
}

void EventManager::fire(eEvent event, const RBS::String& key, const ParamList& params)
{
    if (!isEvent(event))
        return;
    // While the list of key "a" runs, firing "a" again is queued but "b" goes out at once; while
    // the kAnyKey list runs, every key of that event is queued.
    if (isFiring(event, key))
    {
        m_pending.push_back({event, key, params});
        return;
    }
    try
    {
        fireNow(event, key, params);
        // Only the outermost fire empties the queue. Fires queued during the loop join its end and
        // are delivered in order by the same loop.
        if (m_depth > 0)
            return;
        while (!m_pending.empty())
        {
            const sPendingFire next = std::move(m_pending.front());
            m_pending.pop_front();
            fireNow(next.event, next.key, next.params);
        }
    }
    catch (...)
    {
        // Dropped so that fires left from a failed delivery do not surface in a later, unrelated
        // one. A nested fire leaves the queue to the outermost.
        if (m_depth == 0)
            m_pending.clear();
        throw;
    }
}

size_t EventManager::getListenerCount(eEvent event, const RBS::String& key) const
{
    if (!isEvent(event))
        return 0;
    const KeyMap& keys = m_events[size_t(event)];
    const auto entry = keys.find(key);
    return entry == keys.end() ? 0 : entry->second.list.size();
}

bool EventManager::hasList(eEvent event, const RBS::String& key) const
{
    // Can be true with a listener count of 0, while an emptied list waits for its call to end.
    return isEvent(event) && m_events[size_t(event)].count(key) != 0;
}

bool EventManager::isFiring(eEvent event, const RBS::String& key) const
{
    const KeyMap& keys = m_events[size_t(event)];
    for (const RBS::String* listKey : {&key, &kAnyKey})
    {
        const auto entry = keys.find(*listKey);
        if (entry != keys.end() && entry->second.firing > 0)
            return true;
    }
    return false;
}

void EventManager::fireNow(eEvent event, const RBS::String& key, const ParamList& params)
{
    KeyMap& keys = m_events[size_t(event)];
    ++m_depth;
    try
    {
        fireList(keys, key, event, key, params);
        fireList(keys, kAnyKey, event, key, params);
    }
    catch (...)
    {
        // Without this, m_depth would stay above 0 and the queue would never be emptied again.
        --m_depth;
        throw;
    }
    --m_depth;
}

// The entry stays in the map while it fires (an unsubscribe that empties it only marks it), so it
// is still valid when the fire returns.
void EventManager::fireList(KeyMap& keys, const RBS::String& listKey, eEvent event, const RBS::String& key,
                            const ParamList& params)
{
    const auto entry = keys.find(listKey);
    if (entry == keys.end())
        return;
    ++entry->second.firing;
    try
    {
        entry->second.list.fire(event, key, params);
    }
    catch (...)
    {
        dropAfterFire(keys, entry);
        throw;
    }
    dropAfterFire(keys, entry);
}

void EventManager::dropAfterFire(KeyMap& keys, KeyMap::iterator entry)
{
    sListeners& listeners = entry->second;
    if (--listeners.firing > 0 || !listeners.dropWhenIdle)
        return;
    // A listener may have subscribed after the list was marked; then the entry stays and only the
    // mark is cleared.
    if (listeners.list.isEmpty())
        keys.erase(entry);
    else
        listeners.dropWhenIdle = false;
}

} // namespace Game
