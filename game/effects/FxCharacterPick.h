#pragma once

#include "game/effects/ThrownParticles.h"

namespace Game {

struct FxCharacterPickParticleParams : sThrownFields
{
    sParticleLinks<FxCharacterPickParticleParams> links;
};

// The burst of a figure picking something up: as the work's, but each particle points along its
// flight instead of spinning. Made through createCharacterEffect; nobody keeps it.
class FxCharacterPick : public ParticleSystem<FxCharacterPickParticleParams>
{
public:
    explicit FxCharacterPick(UI::cControl* parent) : ParticleSystem<FxCharacterPickParticleParams>(parent) {}

    // The template's keys, then the throw's, from their defaults.
    void load(const iIni& ini, const RBS::String& section) override;

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxCharacterPickParticleParams& particle) override;
    bool updateParticle(FxCharacterPickParticleParams& particle, float dt) override;

private:
    sThrowSettings m_throw;
    bool m_done = false;
};

} // namespace Game
