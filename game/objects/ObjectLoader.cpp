/*
 * Turns level-file elements into loaded objects. The constructor fills a table of creators by kind
 * and indexes the rules and enemy ini files by section and by name, refusing duplicates, so the
 * file and resource managers have to be ready before a loader is made. createObject then makes a
 * Decor for an element without an ini, or picks the creator by the ini's type, and runs the load
 * step with the indexed rules. An object whose load fails is deleted before the error reaches the
 * caller.
 */
#include "game/objects/ObjectLoader.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Path.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/SideNumbers.h"
#include "game/objects/AnimatedObject.h"
#include "game/objects/CustomBuilding.h"
#include "game/objects/Decor.h"
#include "game/objects/EnemySpawner.h"
#include "game/objects/Factory.h"
#include "game/objects/Ghost.h"
#include "game/objects/Holder.h"
#include "game/objects/Hut.h"
#include "game/objects/MakeInitialised.h"
#include "game/objects/Market.h"
#include "game/objects/MarketProduct.h"
#include "game/objects/NpcCycloclope.h"
#include "game/objects/NpcTrader.h"
#include "game/objects/NpcWarrior.h"
#include "game/objects/NpcWizard.h"
#include "game/objects/Object.h"
#include "game/objects/Obstacle.h"
#include "game/objects/ResearchPlace.h"
#include "game/objects/Scroller.h"
#include "game/objects/Ship.h"
#include "game/objects/SkillCharger.h"
#include "game/objects/Warehouse.h"
#include "game/objects/Workplace.h"

#include <list>
#include <optional>

