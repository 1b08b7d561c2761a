#pragma once

#include "game/effects/iFxObstacle.h"

class cCurveController;

namespace UI {
class cPicture;
}

namespace Game {

// "collapse": a clone of the owner's picture falls apart along the curves of "obstacle_folder"
// (then hides), while a debris picture plays the curves of "debris_folder" and a dust puff bursts
// from "CLEANUP_DUST". The effect is over when the debris animation ends, whether or not the clone
// still moves. Stands in for the stand pictures. Both animations run on the game clock; a folder
// the curve set lacks is a warning, and that animation ends at once.
class FxObstacleCleanup : public iFxObstacle
{
public:
    FxObstacleCleanup(UI::cControl* parent, UI::cControl* source);

    // The clone and the debris picture.
    void init() override;
    // The control keys, the "debris" picture, then a dust puff (it ends by itself and is not kept),
    // then both animations from "curve_file".
    void load(const iIni& ini, const RBS::String& section) override;

    bool hidesStandPicture() const override { return true; }

    UI::cControl* getCopy() const { return m_copy; }
    UI::cPicture* getDebris() const { return m_debris; }

private:
    void onCopyFinished(cCurveController* controller);
    void onDebrisFinished(cCurveController* controller);

    UI::cControl* m_source;
    UI::cControl* m_copy = nullptr;
    UI::cPicture* m_debris = nullptr;
};

} // namespace Game
