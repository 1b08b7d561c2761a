#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Singleton.h"
#include "engine/ui/Control.h"

#include <memory>
#include <vector>

class iXml;

namespace Game {

class Object;
class PathGraph;
class Terrain;

// The level's world: the terrain (the parent of every object), the road graph and the list of
// objects in draw order. init builds the whole world from the current level's file; objects then
// join and leave through addObject and removeObject, and every update re-sorts the draw order
// once when something asked for it.
//
// The road graph lives as long as the world object itself, so objects may unlock their nodes in
// their deinit, which the deletion pass runs after the world's.
class Location : public UI::cControl, public Singleton<Location>
{
public:
    using ObjectEvent = DelegateList<iDelegate1<void, Object*>>;

    // Fired by removeObject with the object that left.
    ObjectEvent objectRemoved;

    explicit Location(UI::cControl* parent);
    ~Location() override;

    // Children (terrain and objects), the sort when asked for, the road graph's debug view.
    void update() override;
    // Shows the world, makes the terrain, loads the level file's roads and objects, sorts and
    // registers the cheat code "DR" (road-graph debug view).
    void init() override;
    void deinit() override;

    // The roads, then one object per child of `objects` in the child map's order, then the
    // objects' links. A failure takes every object made so far out again (deleted with their
    // codes and subscriptions), logs where in the file it happened and passes the error on.
    void loadLevel(const iXml& root);
    // Nothing for an object already in the world.
    void addObject(Object* object);
    // Nothing for an object not in the world; else releaseObject, out of the list, objectRemoved.
    // The control itself is not deleted.
    void removeObject(Object* object);
    // Every object hears that the object is leaving.
    void releaseObject(Object* object);
    void requestSort(Object* object);
    // The first object in list order with exactly that name; null when none.
    Object* findObject(const RBS::String& name) const;
    // By layer, then y, then creation order; each object gets its place as its depth index.
    void sortObjects();

    Terrain* getTerrain() const { return m_terrain; }
    PathGraph& getRoadGraph() const { return *m_roadGraph; }
    const std::vector<Object*>& getObjects() const { return m_objects; }
    bool isSortRequested() const { return m_sortRequested; }
    bool isRoadGraphDrawn() const { return m_drawRoadGraph; }
    void toggleRoadGraphDrawing() { m_drawRoadGraph = !m_drawRoadGraph; }

private:
    iDelegate0<void>* newRoadGraphCheat();
    void loadObjects(const iXml& objects, const RBS::String& file);
    // Takes out and deletes the objects from the index on.
    void dropObjectsFrom(size_t first);

    Terrain* m_terrain = nullptr;
    std::unique_ptr<PathGraph> m_roadGraph;
    std::vector<Object*> m_objects;
    bool m_sortRequested = true;
    bool m_drawRoadGraph = false;
};

} // namespace Game
