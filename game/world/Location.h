#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Singleton.h"
#include "engine/ui/Control.h"
#include "game/world/ParamList.h"
#include "game/world/iLocation.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class iXml;

namespace Game {

class Object;
class PathGraph;
class Terrain;
class iCharacter;
class iEnemy;
class iRoutePreview;
class iWorkplace;

// The level's world: the terrain (the parent of every object), the road graph, the objects in draw
// order with the workplaces, enemies and characters among them, and the queues through which the
// player's orders meet the figures that carry them out. init builds the whole world from the
// current level's file; objects then join and leave through addObject and removeObject. Every
// update re-sorts the draw order once when something asked for it, hands the front order of each
// character kind's queue to the nearest available character of that kind, sends a warrior to the
// front enemy of the attack queue and reports the order chain to the statistics.
//
// The world reaches workplaces, characters and enemies only through their faces. No identity is
// an address: ties go by list order. The road graph lives as long as the world object itself, so
// objects may unlock their nodes in their deinit, which the deletion pass runs after the world's.
class Location : public UI::cControl, public Singleton<Location>, public iLocation
{
public:
    using ObjectEvent = DelegateList<iDelegate1<void, Object*>>;

    // A character and the node it was measured to.
    struct sNearestCharacter
    {
        iCharacter* character = nullptr;
        int32_t node = -1;
    };

    // The depth of the route preview in a level without workers: that of the first place.
    static constexpr float kPreviewDepthWithoutWorkers = 100.0f;

    // Fired by removeObject with the object that left.
    ObjectEvent objectRemoved;

    explicit Location(UI::cControl* parent);
    ~Location() override;

    // The world itself (the face's singleton is the same object).
    using Singleton<Location>::getInstance;

    // Children (terrain and objects), the sort when asked for, work and fights handed out, the
    // chain count to the statistics, the road graph's debug view.
    void update() override;
    // Shows the world, makes the terrain, loads the level file's roads and objects, makes the route
    // preview, sorts, disables the fight skill when no workplace houses warriors and registers the
    // cheat code "DR" (road-graph debug view).
    void init() override;
    void deinit() override;

    // The roads, then one object per child of `objects` in the child map's order, then the
    // objects' links. A failure takes every object made so far out again (deleted with their
    // codes and subscriptions), logs where in the file it happened and passes the error on.
    void loadLevel(const iXml& root);
    // Nothing for an object already in the world; a workplace, enemy or character also joins its
    // list (a character of no kind joins none).
    void addObject(Object* object);
    // Nothing for an object not in the world; else releaseObject, out of the lists, objectRemoved.
    // The control itself is not deleted.
    void removeObject(Object* object);
    // Every object hears that the object is leaving; an enemy leaves the attack queue, a workplace
    // the order queues.
    void releaseObject(Object* object);
    void requestSort(Object* object);
    // The first object in list order with exactly that name; null when none.
    Object* findObject(const RBS::String& name) const;
    // By layer, then y, then creation order; each object gets its place as its depth index; the
    // workplaces and enemies front-most first; the route preview at the first worker's depth.
    void sortObjects();

    // For each kind, at least the list's count of characters.
    bool hasCharacters(const CharacterList& list) const;
    // For each kind, at least the list's count of characters from whose home a node of the list
    // can be reached.
    bool hasReachableCharacters(const CharacterList& list, const std::vector<int>& nodes) const;
    // The enemies that are hostile now.
    size_t countActiveEnemies() const;
    // Whether that count is above 0: stops at the first hostile enemy.
    bool hasActiveEnemies() const;
    // The available character of the kind nearest by road to one of the nodes (earlier nodes, then
    // earlier characters win ties); none when no route leads there.
    sNearestCharacter findNearestCharacter(eCharacter kind, const std::vector<int>& nodes) const;
    // The workplace nearest by road from the node that takes deliveries of the kind (the earlier
    // one on a tie); null when none can be reached.
    iWorkplace* findNearestDeliveryPoint(eCharacter kind, int32_t node) const;

    // Waits for characters of every kind it needs, then takes its cost (orderWork).
    void queueWork(iWorkplace* workplace);
    // Takes back the latest order no character has been sent to (its cost given back); false when
    // there is none.
    bool cancelLastWorkOrder();
    // Queues a fight against the enemy and pays for it, once while it waits.
    void orderAttack(iEnemy* enemy);
    // Takes back the latest fight order (refunded); false when there is none.
    bool cancelLastAttackOrder();

