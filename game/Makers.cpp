#include "game/world/Makers.h"

namespace Game {

// The one table; each thing made across a seam fills its slot here as it is built.
Makers& Makers::get()
{
    static Makers table;
    return table;
}

} // namespace Game
