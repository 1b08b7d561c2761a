/*
 * Keeps the level's objects and turns the player's orders into errands for the characters. Loading
 * fills the road graph, then the object list, from which each object also enters the lists of
 * workplaces, enemies or characters it has the face for; addObject and removeObject keep these
 * lists in agreement. Orders wait in queues: queueWork and orderAttack append, the cancel methods
 * take back the newest, and update sends the nearest available character for the oldest. A change
 * of the objects only sets a flag, and the next update sorts once for all changes.
 */
#include "game/world/Location.h"

#include "engine/base/Format.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/platform/CheatManager.h"
#include "engine/platform/ContentPath.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/objects/Object.h"
#include "game/objects/ObjectLoader.h"
#include "game/world/Makers.h"
#include "game/world/PathGraph.h"
#include "game/world/Skills.h"
#include "game/world/Storage.h"
#include "game/world/Terrain.h"
#include "game/world/iCharacter.h"
#include "game/world/iEnemy.h"
#include "game/world/iRoutePreview.h"
#include "game/world/iStatistics.h"
#include "game/world/iWorkplace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

namespace {

const char* const kRoadGraphCheat = "DR";
const char* const kRoutePreviewIni = "config/game/effects/path.ini";
// The distance every search for the nearest starts from; nothing farther is ever chosen.

bool isHostileEnemy(const iEnemy* enemy) { return enemy->isHostile(); }

// A y that cannot be compared (NaN) sorts last: the order must stay a strict one.
float sortableY(const Object& object)
{
    const float y = object.getPosition().y;
    // Compared as it is, a NaN would count as equal to each other y in its layer, and the result
    // would depend on the order the list had before.
    return std::isnan(y) ? std::numeric_limits<float>::infinity() : y;
}

// The draw-order key: layer, then y, then creation order (a fixed total order that repeats).
template <class Item>
struct sDrawKey
{
    int32_t layer = 0;
    float y = 0.0f;
    uint64_t creationNumber = 0;
    Item* item = nullptr;
};

template <class Item>
bool drawsBefore(const sDrawKey<Item>& a, const sDrawKey<Item>& b)
{
    // A lower layer comes first whatever its y: layer 1 at y 300 goes before layer 2 at y 100.
    // Within one layer, y 100 goes before y 300.
    if (a.layer != b.layer)
        return a.layer < b.layer;
    if (a.y != b.y)
        return a.y < b.y;
    return a.creationNumber < b.creationNumber;
}

// Sorts the list by its objects' draw order (front-most first when frontFirst), each key read once.
// The list is mostly in its last order, which a frame changes in few places: an insertion sort
// moves only what is out of place.
template <class Item, class ObjectOf>
void sortByDrawOrder(std::vector<Item*>& list, ObjectOf objectOf, bool frontFirst)
{
    std::vector<sDrawKey<Item>> keys;
    keys.reserve(list.size());
    for (Item* item : list)
    {
        const Object& object = objectOf(*item);
        keys.push_back({object.getLayer(), sortableY(object), object.getCreationNumber(), item});
    }
    const auto before = [frontFirst](const sDrawKey<Item>& a, const sDrawKey<Item>& b) {
        // Swapping the arguments reverses the order exactly, because creation numbers settle the
        // ties.
        return frontFirst ? drawsBefore(b, a) : drawsBefore(a, b);
    };
    // Everything before next is sorted already, which upper_bound relies on. With y values 1, 3,
    // 5, 2 the last one is smaller than its neighbour 5, upper_bound finds 3, and the rotation
    // gives 1, 2, 3, 5. An entry already in place costs one comparison.
    for (auto next = keys.begin(); next != keys.end(); ++next)
        if (next != keys.begin() && before(*next, *std::prev(next)))
            std::rotate(std::upper_bound(keys.begin(), next, *next, before), next, std::next(next));
    for (size_t index = 0; index < keys.size(); ++index)
        list[index] = keys[index].item;
}

template <class Face>
void sortFrontFirst(std::vector<Face*>& list)
{
    sortByDrawOrder(
        list, [](Face& face) -> const Object& { return face.getObject(); }, true);
}

// Takes the first entry of the value out; false when there is none.
template <class T>
bool eraseFirst(std::vector<T*>& list, const T* value)
{
    // Removes one entry only; a second entry of the same value would stay.
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

template <class T>
bool contains(const std::vector<T*>& list, const T* value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Calls the function for each entry of a copy of the list that is still listed when its turn
// comes: the calls (blinks, dances, enemies leaving) may change the list.
template <class T, class Function>
void forEachInList(const std::vector<T*>& list, Function&& function)
{
    // The check compares pointers without following them, so an entry that an earlier call removed
    // and deleted is skipped without being touched.
    const std::vector<T*> copy = list;
    for (T* entry : copy)
        if (contains(list, entry))
            function(entry);
}

} // namespace

Location::Location(UI::cControl* parent) : UI::cControl(parent), m_roadGraph(std::make_unique<PathGraph>()) {}

Location::~Location() = default;

void Location::init()
{
    UI::cControl::init();
    show();
    enable();
    activate();
    m_terrain = UI::createControl<Terrain>(this);
    // Fills the lists that the next steps read: the sort also gives the route preview its depth,
    // so it follows makeRoutePreview, and the warrior check walks the workplaces.
    loadLevel(*iResourceManager::getInstance()->getXml(campaignContentPath("levels/%02d/level.xml")));
    makeRoutePreview();
    sortObjects();
    disableFightWithoutWarriors();
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->registerCheat(kRoadGraphCheat, newRoadGraphCheat());
}

void Location::deinit()
{
    // The cheat calls a method of this object, so it is taken out before the control is shut down.
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(kRoadGraphCheat, newRoadGraphCheat());
    UI::cControl::deinit();
}

iDelegate0<void>* Location::newRoadGraphCheat()
{
    return new MethodDelegate0<Location, void>(this, &Location::toggleRoadGraphDrawing);
}

void Location::makeRoutePreview()
{
    // Without a maker, or when it returns null, there is no preview, and sortObjects and
    // showBlockedRoute go on without it.
    const auto& make = Makers::get().routePreview;
    if (!make)
        return;
    m_routePreview = make(this);
    if (m_routePreview)
        m_routePreview->load(*iResourceManager::getInstance()->getIni(kRoutePreviewIni), "COMMON");
}

void Location::disableFightWithoutWarriors()
{
    // One workplace that can house a warrior is enough to keep the fight skill. The check runs
    // once, from init, so a workplace added later does not change the result.
    const CharacterList oneWarrior = {0, 0, 1};
    for (iWorkplace* workplace : m_workplaces)
        if (workplace->housesCharacters(oneWarrior))
            return;
    if (Skills* skills = Skills::getInstance())
        skills->disable(SKILL_FIGHT);
}

void Location::update()
{
    // The children go first, as they may add, remove or move objects; the sort then covers all of
    // that before anyone is sent.
    UI::cControl::update();
    if (m_sortRequested)
        sortObjects();
    // Work comes before attacks, so a warrior wanted by both is offered to the work first.
    dispatchWork();
    dispatchWarriors();
    // Counts the orders still waiting after this update's dispatch: three work orders and one
    // attack make a chain of 4.
    if (iStatistics* statistics = iStatistics::getInstance())
        statistics->updateMaxChain(uint32_t(m_waitingOrders.size() + m_attackQueue.size()));
    if (m_drawRoadGraph)
        m_roadGraph->debugDraw();
}

void Location::loadLevel(const iXml& root)
{
    m_levelFile = root.getName();
    m_roadGraph->loadLevel(root);
    if (const iXml* objects = root.getChild("objects"))
        loadObjects(*objects, root.getName());
}

void Location::loadObjects(const iXml& objects, const RBS::String& file)
{
    // Marks where the new objects begin. With 5 objects present and 3 loaded, first is 5, so only
    // entries from 5 on are linked, or dropped after a failure.
    const size_t first = m_objects.size();
    const iXml* current = nullptr;
    try
    {
        ObjectLoader* loader = ObjectLoader::getInstance();
        for (const auto& [tag, element] : objects.getChildMap())
        {
            // Remembered for the error message, so that it gives the line of the element that
            // failed. During the linking it is null, and the message gives the line of the whole
            // objects element.
            current = element;
            if (Object* object = loader->createObject(*element))
                addObject(object);
        }
        current = nullptr;
        // Linking waits until all elements have been created, so an object can refer to one that
        // comes later in the file. The size is read anew each time, so objects added by
        // resolveLinks are linked as well.
        for (size_t i = first; i < m_objects.size(); ++i)
            m_objects[i]->resolveLinks();
    }
    catch (...)
    {
        const iXml& where = current ? *current : objects;
        writeLogLine("game", eLogLevel::Error,
                     RBS::format("'%1%', line %2%: the level's objects could not be loaded.", file, where.getLine()));
        // Leaves the objects from before this call in place; the error then goes on to the caller.
        dropObjectsFrom(first);
        throw;
    }
}

void Location::dropObjectsFrom(size_t first)
{
    // Goes from the newest back and reads the last entry anew each time, because the listeners
    // called by removeObject may change the list. The object leaves the lists before it is
    // deleted.
    while (m_objects.size() > first)
    {
        Object* object = m_objects.back();
        removeObject(object);
        UI::deleteControl(object);
    }
}

void Location::addObject(Object* object)
{
    if (contains(m_objects, object))
        return;
    m_objects.push_back(object);
    // The tests are independent, so an object with several faces enters several lists.
    if (auto* workplace = dynamic_cast<iWorkplace*>(object))
        m_workplaces.push_back(workplace);
    if (auto* enemy = dynamic_cast<iEnemy*>(object))
        m_enemies.push_back(enemy);
    if (auto* character = dynamic_cast<iCharacter*>(object))
    {
        const eCharacter kind = character->getKind();
        // Keeps the array index in range. A character of another kind stays in m_objects but is
        // not found for any order.
        if (kind >= 0 && kind < CHARACTER_COUNT)
            m_characters[size_t(kind)].push_back(character);
    }
    m_sortRequested = true;
}

void Location::releaseObject(Object* object)
{
    // Tells every listed object, the released one included while it is listed, and then drops the
    // orders aimed at it. The object stays in the lists; only removeObject takes it out. An index
    // is used because the calls may change the list.
    for (size_t i = 0; i < m_objects.size(); ++i)
        m_objects[i]->onObjectReleased(object);
    if (const auto* enemy = dynamic_cast<iEnemy*>(object))
        eraseFirst(m_attackQueue, enemy);
    if (auto* workplace = dynamic_cast<iWorkplace*>(object))
        forgetOrders(workplace);
}

void Location::forgetOrders(iWorkplace* workplace)
{
    // A workplace can stand in the queue of each kind it needs, so all of them are searched.
    eraseFirst(m_waitingOrders, workplace);
    for (std::vector<iWorkplace*>& queue : m_workQueues)
        eraseFirst(queue, workplace);
}

void Location::removeObject(Object* object)
{
    if (!contains(m_objects, object))
        return;
    // Done while the object is still listed, so the others let go of it before it disappears from
    // the lists.
    releaseObject(object);
    // A listener may have removed the object itself already.
    if (!eraseFirst(m_objects, object))
        return;
    if (const auto* workplace = dynamic_cast<iWorkplace*>(object))
        eraseFirst(m_workplaces, workplace);
    if (const auto* enemy = dynamic_cast<iEnemy*>(object))
        eraseFirst(m_enemies, enemy);
    // All kinds are searched, so the result does not depend on what getKind returns now.
    if (const auto* character = dynamic_cast<iCharacter*>(object))
        for (std::vector<iCharacter*>& kind : m_characters)
            eraseFirst(kind, character);
    // Fired when no list holds the object any more. The object still exists at this point, as
    // deleting it is left to the caller.
    objectRemoved.fire(object);
    m_sortRequested = true;
}

// The argument is not needed, since the whole list is sorted. Several requests before an update
// cost one sort.
void Location::requestSort(Object*) { m_sortRequested = true; }

Object* Location::findObject(const RBS::String& name) const
{
    // When names repeat, the first in list order wins, which after a sort is the one drawn first.
    for (Object* object : m_objects)
        if (object->getName() == name)
            return object;
    return nullptr;
}

void Location::sortObjects()
{
    // Cleared before the work, so that a request made during the sort is kept for the next update.
    m_sortRequested = false;
    sortByDrawOrder(
        m_objects, [](Object& object) -> const Object& { return object; }, false);
    sortFrontFirst(m_workplaces);
    sortFrontFirst(m_enemies);
    // Index 0 goes to the object drawn first. The character lists are not sorted here and keep the
    // order in which they were added.
    for (size_t index = 0; index < m_objects.size(); ++index)
        m_objects[index]->setDepthIndex(uint32_t(index));
    if (!m_routePreview)
        return;
    const std::vector<iCharacter*>& workers = m_characters[CHARACTER_WORKER];
    // Read after the new depth indexes are set. The preview takes the depth of the first worker,
    // or a fixed one when there is none.
    m_routePreview->setDepth(workers.empty() ? kPreviewDepthWithoutWorkers : workers.front()->getObject().getDepth());
}

bool Location::hasCharacters(const CharacterList& list) const
{
    // Counts the characters that exist, busy ones included. A list of 2, 0, 1 needs two of the
    // first kind and one of the third.
    for (size_t kind = 0; kind < CHARACTER_COUNT; ++kind)
        if (m_characters[kind].size() < list[kind])
            return false;
    return true;
}

bool Location::reachesAny(int32_t from, const std::vector<int>& nodes) const
{
    for (const int node : nodes)
    {
        float distance = 0.0f;
        // A node of -1 stands for no node and is skipped. An empty list gives false.
        if (node != -1 && m_roadGraph->getDistance(from, node, &distance, false))
            return true;
    }
    return false;
}

bool Location::hasReachableCharacters(const CharacterList& list, const std::vector<int>& nodes) const
{
    // The plain count is cheap and spares the road searches when there are too few characters
    // anyway.
    if (!hasCharacters(list))
        return false;
    for (size_t kind = 0; kind < CHARACTER_COUNT; ++kind)
    {
        uint32_t reaching = 0;
        for (const iCharacter* character : m_characters[kind])
        {
            // Stops at the needed number; for a kind with a count of 0 this comes before any
            // search. Distances start at the home node, so a character who is away counts as if at
            // home.
            if (reaching >= list[kind])
                break;
            if (reachesAny(character->getHomeNode(), nodes))
                ++reaching;
        }
        if (reaching < list[kind])
            return false;
    }
    return true;
}

size_t Location::countActiveEnemies() const
{
    return size_t(std::count_if(m_enemies.begin(), m_enemies.end(), isHostileEnemy));
}

bool Location::hasActiveEnemies() const { return std::any_of(m_enemies.begin(), m_enemies.end(), isHostileEnemy); }

Location::sNearestCharacter Location::findNearest(eCharacter kind, std::span<const int> nodes,
                                                  const std::vector<iCharacter*>& passed) const
{
    // A road is never shorter than the straight line between its ends: a character farther in a
    // straight line than a road already found (with room for the rounding of a long sum of edges) is
    // not searched. The straight-nearest pair's road is found first, so that few others are.
    const std::vector<iCharacter*>& characters = m_characters[size_t(kind)];
    // The characters in passed are left out even if they still report being available, which lets
    // dispatchKind ask repeatedly without getting the same one.
    const auto available = [&](iCharacter* character) {
        return character->isAvailable() && !contains(passed, character);
    };
    const auto straight = [&](iCharacter* character, int node) {
        return (character->getObject().getPosition() - m_roadGraph->getNodePosition(node)).length();
    };
    const auto straightNearestRoad = [&] {
        iCharacter* nearestCharacter = nullptr;
        int nearestNode = -1;
        float least = 0.0f;
        for (const int node : nodes)
            for (iCharacter* character : characters)
                if (const float length = straight(character, node);
                    available(character) && (!nearestCharacter || length < least))
                {
                    nearestCharacter = character;
                    nearestNode = node;
                    least = length;
                }
        float road = PathGraph::kFarAway;
        // Without a candidate or a road the limit stays at kFarAway, so the main search is not
        // narrowed by a failed guess.
        return nearestCharacter && nearestCharacter->getPathDistance(nearestNode, road) ? road : PathGraph::kFarAway;
    };
    // Serves only as a limit; the pair itself is searched again below. If its road is 300 long, a
    // character 500 away in a straight line is skipped, and once a road of 250 is found, 250
    // becomes the limit.
    const float found = straightNearestRoad();
    sNearestCharacter nearest;
    float best = PathGraph::kFarAway;
    for (const int node : nodes)
    {
        for (iCharacter* character : characters)
        {
            float distance = 0.0f;
            // The cheap tests come first and the road search last. On equal distances the pair
            // found first stays.
            if (available(character) && mayBeWithinByRoad(straight(character, node), std::min(found, best)) &&
                character->getPathDistance(node, distance) && distance < best)
            {
                best = distance;
                nearest = {character, node};
            }
        }
    }
    return nearest;
}

Location::sNearestCharacter Location::findNearestCharacter(eCharacter kind, const std::vector<int>& nodes) const
{
    // findNearest uses the kind as an array index, so a kind out of range ends here with an empty
    // result.
    if (kind < 0 || kind >= CHARACTER_COUNT)
        return {};
    return findNearest(kind, nodes, {});
}

iWorkplace* Location::findNearestDeliveryPoint(eCharacter kind, int32_t node) const
{
    // A road is never shorter than the straight line between its ends: a point farther in a straight
    // line than a road already found (with room for the rounding of a long sum of edges) is not
    // searched. The straight-nearest point's road is found first, so that few others are.
    const Vector2 start = m_roadGraph->getNodePosition(node);
    const auto straight = [&](int32_t delivery) { return (m_roadGraph->getNodePosition(delivery) - start).length(); };
    int32_t straightNearest = -1;
    for (iWorkplace* workplace : m_workplaces)
        if (const int32_t delivery = workplace->getDeliveryNode(kind);
            delivery != -1 && (straightNearest == -1 || straight(delivery) < straight(straightNearest)))
            straightNearest = delivery;
    float found = PathGraph::kFarAway;
    // Set again after a failed search, so that nothing left in found can narrow the loop below.
    if (straightNearest == -1 || !m_roadGraph->getDistance(node, straightNearest, &found, false))
        found = PathGraph::kFarAway;
    iWorkplace* nearest = nullptr;
    float best = PathGraph::kFarAway;
    for (iWorkplace* workplace : m_workplaces)
    {
        const int32_t delivery = workplace->getDeliveryNode(kind);
        float distance = 0.0f;
        if (delivery != -1 && mayBeWithinByRoad(straight(delivery), std::min(found, best)) &&
            m_roadGraph->getDistance(node, delivery, &distance, false) && distance < best)
        {
            best = distance;
            nearest = workplace;
        }
    }
    return nearest;
}

void Location::queueWork(iWorkplace* workplace)
{
    // One entry here for the whole order, and one in the queue of each kind it needs: needs of 2,
    // 0, 1 put the workplace into the first and the third queue.
    m_waitingOrders.push_back(workplace);
    const CharacterList needed = workplace->getNeededCharacters();
    for (size_t kind = 0; kind < CHARACTER_COUNT; ++kind)
        if (needed[kind] != 0)
            m_workQueues[kind].push_back(workplace);
    // Called last, when the order already stands in all its queues.
    workplace->orderWork();
}

bool Location::cancelLastWorkOrder()
{
    // dispatchKind takes an order off this list when it sends the first character, so work that
    // has been started cannot be cancelled here.
    if (m_waitingOrders.empty())
        return false;
    iWorkplace* workplace = m_waitingOrders.back();
    m_waitingOrders.pop_back();
    for (std::vector<iWorkplace*>& queue : m_workQueues)
        eraseFirst(queue, workplace);
    workplace->cancelWork();
    return true;
}

void Location::orderAttack(iEnemy* enemy)
{
    // A second order for a waiting enemy is ignored, so one cancel is enough to take it back.
    if (contains(m_attackQueue, enemy))
        return;
    m_attackQueue.push_back(enemy);
    enemy->setAttackOrdered(true);
}

bool Location::cancelLastAttackOrder()
{
    // An attack leaves the queue once a warrior is sent, so only attacks still waiting can be
    // taken back.
    if (m_attackQueue.empty())
        return false;
    iEnemy* enemy = m_attackQueue.back();
    m_attackQueue.pop_back();
    enemy->setAttackOrdered(false);
    return true;
}

void Location::dispatchWork()
{
    for (size_t kind = 0; kind < CHARACTER_COUNT; ++kind)
        dispatchKind(eCharacter(kind));
}

void Location::dispatchKind(eCharacter kind)
{
    std::vector<iWorkplace*>& queue = m_workQueues[size_t(kind)];
    // While a hostile enemy is present only warriors are sent to work; the orders of the other
    // kinds keep their places.
    if (queue.empty() || (kind != CHARACTER_WARRIOR && hasActiveEnemies()))
        return;
    // Only the oldest order of the kind is served in an update, and those behind it wait even if a
    // character could reach them.
    iWorkplace* workplace = queue.front();
    // A character is sent once an update, even when its order's count does not drop.
    m_sentThisUpdate.clear();
    // With two characters needed and each sending lowering the need by one, the second round
    // reaches 0 and the order leaves the queue. If only one is free, the second search finds
    // nobody and the order stays in front for a later update.
    for (;;)
    {
        const sNearestCharacter nearest = findNearest(kind, workplace->getWorkNodes(), m_sentThisUpdate);
        if (!nearest.character)
            return;
        m_sentThisUpdate.push_back(nearest.character);
        nearest.character->goToWork(workplace, nearest.node);
        // From now on the order counts as started and cancelLastWorkOrder no longer finds it. On
        // later rounds there is nothing left to erase.
        eraseFirst(m_waitingOrders, workplace);
        // Sending may have taken the order back.
        if (queue.empty() || queue.front() != workplace)
            return;
        if (workplace->getNeededCharacters()[size_t(kind)] == 0)
        {
            queue.erase(queue.begin());
            return;
        }
    }
}

void Location::dispatchWarriors()
{
    if (m_attackQueue.empty())
        return;
    iEnemy* enemy = m_attackQueue.front();
    // The distance is measured to one end of the enemy's edge. If no available warrior can get
    // there, the attack stays in front and the later ones wait.
    const int node = enemy->getEdgeEndA();
    m_sentThisUpdate.clear();
    const sNearestCharacter nearest = findNearest(CHARACTER_WARRIOR, std::span<const int>(&node, 1), m_sentThisUpdate);
    if (!nearest.character)
        return;
    nearest.character->attackEnemy(enemy);
    // Erased by value and not by position, since the call before it may have changed the queue.
    eraseFirst(m_attackQueue, enemy);
}

void Location::showBlockedRoute(const CharacterList& characters, const std::vector<int>& nodes)
{
    // nodes must not be empty below, because the route leads to its first node.
    if (isZeroCharacterList(characters) || nodes.empty())
        return;
    for (size_t kind = 0; kind < CHARACTER_COUNT; ++kind)
    {
        if (characters[kind] == 0 || m_characters[kind].empty())
            continue;
        // The first character of the kind stands for all of them. If a road leads from its home to
        // one of the nodes, nothing is shown for this kind.
        const int32_t home = m_characters[kind].front()->getHomeNode();
        if (reachesAny(home, nodes))
            continue;
        std::vector<bool> onRoute;
        // Also fills onRoute, by which each workplace decides whether it stands in the way and
        // blinks.
        const std::vector<int32_t> route = m_roadGraph->getLeastLockedRoute(home, nodes.front(), onRoute);
        if (route.empty())
            continue;
        forEachInList(m_workplaces, [&](iWorkplace* workplace) { workplace->blinkIfOnPath(onRoute); });
        if (m_routePreview)
            m_routePreview->setPath(route);
    }
}

void Location::blinkHomesOfKind(const CharacterList& characters)
{
    forEachInList(m_workplaces, [&](iWorkplace* workplace) {
        if (workplace->housesCharacters(characters))
            workplace->blinkOnce(BLINK_REASON_RESOURCE);
    });
}

void Location::blinkWorkplace(const RBS::String& name)
{
    // An empty name would match each workplace that has no name.
    if (name.isEmpty())
        return;
    forEachInList(m_workplaces, [&](iWorkplace* workplace) {
        if (workplace->getObject().getName() == name)
            workplace->blinkOnce(BLINK_REASON_RESOURCE);
    });
}

void Location::blinkResourceSources(const ResourceList& resources)
{
    // The first pass wants sources whose needed characters exist and can get there. Only when none
    // of them blinks does the second pass run, with the looser form of givesResources and without
    // asking about characters.
    bool blinked = false;
    forEachInList(m_workplaces, [&](iWorkplace* workplace) {
        if (workplace->givesResources(resources, true) &&
            hasReachableCharacters(workplace->getNeededCharacters(), workplace->getWorkNodes()))
        {
            workplace->blinkOnce(BLINK_REASON_RESOURCE);
            blinked = true;
        }
    });
    if (blinked)
        return;
    forEachInList(m_workplaces, [&](iWorkplace* workplace) {
        if (workplace->givesResources(resources, false))
            workplace->blinkOnce(BLINK_REASON_RESOURCE);
    });
}

void Location::blinkAvailableWork()
{
    forEachInList(m_workplaces, [&](iWorkplace* workplace) {
        if (canOrderNow(*workplace))
            workplace->blinkOnce(BLINK_REASON_AVAILABLE);
    });
}

bool Location::canOrderNow(const iWorkplace& workplace) const
{
    const Storage* storage = Storage::getInstance();
    // The state and the stored resources are compared before the road search, which costs most.
    // Without a storage nothing can be ordered.
    return workplace.getWorkState() == WORK_STATE_PREPARED && storage &&
           storage->hasResources(workplace.getNeededResources()) &&
           hasReachableCharacters(workplace.getNeededCharacters(), workplace.getWorkNodes());
}

void Location::startHutsBlinking()
{
    forEachInList(m_workplaces, [](iWorkplace* workplace) {
        // Only standing huts start to blink, while stopHutsBlinking stops every hut, so one that
        // no longer stands by then does not go on blinking.
        if (workplace->getObject().getType() == OBJECT_TYPE_HUT && workplace->isStanding())
            workplace->startBlinking(BLINK_REASON_START);
    });
}

void Location::stopHutsBlinking()
{
    forEachInList(m_workplaces, [](iWorkplace* workplace) {
        if (workplace->getObject().getType() == OBJECT_TYPE_HUT)
            workplace->stopBlinking();
    });
}

void Location::celebrate()
{
    for (const std::vector<iCharacter*>& kind : m_characters)
        forEachInList(kind, [](iCharacter* character) { character->dance(); });
    // An enemy that leaves may drop out of the list at once, which the walk over a copy allows.
    forEachInList(m_enemies, [](iEnemy* enemy) { enemy->leave(false); });
}

int32_t Location::sumWarehouseBonuses() const
{
    int32_t sum = 0;
    for (const iWorkplace* workplace : m_workplaces)
        sum += workplace->getWarehouseBonus();
    return sum;
}

} // namespace Game
