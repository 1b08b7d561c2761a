#pragma once

#include "engine/ui/Picture.h"

// A picture that, while highlight is set, draws itself a second time additively at "hl_alpha".
class cPictureHL : public UI::cPicture
{
public:
    explicit cPictureHL(UI::cControl* parent) : UI::cPicture(parent) {}

    // The picture keys and "hl_alpha".
    void load(const iIni& ini, const RBS::String& section) override;
    // The picture, then the highlight pass; the alpha and the additive flag are restored after.
    void draw() override;

    float getHighlightAlpha() const { return m_hlAlpha; }
    void setHighlightAlpha(float alpha) { m_hlAlpha = alpha; }

    // Set by the owner.
    bool highlight = false;

private:
    float m_hlAlpha = 1.0f;
};
