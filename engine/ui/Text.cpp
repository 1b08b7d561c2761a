/*
 * Holds a bitmap-font text's settings and starts its layout when one of them changes. The setters
 * for the text, font, alignments, spacing, tags, justification and wrap width return at once on an
 * equal value; otherwise they store it and place the glyphs again, nearly always through relayout,
 * which raises both dirty flags, measures, then places. Glyphs are child pictures in a pool that
 * makeGlyphPicture fills, so draw has only the debug outline to add. Without a font the measuring
 * yields no lines and nothing is shown.
 */
#include "engine/ui/Text.h"

#include "engine/base/Format.h"
#include "engine/base/iFontMetrics.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iSettings.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"

namespace UI {

namespace {

constexpr unsigned kOriginMarkColor = 0xFFFF0066;
constexpr unsigned kOutlineColor = 0xFF00FF00;
// Half the side of the cross that marks the origin.
constexpr float kOriginMarkSize = 3.0f;

// Where a box of that size starts on one axis around the origin.
float boxStart(eAlign align, float origin, float size)
{
    // With the origin at 100 and a size of 40 the box starts at 80 when centred, at 60 for right
    // or bottom, and at 100 otherwise.
    switch (align)
    {
    case ALIGN_CENTER:
        return origin - size * 0.5f;
    case ALIGN_RIGHT:
    case ALIGN_BOTTOM:
        return origin - size;
    default:
        return origin;
    }
}

} // namespace

// The settings are read once here, so a later change of them does not reach a text that already
// exists.
cText::cText(cControl* parent)
    : cControl(parent),
      m_drawTextRect(readBoolSetting("Debug", "enable_debug_features") && readBoolSetting("Debug", "draw_text_rect"))
{}

cControl* cText::clone(cControl* newParent)
{
    cText* copy = createControl<cText>(newParent);
    // Only the control's own state is assigned this way. The tokens, lines and glyph pictures are
    // not copied: the relayout at the end builds the copy's own, as the pictures must be its
    // children.
    copy->cControl::operator=(*this);
    copy->m_textKey = m_textKey;
    copy->m_text = m_text;
    copy->m_lineSpacing = m_lineSpacing;
    copy->m_alignHor = m_alignHor;
    copy->m_alignVer = m_alignVer;
    copy->m_fontName = m_fontName;
    for (int style = 0; style < kFontStyleCount; ++style)
    {
        // The metrics are shared by pointer, so the copy needs no look-up in the font manager.
        copy->m_fontMetrics[style] = m_fontMetrics[style];
        copy->m_fontTextures[style] = m_fontTextures[style];
        copy->m_fontHeights[style] = m_fontHeights[style];
    }
    copy->m_parseTags = m_parseTags;
    copy->m_justify = m_justify;
    copy->m_wrapWidth = m_wrapWidth;
    copy->relayout();
    return copy;
}

bool cText::isControlType(eControlType type) const
{
    return type == CONTROL_TYPE_TEXT || cControl::isControlType(type);
}

void cText::load(const iIni& ini, const RBS::String& section)
{
    cControl::load(ini, section);
    if (const RBS::String& key = ini.getValue(section, "string"); !key.isEmpty())
        setTextByKey(key);
    if (const RBS::String& font = ini.getValue(section, "font"); !font.isEmpty())
        setFont(font);
    fromString(m_lineSpacing, ini.getValue(section, "line_spacing"));
    fromString(m_justify, ini.getValue(section, "justify"));
    fromString(m_wrapWidth, ini.getValue(section, "text_width"));
    fromString(m_filteringType, ini.getValue(section, "filtering_type"));
    fromString(m_parseTags, ini.getValue(section, "parse_tags"));
    if (const RBS::String& align = ini.getValue(section, "align_hor"); !align.isEmpty())
        m_alignHor = parseAlignHor(align);
    if (const RBS::String& align = ini.getValue(section, "align_ver"); !align.isEmpty())
        m_alignVer = parseAlignVer(align);
    // The fields above are written directly instead of through their setters, so the layout made
    // by setTextByKey or setFont does not know them yet.
    relayout();
}

void cText::update()
{
    // When measuring throws inside relayout, this flag is still set. The next update then finds no
    // lines and hides the glyphs of the previous text. It runs before the children's update so
    // that they are updated in their new places.
    if (m_glyphsDirty)
        placeGlyphs();
    cControl::update();
}

void cText::draw()
{
    if (m_drawTextRect)
        drawOutline();
}

void cText::drawOutline() const
{
    iGraphics* graphics = iGraphics::getInstance();
    if (!graphics)
        return;
    const Vector2 origin = getWorldPosition();
    for (const Vector2 corner : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)})
        graphics->addDebugLine(origin, origin + corner * kOriginMarkSize, kOriginMarkColor);
    const Vector2 scale = getWorldScale();
    // The measured size is in the text's own space and is scaled here; the cross at the origin
    // keeps its size at any scale.
    const Vector2 size(m_textWidth * scale.x, m_textHeight * scale.y);
    const Vector2 min(boxStart(m_alignHor, origin.x, size.x), boxStart(m_alignVer, origin.y, size.y));
    const Vector2 max = min + size;
    graphics->addDebugLine(min, Vector2(max.x, min.y), kOutlineColor);
    graphics->addDebugLine(Vector2(max.x, min.y), max, kOutlineColor);
    graphics->addDebugLine(max, Vector2(min.x, max.y), kOutlineColor);
    graphics->addDebugLine(Vector2(min.x, max.y), min, kOutlineColor);
}

