#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "game/objects/AnimationPlayer.h"
#include "game/world/Vocabulary.h"

#include <functional>
#include <map>
#include <vector>

class iIni;
class iXml;

namespace Game {

class Object;

// Turns one element of the level file's `objects` into a loaded object, and knows where the rules
// of every object kind (sections of config/game/objects/objects_*.ini) and every enemy file
// (config/game/enemies/*.ini, by their [OBJECT] "name") are. Both folders are indexed once, at
// construction, from the loaded resources; the maps hold the resource manager's inis.
//
// Kinds are made through a creator table that each kind fills as it is built: a kind of the
// playing types without a creator is a load error naming the kind and the ini.
class ObjectLoader : public Singleton<ObjectLoader>
{
public:
    // Makes the object of a kind and runs its init.
    using Creator = std::function<Object*()>;

    // Indexes both folders. A section defined by two rules files, or an enemy name given by two
    // enemy files, throws before anything else is made.
    ObjectLoader();
    ~ObjectLoader() override;
    ObjectLoader(const ObjectLoader&) = delete;
    ObjectLoader& operator=(const ObjectLoader&) = delete;

    // Without "ini" a decoration placed by the element alone. With it, the named ini resource's
    // [OBJECT] "type" picks the kind: one of the non-playing types (character, enemy, cyclops
    // figure, decor, none) gives null without a word, a type name that is no type gives null with
    // a warning naming the ini. An object whose load throws is deleted before the error goes on.
    Object* createObject(const iXml& element);
    iIni* findObjectIni(const RBS::String& section) const;
    iIni* findEnemyIni(const RBS::String& enemy) const;
    // The animation sets read from the enemy files: every enemy of a kind is built from one reading.
    AnimationSetCache& getEnemyAnimations() { return m_enemyAnimations; }

    // Replaces the creator of a kind (none takes the kind out): tests plug in kinds of their own.
    void setCreator(eObjectType type, Creator creator);
    // The kinds that have a creator, in type order.
    std::vector<eObjectType> getCreatedKinds() const;

    // The first type made by the loader and the last: the kinds "hut" to "animated".
    static bool isCreatedType(eObjectType type) { return type >= OBJECT_TYPE_HUT && type <= OBJECT_TYPE_ANIMATED; }
    // The [OBJECT] "type" of the ini; OBJECT_TYPE_NONE when empty or not a type name.
    static eObjectType parseObjectType(const iIni& ini);

private:
    void indexRules();
    void indexEnemies();

    std::map<eObjectType, Creator> m_creators;
    std::map<RBS::String, iIni*> m_objectRules;
    std::map<RBS::String, iIni*> m_enemyFiles;
    AnimationSetCache m_enemyAnimations;
};

} // namespace Game