namespace Game {

namespace {

const char* const kRulesFolder = "config/game/objects";
const char* const kEnemiesFolder = "config/game/enemies";

template <class T>
Object* create()
{
    // Each instantiation has the same signature, so the table below can hold plain function
    // pointers for unrelated classes.
    return makeInitialised<T>();
}

struct sCreatorRow
{
    eObjectType type;
    Object* (*creator)();
};

// One row per kind that exists.
const sCreatorRow kCreators[] = {
    {OBJECT_TYPE_HUT, &create<Hut>},
    {OBJECT_TYPE_WAREHOUSE, &create<Warehouse>},
    {OBJECT_TYPE_FACTORY, &create<Factory>},
    {OBJECT_TYPE_SHIP, &create<Ship>},
    {OBJECT_TYPE_MARKET, &create<Market>},
    {OBJECT_TYPE_MARKET_PRODUCT, &create<MarketProduct>},
    {OBJECT_TYPE_CUSTOM, &create<CustomBuilding>},
    {OBJECT_TYPE_OBSTACLE, &create<Obstacle>},
    {OBJECT_TYPE_RESEARCH_PLACE, &create<ResearchPlace>},
    {OBJECT_TYPE_ARTIFACT, &create<Artifact>},
    {OBJECT_TYPE_SKILL, &create<SkillHolder>},
    {OBJECT_TYPE_SKILL_CHARGER, &create<SkillCharger>},
    {OBJECT_TYPE_GHOST, &create<Ghost>},
    {OBJECT_TYPE_NPC_TRADER, &create<NpcTrader>},
    {OBJECT_TYPE_NPC_WIZARD, &create<NpcWizard>},
    {OBJECT_TYPE_NPC_CYCLOCLOPE, &create<NpcCycloclope>},
    {OBJECT_TYPE_NPC_WARRIOR, &create<NpcWarrior>},
    {OBJECT_TYPE_ENEMY_SPAWNER, &create<EnemySpawner>},
    {OBJECT_TYPE_SCROLLER, &create<Scroller>},
    {OBJECT_TYPE_ANIMATED, &create<AnimatedObject>},
};

// The files directly in the folder whose names, as stored, begin with the prefix and end in
// ".ini", both in exactly these letters (listed names are case-blind).
std::list<RBS::String> listIniFiles(const char* folder, const char* prefix)
{
    std::list<RBS::String> files;
    iFileManager* manager = iFileManager::getInstance();
    // Without a file manager the list is empty and the indexes built from it stay empty too.
    if (!manager)
        return files;
    manager->listFiles(files, folder, false);
    files.remove_if([&](const RBS::String& file) {
        const RBS::String name = manager->getStoredFileName(file);
        // With the prefix "objects_", "objects_huts.ini" stays while "Objects_huts.ini" and
        // "objects_huts.INI" go. An empty prefix matches every name, which leaves the extension as
        // the only test.
        return !name.startsWith(prefix) || getPathExtension(name) != "ini";
    });
    return files;
}

// Runs the load step on the object; an object whose load throws is deleted before the error goes on.
template <class Load>
Object* loadOrDelete(Object* object, const Load& load)
{
    try
    {
        load(*object);
    }
    catch (...)
    {
        // Objects may be deleted only through the deferred way, so a plain delete would break that
        // rule here.
        UI::deleteControl(object);
        // Rethrows the same exception, so its type and message reach the caller unchanged.
        throw;
    }
    return object;
}

iIni* findIn(const std::map<RBS::String, iIni*>& map, const RBS::String& key)
{
    // Looks up without inserting, so asking for an unknown name gives null and leaves the index as
    // it was.
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

} // namespace

ObjectLoader::ObjectLoader()
{
    // Copied into a map so that setCreator can replace or remove single kinds later.
    for (const sCreatorRow& row : kCreators)
        m_creators[row.type] = row.creator;
    indexRules();
    indexEnemies();
}

ObjectLoader::~ObjectLoader() = default;

void ObjectLoader::indexRules()
{
    iResourceManager* resources = iResourceManager::getInstance();
    for (const RBS::String& file : listIniFiles(kRulesFolder, "objects_"))
    {
        iIni* ini = resources->getIni(file);
        std::list<RBS::String> sections;
        ini->getSections(sections);
        for (const RBS::String& section : sections)
        {
            // Sections share one namespace across all the rules files, because createObject looks
            // them up by name alone. emplace leaves an existing entry in place, so on a clash the
            // map still holds the ini that came first, and the log line can name both files.
            if (!m_objectRules.emplace(section, ini).second)
            {
                writeLogLine("game", eLogLevel::Error,
                             RBS::format("'%1%' and '%2%' both define the section [%3%].",
                                         m_objectRules[section]->getName(), file, section));
                // The exception names only the section; the two files are in the log line written
                // just before.
                throw Debug::Exception(
                    RBS::format("The section [%1%] is defined several times in 'object_*.ini' files.", section));
            }
        }
    }
}

void ObjectLoader::indexEnemies()
{
    iResourceManager* resources = iResourceManager::getInstance();
    for (const RBS::String& file : listIniFiles(kEnemiesFolder, ""))
    {
        iIni* ini = resources->getIni(file);
        // Enemies are indexed by the name inside the ini, not by the file name, so renaming a file
        // does not change how it is found.
        const RBS::String& name = ini->getValue("OBJECT", "name");
        // The same rule as for sections: the first file keeps the name and a second one stops the
        // loading.
        if (!m_enemyFiles.emplace(name, ini).second)
        {
            writeLogLine(
                "game", eLogLevel::Error,
                RBS::format("'%1%' and '%2%' both name the enemy '%3%'.", m_enemyFiles[name]->getName(), file, name));
            throw Debug::Exception(RBS::format("The enemy name '%1%' is defined in several ini files.", name));
        }
    }
}

eObjectType ObjectLoader::parseObjectType(const iIni& ini)
{
    // Preset so that createObject can recognise an unknown kind by OBJECT_TYPE_NONE together with
    // a type text that is not empty.
    eObjectType type = OBJECT_TYPE_NONE;
    fromString(type, ini.getValue("OBJECT", "type"));
    return type;
}

void ObjectLoader::setCreator(eObjectType type, Creator creator)
{
    // An empty creator removes the kind, after which createObject throws for it instead of making
    // one.
    if (creator)
        m_creators[type] = std::move(creator);
    else
        m_creators.erase(type);
}

std::vector<eObjectType> ObjectLoader::getCreatedKinds() const
{
    std::vector<eObjectType> kinds;
    // Reads the live table rather than kCreators, so changes made through setCreator show up here.
    for (const auto& entry : m_creators)
        kinds.push_back(entry.first);
    return kinds;
}

Object* ObjectLoader::createObject(const iXml& element)
{
    // Scenery (a dressing kind marked "scenery") is numbered apart, so that dressing a level
    // renumbers none of the controls play makes.
    const bool scenery = readFlag(element, "scenery");
    // Decor needs nothing but its element: it goes through loadFromNode, with no rules, no looks
    // and no display name.
    if (!element.hasAttribute("ini"))
    {
        // The separate numbering has to cover both the creation and the load, so the optional
        // lives until the function returns. It stays empty for anything that is not scenery.
        std::optional<UI::SideNumbers> sideNumbers;
        if (scenery)
            sideNumbers.emplace();
        return loadOrDelete(create<Decor>(), [&](Object& decor) { decor.loadFromNode(element); });
    }
    const iIni& ini = *iResourceManager::getInstance()->getIni(element.getAttribute("ini"));
    const RBS::String& typeName = ini.getValue("OBJECT", "type");
    const eObjectType type = parseObjectType(ini);
    // An ini with no type text at all gets no warning; only a text that names no known kind does.
    if (type == OBJECT_TYPE_NONE && !typeName.isEmpty())
        writeLogLine(
            "game", eLogLevel::Warning,
            RBS::format("'%1%': the object type '%2%' is unknown; the object is skipped.", ini.getName(), typeName));
    // Callers have to expect null here: it means the element is skipped, not that loading has
    // failed.
    if (!isCreatedType(type))
        return nullptr;
    const auto creator = m_creators.find(type);
    // A kind that should be creatable but has no creator is an error, unlike the skipped kinds
    // above.
    if (creator == m_creators.end())
        throw Debug::Exception(
            RBS::format("The object kind '%1%' of '%2%' can't be created yet.", typeName, ini.getName()));
    const RBS::String& section = ini.getValue("OBJECT", "name");
    std::optional<UI::SideNumbers> sideNumbers;
    // Only these two kinds are numbered apart; the mark on a hut, for example, is ignored and the
    // hut takes ordinary numbers.
    if (scenery && (type == OBJECT_TYPE_ANIMATED || type == OBJECT_TYPE_SCROLLER))
        sideNumbers.emplace();
    // The creator runs first and hands over an initialised object, which the load steps rely on.
    return loadOrDelete(creator->second(), [&](Object& object) {
        const iIni* rules = findObjectIni(section);
        // Workplaces can't do without rules, while other kinds load with null and skip
        // loadParameters. The test needs the finished object for its cast, and it sits inside the
        // load step so that a refused object is deleted as well.
        if (!rules && dynamic_cast<Workplace*>(&object))
            throw Debug::Exception(RBS::format("Can't find a section '%1%' in the 'objects_*.ini' files.", section));
        object.load(section, rules, ini, element);
    });
}

iIni* ObjectLoader::findObjectIni(const RBS::String& section) const { return findIn(m_objectRules, section); }

iIni* ObjectLoader::findEnemyIni(const RBS::String& enemy) const { return findIn(m_enemyFiles, enemy); }

} // namespace Game