void cText::setTextByKey(const RBS::String& key)
{
    RBS::String text = getLocalizedText(key);
    // The texts are compared, not the keys, so on an equal text the stored key stays as it was
    // too.
    if (text == m_text)
        return;
    m_textKey = key;
    m_text = std::move(text);
    relayout();
}

void cText::setText(const RBS::String& text)
{
    if (text == m_text)
        return;
    m_textKey = m_text = text;
    relayout();
}

void cText::setFont(const RBS::String& name)
{
    if (name == m_fontName)
        return;
    iFontManager* fonts = iFontManager::getInstance();
    iResourceManager* resources = iResourceManager::getInstance();
    // The name is not stored yet, so a later call with the same name tries again instead of
    // returning early.
    if (!fonts || !resources)
        return;
    // Everything is fetched before anything is kept: a failure leaves the text as it was.
    const iFontManager::sFontDesc& font = fonts->getFont(name);
    // A style without a font name keeps a null here, and fetchStyles then uses the regular style
    // for it.
    const iFontMetrics* metrics[kFontStyleCount] = {};
    for (int style = 0; style < kFontStyleCount; ++style)
        if (!font.fontNames[style].isEmpty())
            metrics[style] = resources->getFontMetrics(font.fontNames[style]);
    m_fontName = name;
    for (int style = 0; style < kFontStyleCount; ++style)
    {
        m_fontMetrics[style] = metrics[style];
        m_fontTextures[style] = font.textureNames[style];
        m_fontHeights[style] = font.heights[style];
    }
    relayout();
}

void cText::setAlignHor(eAlign align)
{
    if (align == m_alignHor)
        return;
    m_alignHor = align;
    // Only the lines' starting points depend on this alignment, so the measured lines stay valid.
    m_glyphsDirty = true;
    placeGlyphs();
}

void cText::setAlignVer(eAlign align)
{
    if (align == m_alignVer)
        return;
    m_alignVer = align;
    relayout();
}

void cText::setLineSpacing(int spacing)
{
    if (spacing == m_lineSpacing)
        return;
    m_lineSpacing = spacing;
    relayout();
}

void cText::setParseTags(bool parse)
{
    if (parse == m_parseTags)
        return;
    m_parseTags = parse;
    relayout();
}

void cText::setJustify(bool justify)
{
    if (justify == m_justify)
        return;
    m_justify = justify;
    relayout();
}

void cText::setWrapWidth(float width)
{
    if (width == m_wrapWidth)
        return;
    m_wrapWidth = width;
    relayout();
}

void cText::setFilteringType(int type)
{
    m_filteringType = type;
    // The hidden pictures are included, because a longer text will take them into use again
    // without setting their filtering.
    for (cPicture* picture : m_glyphPictures)
        applyFiltering(*picture, false);
}

void cText::applyFiltering(cPicture& picture, bool created) const
{
    switch (m_filteringType)
    {
    case 1:
        picture.setAutoFiltering(true);
        break;
    case 2:
        // Always filtered: the automatic decision would take the flag away again.
        picture.setAutoFiltering(false);
        picture.setBlendFlag(BLEND_USE_FILTERING, true);
        break;
    default:
        // A picture just made keeps the flag it was created with; only one already in the pool has
        // it cleared.
        if (!created)
            picture.setBlendFlag(BLEND_USE_FILTERING, false);
        break;
    }
}

Vector2 cText::getTextSize()
{
    if (m_layoutDirty)
        measure();
    return Vector2(m_textWidth, m_textHeight);
}

bool cText::hasGlyph(int code) const
{
    return m_fontMetrics[FONT_STYLE_REGULAR] && m_fontMetrics[FONT_STYLE_REGULAR]->hasGlyph(code);
}

void cText::relayout()
{
    // Both flags go up before any work, so an exception in measure leaves the placing pending. The
    // order is fixed: placeGlyphs reads the lines and token codes that measure writes.
    m_layoutDirty = true;
    m_glyphsDirty = true;
    measure();
    placeGlyphs();
}

cPicture* cText::makeGlyphPicture()
{
    cPicture* picture = createControl<cPicture>(this);
    // The layout hands over the left top corner of each glyph, so the picture must not be centred
    // on its position.
    picture->setTransformFlag(TRANSFORM_CENTERED, false);
    picture->setDepth(0.01f);
    applyFiltering(*picture, true);
    m_glyphPictures.push_back(picture);
    return picture;
}

} // namespace UI
