/*
 * Plays two curve animations side by side, one on a clone of the owner's picture and one on a
 * debris picture. The pictures are made in init and animated in load, so init has to run first.
 * From then on the finish handlers drive the effect: the clone's only hides it, while the debris's
 * ends the whole effect.
 */
#include "game/effects/FxObstacleCleanup.h"

#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/Picture.h"
#include "game/effects/EffectKeys.h"
#include "game/effects/FxDustPuff.h"

namespace Game {

namespace {

constexpr uint32_t kAnimationFlags = cCurveController::FLAG_SET_END | cCurveController::FLAG_USE_GAME_TIMER;

} // namespace

FxObstacleCleanup::FxObstacleCleanup(UI::cControl* parent, UI::cControl* source) : iFxObstacle(parent), m_source(source)
{}

void FxObstacleCleanup::init()
{
    iFxObstacle::init();
    m_copy = m_source->clone(this);
    // The source serves only for cloning; with the pointer dropped, nothing later depends on how
    // long it lives.
    m_source = nullptr;
    m_debris = UI::createControl<UI::cPicture>(this);
    // The cast gives both list elements one type, which the loop needs to deduce its list.
    for (UI::cControl* shown : {m_copy, static_cast<UI::cControl*>(m_debris)})
    {
        shown->show();
        shown->activate();
    }
}

void FxObstacleCleanup::load(const iIni& ini, const RBS::String& section)
{
    iFxObstacle::load(ini, section);
    m_debris->setPicture(ini.getValue(section, "debris"));
    UI::createControl<FxDustPuff>(this)->load(ini, "CLEANUP_DUST");
    const RBS::String& curveSet = ini.getValue(section, "curve_file");
    animate(m_copy, kAnimationFlags, ini, section, curveSet, ini.getValue(section, "obstacle_folder"))
        ->finished.add(
            new MethodDelegate1<FxObstacleCleanup, void, cCurveController*>(this, &FxObstacleCleanup::onCopyFinished));
    animate(m_debris, kAnimationFlags, ini, section, curveSet, ini.getValue(section, "debris_folder"))
        ->finished.add(new MethodDelegate1<FxObstacleCleanup, void, cCurveController*>(
            this, &FxObstacleCleanup::onDebrisFinished));
}

void FxObstacleCleanup::onCopyFinished(cCurveController* /*controller*/)
{
    // Hidden rather than deleted, so m_copy stays valid for getCopy while the debris is still
    // playing.
    m_copy->hide();
    m_copy->deactivate();
}

void FxObstacleCleanup::onDebrisFinished(cCurveController* /*controller*/) { end(); }

} // namespace Game
