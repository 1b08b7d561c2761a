/*
 * Loads the ranges and colours of sparks, launches and steps them, and checks paths for
 * coordinates too large to use. A spark's velocity is drawn once at launch; advance only
 * integrates it and reports when the spark is to be freed.
 */
#include "game/effects/SkillSparks.h"

#include "engine/base/Random.h"
#include "engine/base/iIni.h"
#include "engine/ui/IniKey.h"
#include "game/effects/ParticleLoad.h"
#include "game/effects/SpinningLook.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

constexpr float kFarthestCoordinate = 1.0e9f;

// A NaN fails this comparison and an infinity exceeds the limit, so both are refused without a
// separate test.
bool isUsableCoordinate(float value) { return std::fabs(value) <= kFarthestCoordinate; }

} // namespace

bool isUsablePath(const std::vector<Vector2>& path)
{
    // An empty path passes, since all_of is true over no points.
    return std::all_of(path.begin(), path.end(),
                       [](const Vector2& point) { return isUsableCoordinate(point.x) && isUsableCoordinate(point.y); });
}

void cSkillSparks::load(const iIni& ini, const RBS::String& section)
{
    UI::readKey(ini, section, "lifetime", m_lifetime);
    UI::readKey(ini, section, "fly_speed", m_flySpeed);
    UI::readKey(ini, section, "start_scale", m_startScale);
    UI::readKey(ini, section, "end_scale", m_endScale);
    // The default passed must be the degree range: readDegreeRange converts whatever it ends up
    // with, so m_rotSpeed here would be converted twice.
    m_rotSpeed = readDegreeRange(ini, section, "rot_speed", m_rotSpeedDegrees);
    m_colours.load(ini, section, ini.getValue(section, "curve_file"), ini.getValue(section, "curve_folder"), false);
}

float cSkillSparks::drawLifetime() const { return Math::randomRange(m_lifetime); }

void cSkillSparks::launch(FxSkillSparkParticleParams& particle) const
{
    particle.age = 0.0f;
    const float speed = Math::randomRange(m_flySpeed);
    const float heading = Math::random(Math::twoPi);
    particle.velocity = polar(speed, heading);
    drawSpinningLook(particle, m_startScale, m_endScale, m_rotSpeed, m_colours);
}

bool cSkillSparks::advance(FxSkillSparkParticleParams& particle, float dt) const
{
    particle.age += dt;
    // Expiry is tested only at the end, so t can pass 1 in the last step: age 0.95 plus dt 0.1 of
    // lifetime 1 gives 1.05.
    const float t = particle.age / particle.lifetime;
    particle.position += particle.velocity * dt;
    advanceSpinningLook(particle, t, dt, m_colours);
    // One thrown out of the number range goes at once.
    return particle.lifetime <= particle.age || !std::isfinite(particle.position.x) ||
           !std::isfinite(particle.position.y) || !std::isfinite(particle.scale);
}

} // namespace Game
