#include "engine/ui/PictureHL.h"

#include "engine/base/Format.h"
#include "engine/base/iIni.h"

void cPictureHL::load(const iIni& ini, const RBS::String& section)
{
    UI::cPicture::load(ini, section);
    fromString(m_hlAlpha, ini.getValue(section, "hl_alpha"));
}

void cPictureHL::draw()
{
    UI::cPicture::draw();
    if (!highlight)
        return;
    // Drawn again, additive, at the highlight alpha in place of its own.
    Color color = getColor();
    color.a = m_hlAlpha;
    drawQuad(color * getParentColor(), UI::BLEND_ADDITIVE);
}
