#pragma once

#include "engine/base/Polygon.h"
#include "game/effects/RisingParticles.h"
#include "game/effects/iFxObstacle.h"

class iCurve;

namespace Game {

struct FxObstacleConjureParticleParams : sRiseFields
{
    sParticleLinks<FxObstacleConjureParticleParams> links;
};

// Particles rising from random points of an area, "emit_density" a second per 100 x 100 pixels of
// the area's bounding box, with the rising keys; once stopped it emits nothing. It never deletes
// itself: its effect does, with itself.
class FxObstacleConjureParticles : public ParticleSystem<FxObstacleConjureParticleParams>
{
public:
    FxObstacleConjureParticles(UI::cControl* parent, const Polygon& area)
        : ParticleSystem<FxObstacleConjureParticleParams>(parent), m_area(area)
    {}

    // The template's keys, then "emit_density" (0 when missing) and the rising keys.
    void load(const iIni& ini, const RBS::String& section) override;

    void stop() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    float getEmissionRate() const { return m_emissionRate; }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxObstacleConjureParticleParams& particle) override;
    bool updateParticle(FxObstacleConjureParticleParams& particle, float dt) override;

private:
    Polygon m_area;
    bool m_stopped = false;
    float m_emissionRate = 10.0f;
    sRiseSettings m_rise;
};

// "conjure": the owner's picture fades in or out as two clones, a normal one and an additive
// highlight above it, whose alphas follow "curve_normal" and "curve_highlight" (0..255) over time,
// while particles rise from the area ("CONJURE_PARTICLES"). Once both curves have run out the
// particles stop, and the effect is over when the last has gone. A curve the set lacks is a
// warning, and the effect is over in its first update. Stands in for the stand pictures when made
// from one, else for the clean pictures.
class FxObstacleConjure : public iFxObstacle
{
public:
    FxObstacleConjure(UI::cControl* parent, UI::cControl* source, const Polygon& area, bool fromStand);

    void init() override;
    // The control keys, the particles, the two curves; the clones at the curves' alphas of time 0.
    void load(const iIni& ini, const RBS::String& section) override;
    // The children's step, then the alphas at the time on the game clock.
    void update() override;

    bool hidesStandPicture() const override { return m_fromStand; }
    bool hidesCleanPicture() const override { return !m_fromStand; }

    UI::cControl* getNormalCopy() const { return m_normal; }
    UI::cControl* getHighlightCopy() const { return m_highlight; }
    // The effect's own child, for as long as the effect lives.
    FxObstacleConjureParticles* getParticles() const { return m_particles; }
    float getDuration() const { return m_duration; }

private:
    static constexpr float kNormalDepth = 0.1f;
    static constexpr float kParticlesDepth = 0.2f;

    void applyCurves();

    UI::cControl* m_source;
    UI::cControl* m_normal = nullptr;
    UI::cControl* m_highlight = nullptr;
    FxObstacleConjureParticles* m_particles = nullptr;
    Polygon m_area;
    bool m_fromStand;
    float m_time = 0.0f;
    float m_duration = 0.0f;
    const iCurve* m_normalCurve = nullptr;
    const iCurve* m_highlightCurve = nullptr;
};

} // namespace Game
