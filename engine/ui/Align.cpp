/*
 * Maps layout words to alignment values without regard to case; unmatched text, empty included,
 * falls back to LEFT or TOP without an error.
 */
#include "engine/ui/Align.h"

namespace UI {

eAlign parseAlignHor(const RBS::String& text)
{
    if (text.compare("CENTER", true) == 0)
        return ALIGN_CENTER;
    return text.compare("RIGHT", true) == 0 ? ALIGN_RIGHT : ALIGN_LEFT;
}

eAlign parseAlignVer(const RBS::String& text)
{
    if (text.compare("CENTER", true) == 0)
        return ALIGN_CENTER;
    return text.compare("BOTTOM", true) == 0 ? ALIGN_BOTTOM : ALIGN_TOP;
}

} // namespace UI