    // For a refused order whose nodes no character of a needed kind can reach: the route of the
    // fewest locks from the first such character's home to the first node, shown by the preview;
    // the workplaces that block it blink.
    void showBlockedRoute(const CharacterList& characters, const std::vector<int>& nodes);
    // One blink run with the reason "resource" of every home of the kinds.
    void blinkHomesOfKind(const CharacterList& characters);
    // One blink run with the reason "resource" of every workplace of the name.
    void blinkWorkplace(const RBS::String& name);
    // One blink run with the reason "resource" of what gives the resources now and can be worked;
    // when none can, of everything that gives them at all.
    void blinkResourceSources(const ResourceList& resources);
    // One blink run with the reason "available" of every prepared order the stock and the
    // characters allow.
    void blinkAvailableWork();
    // The workplace's order is prepared, the stock pays for it and enough characters can reach it.
    bool canOrderNow(const iWorkplace& workplace) const;
    // The standing huts blink "start" until stopHutsBlinking.
    void startHutsBlinking();
    void stopHutsBlinking();
    // Every character dances, every enemy leaves.
    void celebrate();

    // iLocation: the entries of waitingOrders; the warehouses' delivery bonuses; the characters
    // listed of the kind.
    size_t getWaitingOrderCount() const override { return m_waitingOrders.size(); }
    int32_t sumWarehouseBonuses() const override;
    size_t getCharacterCount(eCharacter kind) const override { return getCharacters(kind).size(); }

    Terrain* getTerrain() const { return m_terrain; }
    PathGraph& getRoadGraph() const { return *m_roadGraph; }
    const std::vector<Object*>& getObjects() const { return m_objects; }
    const std::vector<iWorkplace*>& getWorkplaces() const { return m_workplaces; }
    const std::vector<iEnemy*>& getEnemies() const { return m_enemies; }
    const std::vector<iCharacter*>& getCharacters(eCharacter kind) const { return m_characters[size_t(kind)]; }
    const std::vector<iWorkplace*>& getWaitingOrders() const { return m_waitingOrders; }
    const std::vector<iWorkplace*>& getWorkQueue(eCharacter kind) const { return m_workQueues[size_t(kind)]; }
    const std::vector<iEnemy*>& getAttackQueue() const { return m_attackQueue; }
    iRoutePreview* getRoutePreview() const { return m_routePreview; }
    // The name of the level file the world was loaded from.
    const RBS::String& getLevelFile() const { return m_levelFile; }
    bool isSortRequested() const { return m_sortRequested; }
    bool isRoadGraphDrawn() const { return m_drawRoadGraph; }
    void toggleRoadGraphDrawing() { m_drawRoadGraph = !m_drawRoadGraph; }

private:
    iDelegate0<void>* newRoadGraphCheat();
    void loadObjects(const iXml& objects, const RBS::String& file);
    // Takes out and deletes the objects from the index on.
    void dropObjectsFrom(size_t first);
    void makeRoutePreview();
    void disableFightWithoutWarriors();
    // The front order of each kind to the nearest available characters of that kind.
    void dispatchWork();
    void dispatchKind(eCharacter kind);
    void dispatchWarriors();
    // As findNearestCharacter, passing over the characters already sent this update.
    sNearestCharacter findNearest(eCharacter kind, std::span<const int> nodes,
                                  const std::vector<iCharacter*>& passed) const;
    // Whether a node of the list other than -1 can be reached from the node.
    bool reachesAny(int32_t from, const std::vector<int>& nodes) const;
    void forgetOrders(iWorkplace* workplace);

    Terrain* m_terrain = nullptr;
    std::unique_ptr<PathGraph> m_roadGraph;
    std::vector<Object*> m_objects;
    std::vector<iWorkplace*> m_workplaces;
    std::vector<iEnemy*> m_enemies;
    std::array<std::vector<iCharacter*>, CHARACTER_COUNT> m_characters;
    bool m_sortRequested = true;
    std::vector<iWorkplace*> m_waitingOrders;
    std::array<std::vector<iWorkplace*>, CHARACTER_COUNT> m_workQueues;
    std::vector<iEnemy*> m_attackQueue;
    iRoutePreview* m_routePreview = nullptr;
    RBS::String m_levelFile;
    bool m_drawRoadGraph = false;
    // The characters sent by the current dispatch of one kind.
    std::vector<iCharacter*> m_sentThisUpdate;
};

} // namespace Game
