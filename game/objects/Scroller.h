#pragma once

#include "game/objects/Object.h"

class cTextureScroller;

namespace Game {

// A picture whose texture scrolls on and on (water, clouds): the picture is [OBJECT] "icon" of the
// object's ini; the element gives the scrolled area's "size", the "scroll_speed" (texture units
// per second, still when absent), "alpha", "scale", "rotation" and "additive". Shown, enabled and
// active from its init on.
class Scroller : public Object
{
public:
    eObjectType getType() const override { return OBJECT_TYPE_SCROLLER; }
    void init() override;
    // An icon that gives no texture is a load error.
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    void updateDepth() override;

    cTextureScroller* getScroller() const { return m_scroller; }

private:
    cTextureScroller* m_scroller = nullptr;
};

} // namespace Game
