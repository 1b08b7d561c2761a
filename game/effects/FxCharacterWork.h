#pragma once

#include "game/effects/ThrownParticles.h"

namespace Game {

struct FxCharacterWorkParticleParams : sThrownFields
{
    // Radians per second.
    float rotationSpeed = 0.0f;
    sParticleLinks<FxCharacterWorkParticleParams> links;
};

// Chips or sparks a working figure throws on an action frame: one burst in its first step, each
// particle spinning by "rot_speed" (degrees per second); it deletes itself once the last has
// expired. Made through createCharacterEffect; nobody keeps it.
class FxCharacterWork : public ParticleSystem<FxCharacterWorkParticleParams>
{
public:
    explicit FxCharacterWork(UI::cControl* parent) : ParticleSystem<FxCharacterWorkParticleParams>(parent) {}

    // The template's keys, then the throw's and "rot_speed", from their defaults.
    void load(const iIni& ini, const RBS::String& section) override;

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxCharacterWorkParticleParams& particle) override;
    bool updateParticle(FxCharacterWorkParticleParams& particle, float dt) override;

private:
    sThrowSettings m_throw;
    // Radians per second.
    Range<float> m_rotSpeed;
    bool m_done = false;
};

} // namespace Game
