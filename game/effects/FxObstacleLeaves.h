#pragma once

#include "game/effects/ThrownParticles.h"
#include "game/effects/iFxObstacle.h"

namespace Game {

struct FxObstacleLeavesParticleParams : sThrownFields
{
    // Radians per second.
    float rotationSpeed = 0.0f;
    sParticleLinks<FxObstacleLeavesParticleParams> links;
};

// One burst of leaves in the first step, thrown like a figure's chips ("emit_amount", "lifetime",
// "emit_angle", "emit_spread", "fly_speed", "gravity", "start_scale", "end_scale", "rot_speed")
// from a disc of "emit_radius" around "emit_center". It never deletes itself: its effect does.
class FxObstacleLeavesParticles : public ParticleSystem<FxObstacleLeavesParticleParams>
{
public:
    explicit FxObstacleLeavesParticles(UI::cControl* parent) : ParticleSystem<FxObstacleLeavesParticleParams>(parent) {}

    // The template's keys, then the throw's, "emit_center", "emit_radius" and "rot_speed", from
    // their defaults.
    void load(const iIni& ini, const RBS::String& section) override;

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxObstacleLeavesParticleParams& particle) override;
    bool updateParticle(FxObstacleLeavesParticleParams& particle, float dt) override;

private:
    sThrowSettings m_throw;
    Vector2 m_emitCenter;
    float m_emitRadius = 5.0f;
    // Radians per second.
    Range<float> m_rotSpeed;
    bool m_burst = false;
};

// "leaves": a burst of leaves from the section named by "particles"; over once no leaf lives (in
// its first frame when the burst emitted none).
class FxObstacleLeaves : public iFxObstacle
{
public:
    explicit FxObstacleLeaves(UI::cControl* parent) : iFxObstacle(parent) {}

    void init() override;
    void load(const iIni& ini, const RBS::String& section) override;
    // The burst's step, then the end once it is empty.
    void update() override;

    FxObstacleLeavesParticles* getParticles() const { return m_particles; }

private:
    static constexpr float kParticlesDepth = 0.2f;

    FxObstacleLeavesParticles* m_particles = nullptr;
};

} // namespace Game
