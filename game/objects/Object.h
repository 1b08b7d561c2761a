#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/String.h"
#include "engine/base/iXml.h"
#include "engine/ui/Control.h"
#include "game/world/Vocabulary.h"

#include <cstdint>
#include <vector>

class iIni;

namespace Game {

class ParamList;
struct WorkParams;

// The base of everything that stands in a level: a control under the terrain (level coordinates
// are its local coordinates) loaded from three inputs in a fixed order: the rules section of
// config/game/objects/objects_*.ini (game rules), the object's own ini (looks) and its element of
// the level file (placement). The world sorts the objects and hands each its place in the draw
// order, from which its depth follows. A load problem ends in raiseLoadError, whose message names
// the object.
//
// init leaves the object hidden, disabled and inactive, and registers the cheat code "DO" (debug
// outline) for it; deinit removes that code. Deleted only through deferred deletion.
class Object : public UI::cControl
{
public:
    // Depth bands: each depth index owns ten units.
    static constexpr int32_t kGroundBandLayer = -50;

    // Under the terrain's control (none while no terrain exists).
    Object();

    void update() override;
    // The control's move, then the world re-sorts.
    void setPosition(const Vector2& position) override;
    void init() override;
    void deinit() override;

    virtual eObjectType getType() const = 0;
    // Another object has left the world.
    virtual void onObjectReleased(Object* object);
    // A level-script command: the base shows and hides; the words are not used here.
    virtual void executeCommand(eScriptAction action, const std::vector<RBS::String>& words);
    virtual void loadParameters(const iIni& parameters, const RBS::String& section);
    virtual void loadAppearance(const iIni& ini);
    // "name", "layer" and "position" of the element (and its tag).
    virtual void loadPlacement(const iXml& element);
    // The last load step: one frame update, so that the object's controls take their first state.
    virtual void onLoaded();
    virtual void onResolveLinks();
    // Re-applies the draw depth to the object's own controls.
    virtual void updateDepth();
    virtual void drawDebugOutline();

    // depthIndex x 10 + 100, or - 900 on a layer below kGroundBandLayer.
    float getDepth() const override;
    // depthIndex x 10 + 3000: over every object.
    float getOverlayDepth() const;
    void setDepthIndex(uint32_t index);
    uint32_t getDepthIndex() const { return m_depthIndex; }

    const RBS::String& getName() const { return m_name; }
    // The tag of the level-file element the object was placed from.
    const RBS::String& getTag() const { return m_tag; }
    void setName(const RBS::String& name) { m_name = name; }
    const RBS::String& getDisplayName() const { return m_displayName; }
    int32_t getLayer() const { return m_layer; }
    bool isDebugOutlineOn() const { return m_debugOutline; }

    void resolveLinks();
    // The element's name, display name, rules (when given), appearance, placement, onLoaded.
    void load(const RBS::String& section, const iIni* parameters, const iIni& ini, const iXml& element);
    // Placement, then onLoaded: an object without an ini.
    void loadFromNode(const iXml& element);

    // Throws "The object "<name>" has thrown an error:\n<message>"; the name and message are
    // never read as a pattern.
    [[noreturn]] void raiseLoadError(const RBS::String& message) const;
    bool ensure(bool condition, const RBS::String& message) const;
    // The road-node index of the id text: -1 for an empty text when missing nodes are allowed.
    int32_t parseNodeIndex(const RBS::String& id, bool allowMissing, const RBS::String& role) const;
    // The indices of the comma-separated ids, in order, replace the list.
    void parseNodeList(std::vector<int>& out, const RBS::String& text, bool allowEmpty, const RBS::String& role) const;
    // The distinct work nodes must be at least the characters the work needs.
    void checkNodeCount(const WorkParams& work, const RBS::String& role) const;
    // "name" or "name:level": the text becomes the name; the level (when asked for) the number.
    void parseInflictor(RBS::String& text, int32_t* level) const;
    // Whether an event of the inflictor counts for the inflictor level: any event for -1, else only
    // one whose "level" parameter reads as that unsigned number (an event without one never does).
    static bool acceptsInflictorLevel(int32_t inflictorLevel, const ParamList& params);
    // A name-list attribute: the pieces between commas, trimmed; empty pieces are dropped.
    static std::vector<RBS::String> readNameList(const iXml& element, const RBS::String& attribute);
    // An enum-name attribute: the trimmed name's value. Empty text keeps the target; so does a
    // name the enum's table lacks, with a warning naming the level file, the object and the
    // attribute.
    template <class E>
    void readEnumName(E& target, const iXml& element, const RBS::String& attribute) const
    {
        const RBS::String name = element.getAttribute(attribute).trim();
        if (name.isEmpty())
            return;
        // A name the table lacks gives back each default.
        const EnumRegistry<E>& table = EnumRegistry<E>::get();
        const E value = table.find(name, E(0));
        if (value == table.find(name, E(1)))
            target = value;
        else
            warnUnknownName(element, attribute, name);
    }

    // The level loop's game time step of this frame; 0 while no level loop exists.
    static float getLevelTimeStep();
    // The named sound at the object's place; nothing for an empty name or without a player.
    void playSound(const RBS::String& sound) const;
    void toggleDebugOutline() { m_debugOutline = !m_debugOutline; }

private:
    iDelegate0<void>* newOutlineCheat();
    void warnUnknownName(const iXml& element, const RBS::String& attribute, const RBS::String& name) const;

    RBS::String m_name;
    RBS::String m_tag;
    RBS::String m_displayName;
    int32_t m_layer = 0;
    uint32_t m_depthIndex = 0;
    bool m_debugOutline = false;
};

} // namespace Game
