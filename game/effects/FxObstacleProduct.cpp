/*
 * Flies a clone of a picture from a source object to the picture's own place, with a trail of
 * particles. The constructor fixes both ends of the way, init builds the clone and the trail, and
 * load adds the curves. Each update moves the effect, then hands the clone's resulting place and
 * scale to the trail. The trail is created under the terrain parent rather than under the effect,
 * so it can fade out after the effect is over.
 */
#include "game/effects/FxObstacleProduct.h"

#include "engine/base/MathUtils.h"
#include "engine/base/iCurve.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/IniKey.h"
#include "game/effects/EffectKeys.h"
#include "game/effects/ParticleDraws.h"
#include "game/effects/ParticleLoad.h"
#include "game/effects/TerrainParent.h"
#include "game/effects/TerrainPlace.h"
#include "game/objects/Object.h"

#include <algorithm>

namespace Game {

namespace {

constexpr float kTrailScaleExtra = 0.2f;

} // namespace

void FxObstacleProductParticles::load(const iIni& ini, const RBS::String& section)
{
    TrailParticles::load(ini, section);
    m_emitRadius = 0.0f;
    UI::readKey(ini, section, "emit_radius", m_emitRadius);
}

void FxObstacleProductParticles::initParticle(FxObstacleProductParticleParams& particle)
{
    placeParticle(particle, 1.0f, 1.0f / m_fadeTime);
    particle.position += drawDiscPoint(m_emitRadius).point;
    particle.scale = m_particleScale;
}

// The start depth is worked out from m_endDepth, which must therefore stay declared before it. A
// source at 100 gives 105 for a picture at 103, but 140 for one at 140.
FxObstacleProduct::FxObstacleProduct(const Object* source, UI::cControl* picture)
    : iFxObstacle(terrainParent()),
      m_picture(picture),
      m_start(placeOnTerrain(*source)),
      m_end(placeOnTerrain(*picture)),
      m_endDepth(depthOnTerrain(*picture)),
      m_startDepth(std::max(source->getDepth() + kAboveSource, m_endDepth))
{}

void FxObstacleProduct::init()
{
    iFxObstacle::init();
    m_copy = m_picture->clone(this);
    m_copy->show();
    m_copy->activate();
    m_picture = nullptr;
    m_trail = UI::createControl<FxObstacleProductParticles>(terrainParent(), m_start);
    setPosition(m_start);
    setDepth(m_startDepth);
    m_trail->setDepth(m_startDepth - 0.1f);
}

void FxObstacleProduct::deinit()
{
    if (m_trail)
        m_trail->stop();
    // A stopped trail goes by itself, so the pointer must not be used again. After land it is
    // already null and this does nothing.
    m_trail = nullptr;
    iFxObstacle::deinit();
}

void FxObstacleProduct::load(const iIni& ini, const RBS::String& section)
{
    iFxObstacle::load(ini, section);
    cParticleCurves curves(ini, section);
    m_moveCurve = curves.fetchByKey("curve_move");
    animate(m_copy, cCurveController::FLAG_SET_END | cCurveController::FLAG_USE_GAME_TIMER, ini, section,
            ini.getValue(section, "curve_file"), ini.getValue(section, "folder_jump"));
    m_trail->setPicture(m_copy->getPictureName());
    m_trail->load(ini, "PRODUCT_PARTICLES");
    m_trail->setPosition(Vector2());
    // Holds only until the first update with a move curve, which sets the depth again.
    m_trail->setDepth(kTrailDepth);
}

void FxObstacleProduct::update()
{
    iFxObstacle::update();
    if (isOver())
        return;
    if (!m_moveCurve)
    {
        land();
        return;
    }
    m_time += getGameDelta();
    const float k = m_moveCurve->getValue(m_time) / 100.0f;
    // A curve value of 50 puts the effect halfway; 120 gives 1.2, which is clamped to the end.
    setPosition(m_start + (m_end - m_start) * std::clamp(k, 0.0f, 1.0f));
    // Compared afresh on each step, so a curve that drops back below 99 brings the start depth
    // back.
    const float depth = k >= kLanded ? m_endDepth : m_startDepth;
    setDepth(depth);
    // Comes after setPosition so that the emission point includes this step's move.
    m_trail->setEmitPosition(placeOnTerrain(*m_copy));
    // Applies to particles born from now on: a clone at scale 0.8 leaves particles of 1.0.
    m_trail->setParticleScale(m_copy->getScale().x + kTrailScaleExtra);
    m_trail->setDepth(depth - 0.1f);
    // Tested after the move, so the step that passes the curve's end still places the effect.
    if (m_time > m_moveCurve->getMaxPosition())
        land();
}

void FxObstacleProduct::land()
{
    if (m_trail)
        m_trail->stop();
    m_trail = nullptr;
    end();
}

} // namespace Game
