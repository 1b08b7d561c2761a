/*
 * Emits sparks from points that walk along a skill slot's outlines: one looping walk while the
 * skill is active, two single walks once it has charged. load reads the outlines and points the
 * tracers at them, start raises the emitting flags and puts the tracers back on point 0, and each
 * step moves a tracer before calling emit. New particles take their place from the tracer or from
 * m_emissionPoint, and cSkillSparks handles launch, lifetime and motion. Clearing a flag ends
 * emission only; sparks already out keep being updated.
 */
#include "game/effects/FxSkillSlot.h"

#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/ui/IniKey.h"

namespace Game {

namespace {

const cSkillSparks::sDefaults kSlotSparks{{1.0f, 2.0f}, {400.0f, 500.0f}, {-180.0f, 180.0f}};

// "path_speed" over 10; one at or below 0 (or not a number) is a warning, as the tracers then
// rest on their first points.
float readPathSpeed(const iIni& ini, const RBS::String& section)
{
    float speed = 10.0f;
    UI::readKey(ini, section, "path_speed", speed);
    // The test is negated because every comparison with a NaN is false: "speed <= 0" would let one
    // through without a warning. The value is returned unchanged either way.
    if (!(speed > 0.0f))
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("'%1%' [%2%]: path_speed = %3% is not above 0; the sparks stay at the path's start.",
                                 ini.getName(), section, ini.getValue(section, "path_speed")));
    return speed;
}

// The outline of the key; one with a point too far out is a warning and read as none.
void readPath(const iIni& ini, const RBS::String& section, const char* key, Polygon& path)
{
    UI::readKey(ini, section, key, path);
    if (isUsablePath(path.points()))
        return;
    writeLogLine("game", eLogLevel::Warning,
                 RBS::format("'%1%' [%2%]: %3% has a point out of range; the sparks come from 0,0.", ini.getName(),
                             section, key));
    // The whole outline is dropped, not just the point that is out of range.
    path.clear();
}

} // namespace

FxSkillActive::FxSkillActive(UI::cControl* parent)
    : ParticleSystem<FxSkillActiveParticleParams>(parent), m_sparks(kSlotSparks)
{}

void FxSkillActive::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    UI::readKey(ini, section, "emit_speed", m_emitSpeed);
    readPath(ini, section, "emit_path", m_emitPath);
    const float pathSpeed = readPathSpeed(ini, section);
    m_sparks.load(ini, section);
    m_tracer.setPath(&m_emitPath.points(), pathSpeed, PathTracer::FLAG_LOOP);
}

void FxSkillActive::start()
{
    m_emitting = true;
    m_tracer.jumpTo(0);
}

void FxSkillActive::stop() { m_emitting = false; }

void FxSkillActive::updateEmitter(float dt)
{
    if (!m_emitting)
        return;
    m_tracer.update(dt);
    // emit takes the amount for this step: at the default 100 per second, a step of 0.02 s asks
    // for 2 sparks.
    emit(m_emitSpeed * dt);
}

void FxSkillActive::initParticle(FxSkillActiveParticleParams& particle)
{
    particle.position = m_tracer.getPosition();
    m_sparks.launch(particle);
    particle.lifetime = m_sparks.drawLifetime();
}

bool FxSkillActive::updateParticle(FxSkillActiveParticleParams& particle, float dt)
{
    return m_sparks.advance(particle, dt);
}

FxSkillCharged::FxSkillCharged(UI::cControl* parent)
    : ParticleSystem<FxSkillChargedParticleParams>(parent), m_sparks(kSlotSparks)
{}

void FxSkillCharged::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    UI::readKey(ini, section, "emit_speed", m_emitSpeed);
    readPath(ini, section, "emit_path1", m_firstPath);
    readPath(ini, section, "emit_path2", m_secondPath);
    // One speed serves both tracers, so the longer outline goes on emitting after the shorter one
    // has ended.
    const float pathSpeed = readPathSpeed(ini, section);
    m_sparks.load(ini, section);
    m_firstTracer.setPath(&m_firstPath.points(), pathSpeed, 0);
    m_secondTracer.setPath(&m_secondPath.points(), pathSpeed, 0);
}

void FxSkillCharged::start()
{
    m_firstEmitting = m_secondEmitting = true;
    m_firstTracer.jumpTo(0);
    m_secondTracer.jumpTo(0);
}

void FxSkillCharged::stop() { m_firstEmitting = m_secondEmitting = false; }

void FxSkillCharged::updateEmitter(float dt)
{
    if (m_firstEmitting)
        follow(m_firstTracer, m_firstEmitting, dt);
    if (m_secondEmitting)
        follow(m_secondTracer, m_secondEmitting, dt);
}

void FxSkillCharged::follow(PathTracer& tracer, bool& emitting, float dt)
{
    tracer.update(dt);
    // The flag falls before emit, but this step still emits, so the last sparks come from the
    // outline's end.
    if (tracer.isFinished())
        emitting = false;
    // initParticle cannot tell which outline is emitting, so the point reaches it through this
    // member. It must be set before emit, and the second outline's step overwrites it.
    m_emissionPoint = tracer.getPosition();
    emit(m_emitSpeed * dt);
}

void FxSkillCharged::initParticle(FxSkillChargedParticleParams& particle)
{
    particle.position = m_emissionPoint;
    m_sparks.launch(particle);
    particle.lifetime = m_sparks.drawLifetime();
}

bool FxSkillCharged::updateParticle(FxSkillChargedParticleParams& particle, float dt)
{
    return m_sparks.advance(particle, dt);
}

} // namespace Game
