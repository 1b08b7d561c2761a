/*
 * Places a picture in screen space by cancelling out whatever its parent contributes. Loading,
 * showing and the device-restored event all lead to realign, which asks getAnchor for a point
 * computed from the current game size and the design size in the settings, then solves for the
 * local position. The alignment and base position setters only store values, so a change made
 * through them shows at the next realign.
 */
#include "engine/ui/AlignedPanel.h"

#include "engine/base/Delegate.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iIni.h"
#include "engine/base/iSettings.h"

namespace {

constexpr float kDefaultBaseWidth = 1024.0f;
constexpr float kDefaultBaseHeight = 768.0f;

struct sAlignName
{
    const char* name;
    UI::eAlign align;
};
constexpr sAlignName kHorizontalNames[] = {{"CENTER", UI::ALIGN_CENTER},
                                           {"LEFT", UI::ALIGN_LEFT},
                                           {"RIGHT", UI::ALIGN_RIGHT},
                                           {"NORMALIZED", UI::ALIGN_NORMALIZED}};
constexpr sAlignName kVerticalNames[] = {{"CENTER", UI::ALIGN_CENTER},
                                         {"TOP", UI::ALIGN_TOP},
                                         {"BOTTOM", UI::ALIGN_BOTTOM},
                                         {"NORMALIZED", UI::ALIGN_NORMALIZED}};

// The axis after the key's text: unchanged when empty, none for a name not in the table.
template <size_t N>
void readAlign(UI::eAlign& align, const RBS::String& text, const sAlignName (&names)[N])
{
    if (text.isEmpty())
        return;
    align = UI::ALIGN_NONE;
    for (const sAlignName& entry : names)
        if (text == RBS::String(entry.name))
            align = entry.align;
}

float designSize(const char* key, float fallback)
{
    float size = fallback;
    if (const iSettings* settings = iSettings::getInstance())
        fromString(size, settings->get("Graphics", key));
    return size;
}

// Where an anchor lies on an axis of the game area (the near edge and any other value: 0).
float anchorOn(UI::eAlign align, UI::eAlign farEdge, float size, float designSize)
{
    if (align == UI::ALIGN_CENTER)
        return size * 0.5f;
    if (align == farEdge)
        return size;
    // On a 1280 wide game with a 1024 wide design this gives 128; on an 800 wide one it gives
    // -112, so the canvas overhangs equally on both sides.
    if (align == UI::ALIGN_NORMALIZED)
        return (size - designSize) * 0.5f;
    return 0.0f;
}

using RealignDelegate = MethodDelegate0<cAlignedPanel, void>;

} // namespace

void cAlignedPanel::load(const iIni& ini, const RBS::String& section)
{
    UI::cPicture::load(ini, section);
    fromString(m_basePosition, ini.getValue(section, "position"));
    readAlign(m_alignHor, ini.getValue(section, "align_hor"), kHorizontalNames);
    readAlign(m_alignVer, ini.getValue(section, "align_ver"), kVerticalNames);
    realign();
}

void cAlignedPanel::init()
{
    UI::cPicture::init();
    if (iGraphics* graphics = iGraphics::getInstance())
        graphics->onDeviceRestored.add(new RealignDelegate(this, &cAlignedPanel::realign));
}

void cAlignedPanel::deinit()
{
    // The delegate here is a new object, so the event has to match it by target and method, not by
    // address. Unsubscribing comes before the base teardown so that the event no longer leads to a
    // closed panel.
    if (iGraphics* graphics = iGraphics::getInstance())
        graphics->onDeviceRestored.remove(new RealignDelegate(this, &cAlignedPanel::realign));
    UI::cPicture::deinit();
}

void cAlignedPanel::onShow()
{
    realign();
    UI::cPicture::onShow();
}

void cAlignedPanel::setAlignment(UI::eAlign horizontal, UI::eAlign vertical)
{
    m_alignHor = horizontal;
    m_alignVer = vertical;
}

Vector2 cAlignedPanel::getAnchor() const
{
    const iGraphics* graphics = iGraphics::getInstance();
    const Point size = graphics ? graphics->getSize() : Point();
    return Vector2(
        anchorOn(m_alignHor, UI::ALIGN_RIGHT, float(size.x), designSize("base_width", kDefaultBaseWidth)),
        anchorOn(m_alignVer, UI::ALIGN_BOTTOM, float(size.y), designSize("base_height", kDefaultBaseHeight)));
}

void cAlignedPanel::realign()
{
    // With the local position at zero, the world position is the parent's contribution alone,
    // which the lines below subtract. Example for a RIGHT panel under an unscaled, unrotated
    // parent at x 100, with base -50 and game width 1280: -50 + 1280 - 100 = 1130 local, so 1230
    // in the world.
    setPosition(Vector2(0.0f, 0.0f));
    const Vector2 origin = getWorldPosition();
    Vector2 position = m_basePosition;
    const Vector2 anchor = getAnchor();
    if (m_alignHor != UI::ALIGN_NONE)
        position.x = m_basePosition.x + anchor.x - origin.x;
    if (m_alignVer != UI::ALIGN_NONE)
        position.y = m_basePosition.y + anchor.y - origin.y;
    setPosition(position);
}
