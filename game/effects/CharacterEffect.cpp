/*
 * Picks an effect class from the section's type and returns it ready loaded. Both classes share
 * one template, so creation and cleanup after a failed load are the same for each.
 */
#include "game/effects/CharacterEffect.h"

#include "engine/base/iIni.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/effects/FxCharacterPick.h"
#include "game/effects/FxCharacterWork.h"
#include "game/effects/TerrainParent.h"

namespace Game {

namespace {

template <class Effect>
UI::cControl* createLoaded(const iIni& ini, const RBS::String& section)
{
    Effect* effect = UI::createControl<Effect>(terrainParent());
    try
    {
        effect->load(ini, section);
    }
    catch (...)
    {
        // The caller never receives this pointer when load throws, so the control has to be
        // deleted here before the error goes on.
        UI::deleteControl(effect);
        throw;
    }
    return effect;
}

} // namespace

UI::cControl* createCharacterEffect(const iIni& ini, const RBS::String& section)
{
    const RBS::String& type = ini.getValue(section, "effect_type");
    if (type == "work")
        return createLoaded<FxCharacterWork>(ini, section);
    if (type == "pick")
        return createLoaded<FxCharacterPick>(ini, section);
    return nullptr;
}

} // namespace Game
