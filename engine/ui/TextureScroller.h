#pragma once

#include "engine/base/Vector2.h"
#include "engine/ui/Picture.h"

// A picture whose texture slides on and on (water, clouds): its texture rectangle moves by
// "scroll_speed" texture units per second of game time, with wrap addressing, and jumps back by
// one texture size once it has moved a whole size, so the picture repeats seamlessly.
class cTextureScroller : public UI::cPicture
{
public:
    explicit cTextureScroller(UI::cControl* parent) : UI::cPicture(parent) {}

    // The picture keys and "scroll_speed"; the rectangle becomes the whole texture. A section
    // without a picture throws naming the ini and the section.
    void load(const iIni& ini, const RBS::String& section) override;
    void update() override;
    // The picture to scroll, with wrap addressing; the rectangle becomes the whole texture. False,
    // with nothing scrolled, when the name gives no texture.
    bool setScrolledPicture(const RBS::String& name);

    const Vector2& getScrollSpeed() const { return m_scrollSpeed; }
    void setScrollSpeed(const Vector2& speed) { m_scrollSpeed = speed; }

private:
    // Wrap addressing and the whole texture as the rectangle; false without a texture.
    bool takeWholeTexture();

    Vector2 m_scrollSpeed;
    Vector2 m_textureSize;
};
