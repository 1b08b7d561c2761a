#pragma once

#include "game/objects/Object.h"

namespace UI {
class cPicture;
}

namespace Game {

// A still picture placed by its level-file element alone ("picture", "rotation" in degrees, 0
// when absent). Shown, enabled and active from its init on.
class Decor : public Object
{
public:
    eObjectType getType() const override { return OBJECT_TYPE_DECOR; }
    void init() override;
    void loadPlacement(const iXml& element) override;
    void updateDepth() override;

    UI::cPicture* getPicture() const { return m_picture; }

private:
    UI::cPicture* m_picture = nullptr;
};

// Shows, enables and activates the child, then the object: the three dressing kinds are live from
// their init on.
void switchOnDressing(Object& object, UI::cControl& child);
// The element's "rotation" in degrees; 0 when absent.
float readRotation(const iXml& element);
// The element's "alpha" 0..255 as 0..1; opaque when absent.
float readAlpha(const iXml& element);
// The element's flag of that name; false when absent.
bool readFlag(const iXml& element, const char* name);

} // namespace Game
