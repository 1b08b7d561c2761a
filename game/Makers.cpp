#include "game/world/Makers.h"

#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/effects/FxPath.h"
#include "game/objects/Character.h"

namespace Game {

namespace {

Makers filledTable()
{
    Makers table;
    table.routePreview = [](UI::cControl* parent) -> iRoutePreview* { return UI::createControl<FxPath>(parent); };
    table.resident = [](Hut& home, const RBS::String& characterIni) -> iCharacter* {
        auto* character = new Character(home, characterIni);
        // A character whose init throws (its ini names no kind, say) leaves no control behind.
        try
        {
            character->init();
        }
        catch (...)
        {
            UI::deleteControl(character);
            throw;
        }
        return character;
    };
    return table;
}

} // namespace

// The one table; each thing made across a seam fills its slot here as it is built.
Makers& Makers::get()
{
    static Makers table = filledTable();
    return table;
}

} // namespace Game
