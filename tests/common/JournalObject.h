#pragma once

#include "engine/base/iIni.h"
#include "engine/base/iXml.h"
#include "game/objects/Object.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"

#include <string>
#include <vector>

namespace test {

// A level object that writes its load steps and the objects it hears leaving to a journal
// ("parameters <section>", "appearance <ini>", "placement <name>", "loaded", "depth <index>",
// "released <name>", "linked <name>"). With a lock node it locks that road node while it lives and unlocks it in
// its deinit, as blocking objects do.
class JournalObject : public Game::Object
{
public:
    JournalObject(std::vector<std::string>& journal, int32_t lockNode = -1) : m_journal(journal), m_lockNode(lockNode)
    {}

    eObjectType getType() const override { return OBJECT_TYPE_CUSTOM; }
    void init() override
    {
        Game::Object::init();
        if (m_lockNode >= 0)
            Game::Location::getInstance()->getRoadGraph().lockNode(m_lockNode, 1.0f);
    }
    void deinit() override
    {
        if (m_lockNode >= 0)
            Game::Location::getInstance()->getRoadGraph().unlockNode(m_lockNode, 1.0f);
        Game::Object::deinit();
    }
    void onObjectReleased(Game::Object* object) override
    {
        note("released " + object->getName().toUtf8());
        if (removesWhatIsReleased)
        {
            removesWhatIsReleased = false;
            Game::Location::getInstance()->removeObject(object);
        }
    }
    // Looks up the object named by link, as kinds find the objects they name.
    void onResolveLinks() override
    {
        if (link.empty())
            return;
        const Game::Object* found = Game::Location::getInstance()->findObject(RBS::String::fromUtf8(link));
        note("linked " + (found ? found->getName().toUtf8() : std::string("nothing")));
    }
    void loadParameters(const iIni& ini, const RBS::String& section) override
    {
        note("parameters " + ini.getName().toUtf8() + " [" + section.toUtf8() + "]");
    }
    void loadAppearance(const iIni& ini) override { note("appearance " + ini.getName().toUtf8()); }
    void loadPlacement(const iXml& element) override
    {
        Game::Object::loadPlacement(element);
        note("placement " + getName().toUtf8());
    }
    void onLoaded() override
    {
        note("loaded");
        Game::Object::onLoaded();
    }
    void updateDepth() override { note("depth " + std::to_string(getDepthIndex())); }

    // The name of the object to link to; none when empty.
    std::string link;
    // Removes the next object it hears leave from the world itself, as a listener may.
    bool removesWhatIsReleased = false;

private:
    void note(const std::string& line) { m_journal.push_back(line); }

    std::vector<std::string>& m_journal;
    int32_t m_lockNode;
};

} // namespace test
