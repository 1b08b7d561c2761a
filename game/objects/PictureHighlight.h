#pragma once

#include "engine/ui/PictureHL.h"
#include "game/objects/Workplace.h"

namespace Game {

// The highlight pass on one figure: lit while the place is hovered or blinking, its alpha the
// picture's own scaled by the highlight colour's (the blink's unless hovered).
inline void applyPictureHighlight(cPictureHL& picture, const Workplace& place, float baseAlpha)
{
    picture.highlight = place.isHovered() || place.isBlinking();
    picture.setHighlightAlpha(baseAlpha * place.getHighlightColor().a);
}

} // namespace Game
