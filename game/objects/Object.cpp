/*
 * Gives placed objects their shared load sequence, draw depth and attribute parsing. load passes
 * the rules, looks and placement through virtual hooks and finishes with onLoaded, while the
 * parsing helpers turn bad text into an exception that names the object. Node ids are looked up in
 * the road graph of Location, so the world has to exist before a placement that names nodes is
 * read. Depth is computed on demand from the index set through setDepthIndex and from the layer.
 */
#include "game/objects/Object.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iXml.h"
#include "engine/platform/CheatManager.h"
#include "engine/sound/SoundPlayer.h"
#include "game/world/Location.h"
#include "game/world/ParamList.h"
#include "game/world/PathGraph.h"
#include "game/world/Terrain.h"
#include "game/world/iLevelClock.h"

#include <algorithm>
#include <set>

namespace Game {

namespace {

const char* const kObjectOutlineCheat = "DO";
// Marks a text that holds no id, so the number 4294967295 can't be used as one.
constexpr uint32_t kNoId = 0xFFFFFFFFu;

// The id as an unsigned 32-bit number; kNoId for an empty or unreadable text.
uint32_t readNodeId(const RBS::String& text)
{
    const RBS::String trimmed = text.trim();
    if (trimmed.isEmpty())
        return kNoId;
    // Only plain digits pass: " 42 " is trimmed and gives 42, while "-1", "+5" and "4 2" are
    // refused before the conversion.
    for (uint32_t i = 0; i < trimmed.length(); ++i)
        if (trimmed[i] < '0' || trimmed[i] > '9')
            return kNoId;
    return toUnsigned(trimmed, kNoId);
}

} // namespace

Object::Object() : UI::cControl(Terrain::getInstance()) {}

void Object::update()
{
    UI::cControl::update();
    if (m_debugOutline)
        drawDebugOutline();
}

void Object::setPosition(const Vector2& position)
{
    UI::cControl::setPosition(position);
    if (Location* world = Location::getInstance())
        world->requestSort(this);
}

void Object::init()
{
    UI::cControl::init();
    hide();
    disable();
    deactivate();
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->registerCheat(kObjectOutlineCheat, newOutlineCheat());
}

void Object::deinit()
{
    // The code has to go before the object does, as its delegate calls back into this object. The
    // one from init was not kept, so a new one for the same object and method names it.
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(kObjectOutlineCheat, newOutlineCheat());
    UI::cControl::deinit();
}

iDelegate0<void>* Object::newOutlineCheat()
{
    return new MethodDelegate0<Object, void>(this, &Object::toggleDebugOutline);
}

void Object::onObjectReleased(Object*) {}

void Object::executeCommand(eScriptAction action, const std::vector<RBS::String>&)
{
    if (action == SCRIPT_ACTION_SHOW)
        show();
    else if (action == SCRIPT_ACTION_HIDE)
        hide();
}

void Object::loadParameters(const iIni&, const RBS::String&) {}

void Object::loadAppearance(const iIni&) {}

void Object::loadPlacement(const iXml& element)
{
    // Read here as well as in load, because loadFromNode comes straight to this step.
    m_name = element.getAttribute("name");
    m_tag = element.getName();
    fromString(m_layer, element.getAttribute("layer"));
    Vector2 position;
    fromString(position, element.getAttribute("position"));
    setPosition(position);
}

void Object::onLoaded() { update(); }

void Object::onResolveLinks() {}

void Object::updateDepth() {}

void Object::drawDebugOutline() {}

float Object::getDepth() const
{
    // Index 7 gives a base of 70, so layer 0 lands at 170 and layer -60 at -830; layer -50 itself
    // still counts as the upper band. A ground object stays below an upper one as long as its
    // index is less than 100 higher.
    const float base = float(m_depthIndex) * 10.0f;
    return m_layer < kGroundBandLayer ? base - 900.0f : base + 100.0f;
}

// Index 7 gives 3070, which lies above the depth of objects whose index is less than 290 higher.
float Object::getOverlayDepth() const { return float(m_depthIndex) * 10.0f + 3000.0f; }

void Object::setDepthIndex(uint32_t index)
{
    m_depthIndex = index;
    // The index is stored first, since an override that asks getDepth needs the new value.
    updateDepth();
}

void Object::resolveLinks() { onResolveLinks(); }

void Object::load(const RBS::String& section, const iIni* parameters, const iIni& ini, const iXml& element)
{
    // Named before the rules are read, so that their errors name the object too.
    m_name = element.getAttribute("name");
    // Set before the looks are loaded, because loadAppearance may use it, as NpcWizard does for
    // its title.
    m_displayName = getLocalizedText(ini.getValue("OBJECT", "string"));
    // Without rules the step is skipped and the members keep their defaults; ObjectLoader refuses
    // that case for workplaces.
    if (parameters)
        loadParameters(*parameters, section);
    loadAppearance(ini);
    loadPlacement(element);
    onLoaded();
}

void Object::loadFromNode(const iXml& element)
{
    loadPlacement(element);
    onLoaded();
}

void Object::raiseLoadError(const RBS::String& message) const
{
    throw Debug::Exception(RBS::format("The object \"%1%\" has thrown an error:\n%2%", m_name, message));
}

bool Object::ensure(bool condition, const RBS::String& message) const
{
    if (!condition)
        raiseLoadError(message);
    // Reached only with a true condition, because raiseLoadError does not return.
    return condition;
}

int32_t Object::parseNodeIndex(const RBS::String& id, bool allowMissing, const RBS::String& role) const
{
    // Level files name nodes by id, while the result is the node's index in the road graph. An
    // empty text gives -1 or an error depending on allowMissing, but a text such as "x" is an
    // error either way.
    const uint32_t nodeId = readNodeId(id);
    int32_t index = -1;
    if (nodeId != kNoId)
    {
        const Location* world = Location::getInstance();
        index = world ? world->getRoadGraph().findNodeIndex(nodeId) : -1;
        // Also reached when no world exists, so a valid id never turns silently into -1.
        if (index < 0)
            raiseLoadError(RBS::format("The %1% node %2% is not exist.", role, nodeId));
    }
    else if (!id.trim().isEmpty() || !allowMissing)
        raiseLoadError(RBS::format("The %1% node is incorrect.", role));
    return index;
}

void Object::parseNodeList(std::vector<int>& out, const RBS::String& text, bool allowEmpty,
                           const RBS::String& role) const
{
    std::vector<RBS::String> words;
    split(text, ",", words, true, false);
    if (!allowEmpty && words.empty())
        raiseLoadError(RBS::format("The %1% node list can't be empty.", role));
    std::vector<int> indices;
    indices.reserve(words.size());
    // Missing ids are refused inside a list, so an empty word is an error even where a wholly
    // empty list is allowed.
    for (const RBS::String& word : words)
        indices.push_back(parseNodeIndex(word, false, role));
    // Replaced only after every id was found; an error on the way leaves the caller's list
    // untouched.
    out = std::move(indices);
}

void Object::checkNodeCount(const WorkParams& work, const RBS::String& role) const
{
    // Repeated nodes count once: the nodes 4, 4 and 7 are two places, which is too few for two
    // characters of one kind and one of another.
    const std::set<int> distinct(work.workNodes.begin(), work.workNodes.end());
    // Summed in 64 bits so that adding up 32-bit counts can't wrap round to a small number.
    uint64_t needed = 0;
    for (const uint32_t count : work.characters)
        needed += count;
    if (distinct.size() < needed)
        raiseLoadError(RBS::format("The object has %2% of %1% nodes, but %3% characters are required for this task.",
                                   role, distinct.size(), needed));
}

void Object::parseInflictor(RBS::String& text, int32_t* level) const
{
    const uint32_t colon = text.find(RBS::String::Unit(':'));
    // Without a colon the name and the caller's level both stay as they were, so a level preset to
    // -1 goes on meaning any level.
    if (colon == RBS::String::npos)
        return;
    const RBS::String levelWord = text.substr(colon + 1).trim();
    // "barracks : 2" becomes "barracks" with level 2. The split is at the first colon, so a second
    // one ends up in the level word and makes it unreadable.
    text = text.substr(0, colon).trim();
    // A caller that wants no level gets the bare name, and the level word is dropped unchecked.
    if (!level)
        return;
    const uint32_t value = readNodeId(levelWord);
    if (value == kNoId)
        raiseLoadError(RBS::format("Bad inflictor level description: '%1%'.", levelWord));
    *level = int32_t(value);
}

bool Object::acceptsInflictorLevel(int32_t inflictorLevel, const ParamList& params)
{
    if (inflictorLevel < 0)
        return true;
    const uint32_t level = readNodeId(params.get("level"));
    // The missing-number mark is ruled out first. With a required level of 2, an event with "2"
    // counts and one with "3" does not.
    return level != kNoId && level == uint32_t(inflictorLevel);
}

std::vector<RBS::String> Object::readNameList(const iXml& element, const RBS::String& attribute)
{
    std::vector<RBS::String> names;
    split(element.getAttribute(attribute), ",", names, true, true);
    return names;
}

void Object::warnUnknownName(const iXml& element, const RBS::String& attribute, const RBS::String& name) const
{
    const Location* world = Location::getInstance();
    // Only logs, unlike raiseLoadError, so loading carries on with the value the object already
    // has.
    writeLogLine("game", eLogLevel::Warning,
                 RBS::format("'%1%', line %2%: the object \"%3%\" has no value named '%4%' for \"%5%\"; its default "
                             "stays.",
                             world ? world->getLevelFile() : RBS::String(), element.getLine(), m_name, name,
                             attribute));
}

float Object::getLevelTimeStep()
{
    const iLevelClock* clock = iLevelClock::getInstance();
    return clock ? clock->getLevelTimeStep() : 0.0f;
}

void Object::playSound(const RBS::String& sound) const
{
    if (cSoundPlayer* player = cSoundPlayer::getInstance(); player && !sound.isEmpty())
        player->playAt(sound, getPosition());
}

} // namespace Game
