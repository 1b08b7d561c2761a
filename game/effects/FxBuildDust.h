#pragma once

#include "engine/base/Polygon.h"
#include "game/effects/DustParticles.h"

namespace Game {

struct FxBuildDustParticleParams : sDustFields
{
    sParticleLinks<FxBuildDustParticleParams> links;
};

// Dust rising from a building under construction: bursts of "emit_amount" particles every
// "emit_period" seconds of work over the area's bounding box, none once the progress passes 0.9.
// The building sets the speed (its work boost) and progress while it works and stops the effect
// when the work ends; the effect then deletes itself once its last particle has expired. An empty
// area emits nothing.
class FxBuildDust : public ParticleSystem<FxBuildDustParticleParams>
{
public:
    FxBuildDust(UI::cControl* parent, const Polygon& area);

    // The template's keys, then "emit_amount", "emit_period" and the dust keys, from their defaults.
    void load(const iIni& ini, const RBS::String& section) override;

    void setSpeed(float speed) { m_speed = speed; }
    void setProgress(float progress) { m_progress = progress; }
    void stop() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    float getSpeed() const { return m_speed; }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxBuildDustParticleParams& particle) override;
    bool updateParticle(FxBuildDustParticleParams& particle, float dt) override;

private:
    static constexpr float kLastBurstProgress = 0.9f;

    Polygon m_area;
    float m_speed = 1.0f;
    float m_progress = 0.0f;
    bool m_stopped = false;
    float m_emitAmount = 10.0f;
    float m_emitPeriod = 1.0f;
    float m_timer = 0.0f;
    sDustSettings m_dust;
};

} // namespace Game
