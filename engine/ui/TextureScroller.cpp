/*
 * Scrolls by shifting the picture's texture rectangle on each update and folding it back by one
 * texture size. Both load and setScrolledPicture go through takeWholeTexture, which records the
 * size that update folds by, so picture and size change together. A missing texture makes load
 * throw, while setScrolledPicture reports it to the caller.
 */
#include "engine/ui/TextureScroller.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iTexture.h"

namespace {

// The start of the rectangle on one axis moved back by the distance, kept within one size.
float scrolled(float start, float distance, float size)
{
    start -= distance;
    // At most one size is put back per call: with size 256, start -250 and distance 10 give -260,
    // which becomes -4. Exactly -256 stays.
    if (start < -size)
        start += size;
    else if (start > size)
        start -= size;
    return start;
}

} // namespace

void cTextureScroller::load(const iIni& ini, const RBS::String& section)
{
    UI::cPicture::load(ini, section);
    fromString(m_scrollSpeed, ini.getValue(section, "scroll_speed"));
    if (!takeWholeTexture())
        throw Debug::Exception(RBS::format(
            "Error in file '%1%'.\r\nThe texture scroller of section '%2%' has no picture.", ini.getName(), section));
}

bool cTextureScroller::setScrolledPicture(const RBS::String& name)
{
    setPicture(name);
    return takeWholeTexture();
}

bool cTextureScroller::takeWholeTexture()
{
    setAddressModeU(UI::TEXTURE_ADDRESS_WRAP);
    setAddressModeV(UI::TEXTURE_ADDRESS_WRAP);
    updateTransform();
    const iTexture* texture = getTexture();
    if (!texture)
        return false;
    m_textureSize = texture->getRegion().pixelSize();
    setTextureRect(Rect(Vector2(0.0f, 0.0f), m_textureSize));
    return true;
}

void cTextureScroller::update()
{
    UI::cControl::update();
    const Vector2 distance = m_scrollSpeed * getGameDelta();
    Rect rect = getTextureRect();
    const Vector2 size = rect.max - rect.min;
    rect.min =
        Vector2(scrolled(rect.min.x, distance.x, m_textureSize.x), scrolled(rect.min.y, distance.y, m_textureSize.y));
    // Rebuilt from the folded corner, so the rectangle keeps its extent even when only one axis
    // folds.
    rect.max = rect.min + size;
    setTextureRect(rect);
}
