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
    const float alpha = getAlpha();
    const bool additive = hasBlendFlag(UI::BLEND_ADDITIVE);
    setAlpha(m_hlAlpha);
    setBlendFlag(UI::BLEND_ADDITIVE, true);
    UI::cPicture::draw();
    setAlpha(alpha);
    setBlendFlag(UI::BLEND_ADDITIVE, additive);
}
