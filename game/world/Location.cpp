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
#include "game/world/PathGraph.h"
#include "game/world/Terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

namespace {

const char* const kRoadGraphCheat = "DR";

// A y that cannot be compared (NaN) sorts last: the order must stay a strict one.
float sortableY(const Object* object)
{
    const float y = object->getPosition().y;
    return std::isnan(y) ? std::numeric_limits<float>::infinity() : y;
}

// The draw-order key: layer, then y, then creation order (a fixed total order that repeats).
bool drawsBefore(const Object* a, const Object* b)
{
    if (a->getLayer() != b->getLayer())
        return a->getLayer() < b->getLayer();
    const float ay = sortableY(a);
    const float by = sortableY(b);
    if (ay != by)
        return ay < by;
    return a->getCreationNumber() < b->getCreationNumber();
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
    loadLevel(*iResourceManager::getInstance()->getXml(campaignContentPath("levels/%02d/level.xml")));
    sortObjects();
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->registerCheat(kRoadGraphCheat, newRoadGraphCheat());
}

void Location::deinit()
{
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(kRoadGraphCheat, newRoadGraphCheat());
    UI::cControl::deinit();
}

iDelegate0<void>* Location::newRoadGraphCheat()
{
    return new MethodDelegate0<Location, void>(this, &Location::toggleRoadGraphDrawing);
}

void Location::update()
{
    UI::cControl::update();
    if (m_sortRequested)
        sortObjects();
    if (m_drawRoadGraph)
        m_roadGraph->debugDraw();
}

void Location::loadLevel(const iXml& root)
{
    m_roadGraph->loadLevel(root);
    if (const iXml* objects = root.getChild("objects"))
        loadObjects(*objects, root.getName());
}

void Location::loadObjects(const iXml& objects, const RBS::String& file)
{
    const size_t first = m_objects.size();
    const iXml* current = nullptr;
    try
    {
        ObjectLoader* loader = ObjectLoader::getInstance();
        for (const auto& [tag, element] : objects.getChildMap())
        {
            current = element;
            if (Object* object = loader->createObject(*element))
                addObject(object);
        }
        current = nullptr;
        for (size_t i = first; i < m_objects.size(); ++i)
            m_objects[i]->resolveLinks();
    }
    catch (...)
    {
        const iXml& where = current ? *current : objects;
        writeLogLine("game", eLogLevel::Error,
                     RBS::format("'%1%', line %2%: the level's objects could not be loaded.", file, where.getLine()));
        dropObjectsFrom(first);
        throw;
    }
}

void Location::dropObjectsFrom(size_t first)
{
    while (m_objects.size() > first)
    {
        Object* object = m_objects.back();
        removeObject(object);
        UI::deleteControl(object);
    }
}

void Location::addObject(Object* object)
{
    if (std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end())
        return;
    m_objects.push_back(object);
    m_sortRequested = true;
}

void Location::releaseObject(Object* object)
{
    for (size_t i = 0; i < m_objects.size(); ++i)
        m_objects[i]->onObjectReleased(object);
}

void Location::removeObject(Object* object)
{
    const auto found = std::find(m_objects.begin(), m_objects.end(), object);
    if (found == m_objects.end())
        return;
    releaseObject(object);
    // A listener may have changed the list, or removed the object itself already.
    const auto still = std::find(m_objects.begin(), m_objects.end(), object);
    if (still == m_objects.end())
        return;
    m_objects.erase(still);
    objectRemoved.fire(object);
    m_sortRequested = true;
}

void Location::requestSort(Object*) { m_sortRequested = true; }

Object* Location::findObject(const RBS::String& name) const
{
    for (Object* object : m_objects)
        if (object->getName() == name)
            return object;
    return nullptr;
}

void Location::sortObjects()
{
    m_sortRequested = false;
    std::sort(m_objects.begin(), m_objects.end(), drawsBefore);
    for (size_t index = 0; index < m_objects.size(); ++index)
        m_objects[index]->setDepthIndex(uint32_t(index));
}

} // namespace Game
