#include "game/world/Makers.h"

namespace Game {

// The slots of the things that exist: none of them is made across a seam yet.
Makers& Makers::get()
{
    static Makers table;
    return table;
}

} // namespace Game
