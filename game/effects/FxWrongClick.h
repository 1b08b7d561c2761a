#pragma once

#include "engine/ui/Picture.h"

class cCurveController;

namespace Game {

// The mark on an object whose click was refused: the picture and its animation both from "COMMON"
// of config/game/effects/wrong_click.ini, at the given place of its parent with an absolute depth;
// it deletes itself when the animation ends. Nobody keeps it.
class FxWrongClick : public UI::cPicture
{
public:
    FxWrongClick(UI::cControl* parent, const Vector2& position);

    void init() override;

private:
    void onShown(cCurveController* controller);

    Vector2 m_place;
};

} // namespace Game
