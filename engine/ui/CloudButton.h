#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/ui/Button.h"

namespace UI {

// A button whose face is cut from one texture into nine pieces (four edges, four corners and the
// centre) and stretched around its caption, so one texture serves captions of any length. The
// texture's part "texture_rect" (the whole texture when zero) is cut along "rect_center", the
// stretchable middle; the inner area is "center_size" when given, else the caption's size plus
// "border" on each side. Without a "size" of its own the hit rectangle covers the whole cloud.
// The pieces are laid out around the button's origin whenever the state or the text changed, at
// the latest at the next update. It cannot be cloned.
class cCloudButton : public iButton
{
public:
    // The pieces in the order of their texture rectangles.
    enum ePiece : int
    {
        PIECE_LEFT = 0,
        PIECE_TOP_LEFT = 1,
        PIECE_TOP = 2,
        PIECE_TOP_RIGHT = 3,
        PIECE_RIGHT = 4,
        PIECE_BOTTOM_RIGHT = 5,
        PIECE_BOTTOM = 6,
        PIECE_BOTTOM_LEFT = 7,
        PIECE_CENTER = 8,
    };
    static constexpr int kPieceCount = 9;

    explicit cCloudButton(cControl* parent) : iButton(parent) {}

    // Throws "clone yourself!".
    cControl* clone(cControl* newParent) override;
    eControlType getControlType() const override { return CONTROL_TYPE_CLOUD_BUTTON; }
    bool isControlType(eControlType type) const override;
    // Makes the nine pieces and the caption.
    void init() override;
    // The button keys, "text", the caption's keys, "rect_center", "texture_rect", "center_size"
    // and "border". A "rect_center" without width or height throws naming the ini and section.
    void load(const iIni& ini, const RBS::String& section) override;
    // Lays out when due, then the button's update.
    void update() override;
    void setState(eButtonState state) override;
    void refreshLook() override;
    void setBlendFlag(unsigned flag, bool on) override;

    // Both lay out again at the next update when the caption's text changed.
    void setTextByKey(const RBS::String& key) override;
    void setText(const RBS::String& text) override;
    const RBS::String& getText() const override;
    const RBS::String& getTextKey() const override;

    cText* getCaption() const { return m_caption; }
    cPicture* getPiece(ePiece piece) const { return m_pieces[piece]; }
    const Rect& getCenterRect() const { return m_centerRect; }
    // The cloud's size as last laid out.
    Vector2 getFullSize() const { return m_fullSize; }
    bool isLayoutDirty() const { return m_layoutDirty; }

protected:
    cText* getCaptionText() const override { return m_caption; }

private:
    void setPictures(eButtonState state);
    void layOut();
    // Piece rectangles from the texture part and the centre.
    void cutPieces(const Rect& whole);

    cText* m_caption = nullptr;
    cPicture* m_pieces[kPieceCount] = {};
    Rect m_centerRect;
    Rect m_pieceRects[kPieceCount];
    bool m_layoutDirty = false;
    Vector2 m_border{3.0f, 3.0f};
    Rect m_textureRect;
    Vector2 m_centerSize;
    Vector2 m_fullSize;
    // How deep in "ini"/"tag" includes the load is.
    int m_loadDepth = 0;
};

} // namespace UI
