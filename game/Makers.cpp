#include "game/world/Makers.h"

#include "engine/ui/ControlFactory.h"
#include "game/effects/FxPath.h"
#include "game/objects/Character.h"
#include "game/objects/MakeInitialised.h"

namespace Game {

namespace {

Makers filledTable()
{
    Makers table;
    table.routePreview = [](UI::cControl* parent) -> iRoutePreview* { return UI::createControl<FxPath>(parent); };
    table.resident = [](Hut& home, const RBS::String& characterIni) -> iCharacter* {
        return makeInitialised<Character>(home, characterIni);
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
