#pragma once

#include "engine/ui/IniKey.h"
#include "game/effects/EffectKeys.h"
#include "game/effects/ParticleSystem.h"

#include <cmath>

namespace Game {

// The fields of a trail particle after the head.
struct sTrailFields : sParticleHead
{
    // Alpha per second.
    float fadeSpeed = 0.0f;
};

// The fading trail a flying copy leaves under the terrain: the copy moves the current point, and
// each step lays particles from the last point toward it, "emit_speed" a second, evenly spaced along
// the way covered (the rest of the way waits for the next step). The particles stay where they
// were laid and fade out over "fade_time". Once stopped it lays nothing and deletes itself when
// its last particle has faded; nobody keeps it.
template <class P>
class TrailParticles : public ParticleSystem<P>
{
public:
    TrailParticles(UI::cControl* parent, const Vector2& start)
        : ParticleSystem<P>(parent), m_current(start), m_last(start)
    {}

    // The template's keys, then "emit_speed" and "fade_time" from their defaults; a fade time that
    // is not above 0 is a warning and 1.
    void load(const iIni& ini, const RBS::String& section) override;

    void setEmitPosition(const Vector2& point) { m_current = point; }
    // Lays nothing more and runs on (active again) until its last particle has faded.
    void stop()
    {
        m_stopped = true;
        this->activate();
    }
    bool isStopped() const { return m_stopped; }
    const Vector2& getLastPoint() const { return m_last; }
    float getFadeTime() const { return m_fadeTime; }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    bool updateParticle(P& particle, float dt) override;

    // A new particle at the last point, not turned, white with the alpha, fading at the speed.
    void placeParticle(P& particle, float alpha, float fadeSpeed) const;

    float m_fadeTime = 1.0f;

private:
    bool m_stopped = false;
    float m_emitSpeed = 100.0f;
    float m_emitted = 0.0f;
    Vector2 m_current;
    Vector2 m_last;
};

template <class P>
void TrailParticles<P>::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem<P>::load(ini, section);
    m_emitSpeed = 100.0f;
    UI::readKey(ini, section, "emit_speed", m_emitSpeed);
    m_fadeTime = readPositiveKey(ini, section, "fade_time", 1.0f);
}

template <class P>
void TrailParticles<P>::updateEmitter(float dt)
{
    if (m_stopped)
    {
        this->deleteWhenEmpty();
        return;
    }
    if (m_current == m_last)
        return;
    m_emitted += m_emitSpeed * dt;
    if (!(m_emitted > 0.0f))
        return;
    const Vector2 step = (m_current - m_last) / m_emitted;
    const float whole = std::trunc(m_emitted);
    m_emitted -= whole;
    // Particles past the free records would be dropped: they are not laid, the way is still covered.
    const float free = float(this->getMaxParticles() - this->getLiveCount());
    const uint32_t laid = uint32_t(std::min(whole, free));
    for (uint32_t i = 0; i < laid; ++i)
    {
        this->emit(1.0f);
        m_last += step;
    }
    if (whole > float(laid))
        m_last += step * (whole - float(laid));
}

template <class P>
bool TrailParticles<P>::updateParticle(P& particle, float dt)
{
    particle.colour.a -= particle.fadeSpeed * dt;
    return particle.colour.a <= 0.0f;
}

template <class P>
void TrailParticles<P>::placeParticle(P& particle, float alpha, float fadeSpeed) const
{
    particle.position = m_last;
    particle.rotation = 0.0f;
    particle.colour = Color(1.0f, 1.0f, 1.0f, alpha);
    particle.fadeSpeed = fadeSpeed;
}

} // namespace Game
