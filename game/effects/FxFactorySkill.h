#pragma once

#include "engine/base/Polygon.h"
#include "engine/base/Range.h"
#include "game/effects/ParticleSystem.h"

#include <array>

class iCurve;

namespace Game {

struct FxFactorySkillParticleParams : sParticleHead
{
    float age = 0.0f;
    float lifetime = 0.0f;
    Vector2 velocity;
    float startScale = 1.0f;
    float endScale = 1.0f;
    // Radians per second.
    float rotationSpeed = 0.0f;
    sParticleLinks<FxFactorySkillParticleParams> links;
};

// Sparkles rising from a producing workplace's area while the produce skill acts on it: the owner
// sets the emitting flag every frame; while it is on, emit_density particles a second rise from
// every 100 x 100 pixels of the area's bounding box, coloured by the four curves "<curve_folder>"
// ".red", ".green", ".blue" and ".alpha" (0..255). The effect lives as long as its owner. An empty
// area emits nothing.
class FxFactorySkill : public ParticleSystem<FxFactorySkillParticleParams>
{
public:
    explicit FxFactorySkill(UI::cControl* parent) : ParticleSystem<FxFactorySkillParticleParams>(parent) {}

    // The template's keys, then "emit_density", "lifetime", "fly_speed", "rot_speed" (degrees),
    // "start_scale", "end_scale" and the colour curves, from their defaults.
    void load(const iIni& ini, const RBS::String& section) override;
    // A copy of the area; the rate follows its bounding box and emit_density.
    void setEmitRect(const Polygon& area);

    void setEmitting(bool emitting) { m_emitting = emitting; }
    bool isEmitting() const { return m_emitting; }
    // Particles per second.
    float getEmissionRate() const { return m_emissionRate; }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxFactorySkillParticleParams& particle) override;
    bool updateParticle(FxFactorySkillParticleParams& particle, float dt) override;

private:
    enum eChannel
    {
        CHANNEL_RED,
        CHANNEL_GREEN,
        CHANNEL_BLUE,
        CHANNEL_ALPHA,
        CHANNEL_COUNT,
    };

    Color colourAt(float t) const;

    bool m_emitting = false;
    Polygon m_area;
    float m_emitDensity = 10.0f;
    float m_emissionRate = 10.0f;
    Range<float> m_lifetime;
    Range<float> m_flySpeed;
    Range<float> m_startScale;
    Range<float> m_endScale;
    // Radians per second.
    Range<float> m_rotSpeed;
    std::array<const iCurve*, CHANNEL_COUNT> m_colourCurves{};
    bool m_curvesComplete = false;
};

} // namespace Game
