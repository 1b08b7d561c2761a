#pragma once

#include "game/objects/Object.h"

class cCurveController;

namespace UI {
class cPicture;
}

namespace Game {

// A picture that loops a frame animation on the level's time and may move along a set of curves
// (flags, smoke, birds, glints). The container carries the element's alpha, scale and angle; the
// picture under it takes [PICTURE] of the object's ini, whose "anim_curve" and "anim_folder" name
// the curves. Shown, enabled and active from its init on.
class AnimatedObject : public Object
{
public:
    eObjectType getType() const override { return OBJECT_TYPE_ANIMATED; }
    void init() override;
    // The object update, then the frames advance by the level's time step.
    void update() override;
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    void updateDepth() override;

    UI::cControl* getContainer() const { return m_container; }
    UI::cPicture* getPicture() const { return m_picture; }
    // Null unless the ini names both a curve set and its folder.
    cCurveController* getCurveController() const { return m_curves; }

private:
    bool hasFrames() const;
    void loadCurves(const iXml& element);
    void randomize();

    UI::cControl* m_container = nullptr;
    UI::cPicture* m_picture = nullptr;
    cCurveController* m_curves = nullptr;
    RBS::String m_animCurve;
    RBS::String m_animFolder;
};

} // namespace Game
