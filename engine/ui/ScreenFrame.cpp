/*
 * Builds a border of four pieces and fits its top and bottom strips to the screen width. init
 * loads the pieces and margins, subscribes layoutStrips to restored devices and runs it once
 * itself; deinit ends the subscription. layoutStrips relies on the top strip and its texture being
 * there, so it must not run before init has checked them.
 */
#include "engine/ui/ScreenFrame.h"

#include "engine/base/Delegate.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iTexture.h"
#include "engine/ui/AlignedPanel.h"
#include "engine/ui/ControlFactory.h"

namespace {

constexpr const char* kIni = "config/common/screen_frame.ini";

using LayoutDelegate = MethodDelegate0<cScreenFrame, void>;

cAlignedPanel* loadPiece(UI::cControl* parent, const iIni& ini, const char* section)
{
    auto* piece = UI::createControl<cAlignedPanel>(parent);
    piece->load(ini, section);
    return piece;
}

float sideMargin(const iIni& ini, const char* section)
{
    float margin = 0.0f;
    fromString(margin, ini.getValue(section, "side_margin"));
    return margin;
}

} // namespace

void cScreenFrame::init()
{
    const iIni& ini = *iResourceManager::getInstance()->getIni(kIni);
    load(ini, "COMMON");
    m_leftFrame = loadPiece(this, ini, "LEFT_FRAME");
    m_rightFrame = loadPiece(this, ini, "RIGHT_FRAME");
    m_topFrame = loadPiece(this, ini, "TOP_FRAME");
    m_bottomFrame = loadPiece(this, ini, "BOTTOM_FRAME");
    // Checked before the first layout, which takes the height of both strips from this texture.
    // The bottom strip's own texture is not read there.
    if (!m_topFrame->getTexture())
        throw Debug::Exception(
            RBS::format("Error in file '%1%'.\r\nThe frame strip of section '%2%' has no picture.", kIni, "TOP_FRAME"));
    // Wrapping along U repeats the pattern when the cut is wider than the texture; clamping along
    // V keeps the opposite edge from bleeding in at the top and bottom.
    for (cAlignedPanel* strip : {m_topFrame, m_bottomFrame})
    {
        strip->setAddressModeU(UI::TEXTURE_ADDRESS_WRAP);
        strip->setAddressModeV(UI::TEXTURE_ADDRESS_CLAMP);
    }
    m_topMargin = sideMargin(ini, "TOP_FRAME");
    m_bottomMargin = sideMargin(ini, "BOTTOM_FRAME");
    if (iGraphics* graphics = iGraphics::getInstance())
        graphics->onDeviceRestored.add(new LayoutDelegate(this, &cScreenFrame::layoutStrips));
    layoutStrips();
}

void cScreenFrame::deinit()
{
    UI::cControl::deinit();
    if (iGraphics* graphics = iGraphics::getInstance())
        graphics->onDeviceRestored.remove(new LayoutDelegate(this, &cScreenFrame::layoutStrips));
}

void cScreenFrame::layoutStrips()
{
    const iGraphics* graphics = iGraphics::getInstance();
    const float width = graphics ? float(graphics->getSize().x) : 0.0f;
    const float height = m_topFrame->getTexture()->getRegion().logicalSize.y;
    // The margin is taken off at both ends: a width of 1024 with a margin of 32 leaves 960, which
    // a texture 64 wide fills with 15 repeats.
    m_topFrame->setTextureRect(Rect(Vector2(0.0f, 0.0f), Vector2(width - 2.0f * m_topMargin, height)));
    m_bottomFrame->setTextureRect(Rect(Vector2(0.0f, 0.0f), Vector2(width - 2.0f * m_bottomMargin, height)));
}
