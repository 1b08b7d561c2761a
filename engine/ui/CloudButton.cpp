/*
 * Builds a button face from nine pictures cut out of one texture and keeps them fitted around the
 * caption. Loading reads the cutting rectangles and per-state looks; later changes of state,
 * texture or text raise a shared dirty flag, which layOut consumes by cutting the texture, sizing
 * the inner area, placing the pieces and refitting the hit size. State and look changes lay out at
 * once, while text changes wait for update. The flag stays raised while the texture, state or
 * centre is not ready, so a later call finishes the work.
 */
#include "engine/ui/CloudButton.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iTexture.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

namespace UI {

namespace {

constexpr float kCornerDepth = 0.2f;
constexpr float kEdgeDepth = 0.1f;
constexpr float kCaptionDepth = 0.3f;

// Relies on the ePiece order, which walks round the border from the left edge: 1, 3, 5 and 7 are
// corners, the even values edges or the centre.
bool isCorner(int piece) { return piece % 2 == 1; }

float width(const Rect& rect) { return rect.max.x - rect.min.x; }
float height(const Rect& rect) { return rect.max.y - rect.min.y; }

} // namespace

cControl* cCloudButton::clone(cControl*) { throw Debug::Exception("clone yourself!"); }

bool cCloudButton::isControlType(eControlType type) const
{
    return type == CONTROL_TYPE_CLOUD_BUTTON || iButton::isControlType(type);
}

void cCloudButton::init()
{
    iButton::init();
    // The pieces and the caption must exist before any load, state or text call, since those use
    // them unchecked.
    for (cPicture*& piece : m_pieces)
        piece = createControl<cPicture>(this);
    m_caption = createControl<cText>(this);
}

void cCloudButton::load(const iIni& ini, const RBS::String& section)
{
    // An "ini"/"tag" include loads its section through here too: the centre is checked once the
    // outermost section is read.
    ++m_loadDepth;
    // Counts down on a throw as well, so a failed load cannot leave the depth raised and disable
    // the centre check in later loads.
    struct sLeave
    {
        int& depth;
        ~sLeave() { --depth; }
    } leave{m_loadDepth};
    // Comes first because it fills the per-state offsets and colours that the caption takes below.
    iButton::load(ini, section);
    const RBS::String& text = ini.getValue(section, "text");
    if (!text.isEmpty())
        setTextByKey(text);
    m_caption->load(ini, section);
    m_caption->setDepth(kCaptionDepth);
    m_caption->setScale(Vector2(1.0f, 1.0f));
    m_caption->setAngle(0.0f);
    m_caption->setPosition(m_textOffsets[BUTTON_NORMAL]);
    m_caption->setColor(m_textColors[BUTTON_NORMAL]);
    readKey(ini, section, "rect_center", m_centerRect);
    readKey(ini, section, "texture_rect", m_textureRect);
    readKey(ini, section, "center_size", m_centerSize);
    // At depth 2 or more the centre may still be absent, as the including section can supply it.
    // An inverted rectangle is refused like an empty one.
    if (m_loadDepth == 1 && !(width(m_centerRect) > 0.0f && height(m_centerRect) > 0.0f))
        throw Debug::Exception(RBS::format("Error in file '%1%'.\r\nThe cloud button '%2%' needs a \"rect_center\" "
                                           "with a width and a height.",
                                           ini.getName(), section));
    for (int piece = 0; piece < kPieceCount; ++piece)
    {
        cPicture& picture = *m_pieces[piece];
        picture.setDepth(piece == PIECE_CENTER ? 0.0f : isCorner(piece) ? kCornerDepth : kEdgeDepth);
        picture.show();
        picture.enable();
        picture.activate();
        picture.setAutoFiltering(true);
    }
    m_caption->show();
    m_caption->enable();
    m_caption->activate();
    readKey(ini, section, "border", m_border);
    m_layoutDirty = true;
    refreshState();
}

void cCloudButton::update()
{
    // Done before the base update, so that a state refresh there tests the mouse against the
    // current fitted size.
    if (m_layoutDirty)
        layOut();
    iButton::update();
}

void cCloudButton::setState(eButtonState state)
{
    if (state == getState())
        return;
    // Texture and caption style go in before the layout, which measures both.
    setPictures(state);
    applyCaptionStyle(*m_caption, state);
    m_layoutDirty = true;
    // The state is stored last, so the layout places the caption by the new state's offset.
    iButton::setState(state);
    layOut();
}

void cCloudButton::refreshLook()
{
    // An unset state has no entry in the four-element texture array.
    if (getState() != BUTTON_UNSET)
        setPictures(getState());
    m_layoutDirty = true;
    layOut();
}

void cCloudButton::setPictures(eButtonState state)
{
    for (cPicture* piece : m_pieces)
        piece->setPicture(m_stateTextures[state]);
}

void cCloudButton::setBlendFlag(unsigned flag, bool on)
{
    iButton::setBlendFlag(flag, on);
    m_caption->setBlendFlag(flag, on);
    for (cPicture* piece : m_pieces)
        piece->setBlendFlag(flag, on);
}

void cCloudButton::setTextByKey(const RBS::String& key)
{
    // A copy, because a reference could already show the new text when compared below.
    const RBS::String before = m_caption->getText();
    m_caption->setTextByKey(key);
    if (!(m_caption->getText() == before))
        m_layoutDirty = true;
}

void cCloudButton::setText(const RBS::String& text)
{
    const RBS::String before = m_caption->getText();
    m_caption->setText(text);
    if (!(m_caption->getText() == before))
        m_layoutDirty = true;
}

const RBS::String& cCloudButton::getText() const { return m_caption->getText(); }

const RBS::String& cCloudButton::getTextKey() const { return m_caption->getTextKey(); }

void cCloudButton::cutPieces(const Rect& t)
{
    // The centre is in the same texture coordinates as t, not relative to its corner. With t from
    // (0,0) to (64,32) and a centre from (20,10) to (44,22), the left piece is (0,10) to (20,22).
    const Rect& c = m_centerRect;
    m_pieceRects[PIECE_LEFT] = Rect({t.min.x, c.min.y}, {c.min.x, c.max.y});
    m_pieceRects[PIECE_TOP_LEFT] = Rect({t.min.x, t.min.y}, {c.min.x, c.min.y});
    m_pieceRects[PIECE_TOP] = Rect({c.min.x, t.min.y}, {c.max.x, c.min.y});
    m_pieceRects[PIECE_TOP_RIGHT] = Rect({c.max.x, t.min.y}, {t.max.x, c.min.y});
    m_pieceRects[PIECE_RIGHT] = Rect({c.max.x, c.min.y}, {t.max.x, c.max.y});
    m_pieceRects[PIECE_BOTTOM_RIGHT] = Rect({c.max.x, c.max.y}, {t.max.x, t.max.y});
    m_pieceRects[PIECE_BOTTOM] = Rect({c.min.x, c.max.y}, {c.max.x, t.max.y});
    m_pieceRects[PIECE_BOTTOM_LEFT] = Rect({t.min.x, c.max.y}, {c.min.x, t.max.y});
    m_pieceRects[PIECE_CENTER] = c;
}

void cCloudButton::layOut()
{
    if (!m_layoutDirty)
        return;
    const iTexture* texture = m_pieces[PIECE_CENTER]->getTexture();
    // Nothing to cut yet (no face, or a centre still to be read): laid out once there is.
    if (getState() == BUTTON_UNSET || !texture || !(width(m_centerRect) > 0.0f && height(m_centerRect) > 0.0f))
        return;
    Rect whole = m_textureRect;
    if (whole.min == Vector2(0.0f, 0.0f) && whole.max == Vector2(0.0f, 0.0f))
        whole.max = texture->getRegion().pixelSize();
    cutPieces(whole);
    const Rect* rects = m_pieceRects;

    Vector2 inner = m_centerSize;
    Vector2 half = m_centerSize * 0.5f;
    // Only this branch follows the caption. A 100x20 text at scale 1 with border 3 gives an inner
    // area of 106x26, so half is (53,13).
    if (m_centerSize == Vector2(0.0f, 0.0f))
    {
        const Vector2 textSize = m_caption->getTextSize();
        const Vector2 scale = m_caption->getScale();
        inner = Vector2(textSize.x * scale.x, textSize.y * scale.y) + m_border * 2.0f;
        half = inner * 0.5f;
    }
    m_fullSize = Vector2(width(rects[PIECE_LEFT]) + width(rects[PIECE_RIGHT]) + inner.x,
                         height(rects[PIECE_TOP]) + height(rects[PIECE_BOTTOM]) + inner.y);
    if (!hasSize())
        setFittedSize(m_fullSize);

    // Every piece is centred on its position, just outside the inner area on its sides.
    const float sideX[kPieceCount] = {-1, -1, 0, 1, 1, 1, 0, -1, 0};
    const float sideY[kPieceCount] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
    for (int piece = 0; piece < kPieceCount; ++piece)
    {
        cPicture& picture = *m_pieces[piece];
        const Rect& rect = rects[piece];
        picture.setTextureRect(rect);
        // Corners keep their pixel size, edges stretch along one axis and the centre along both.
        // The divisors are then sides of the centre rectangle, checked above to be positive. For
        // an inner width of 106, a centre 20 wide is scaled by 5.3.
        const Vector2 scale(sideX[piece] == 0.0f ? 2.0f * half.x / width(rect) : 1.0f,
                            sideY[piece] == 0.0f ? 2.0f * half.y / height(rect) : 1.0f);
        picture.setScale(scale);
        // With half.x 53, a left piece 10 wide sits at x = -58 and covers -63 to -53, touching the
        // inner area.
        picture.setPosition(
            Vector2(sideX[piece] * (width(rect) / 2 + half.x), sideY[piece] * (height(rect) / 2 + half.y)));
    }
    m_caption->setPosition(m_textOffsets[getState()]);
    m_layoutDirty = false;
}

} // namespace UI
