/*
 * Runs three particle effects: two bursts, whose particles fly off and change size as they age,
 * and a trail that travels along paths. The bursts hand their amount and m_fired to burstThenEnd
 * and differ in how a particle starts and moves. The trail builds a curved main path and straight
 * branches when it loads, follows the main path first and then all branches side by side. Its
 * follow method stores the last stretch travelled in two shared points, between which initParticle
 * places new particles.
 */
#include "game/effects/FxSkillCharger.h"

#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/ui/IniKey.h"
#include "game/effects/ParticleLoad.h"
#include "game/effects/SpinningLook.h"
#include "game/effects/TerrainParent.h"
#include "game/interface/SkillPanel.h"
#include "game/world/Terrain.h"
#include "game/world/iLevelLoop.h"

#include <algorithm>

namespace Game {

namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
// Handed to m_sparks on construction, before load lets the section's own keys replace them.
const cSkillSparks::sDefaults kFlySparks{{0.9f, 1.1f}, {40.0f, 50.0f}, {180.0f, 360.0f}};

// Linear from start to end: from 2 to 1 at a t of 0.25 gives 1.75.
float scaleAt(float start, float end, float t) { return start + (end - start) * t; }

} // namespace

void FxSkillChargerCharged::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    UI::readKey(ini, section, "emit_amount", m_emitAmount);
    UI::readKey(ini, section, "lifetime", m_lifetime);
    m_emitAngle = readDegrees(ini, section, "emit_angle", 0.0f);
    m_emitSpread = readDegrees(ini, section, "emit_spread", 0.0f);
    UI::readKey(ini, section, "fly_speed", m_flySpeed);
    UI::readKey(ini, section, "start_scale", m_startScale);
    UI::readKey(ini, section, "end_scale", m_endScale);
}

void FxSkillChargerCharged::updateEmitter(float /*dt*/) { burstThenEnd(m_emitAmount, m_fired); }

void FxSkillChargerCharged::initParticle(FxSkillChargerChargedParticleParams& particle)
{
    particle.age = 0.0f;
    particle.lifetime = Math::randomRange(m_lifetime);
    // Drawn in separate statements because the order in which call arguments are evaluated is not
    // fixed, and with it which draw would become x.
    const float x = Math::random(-5.0f, 5.0f);
    const float y = Math::random(-5.0f, 5.0f);
    particle.position = Vector2(x, y);
    // The spread reaches to both sides: with 90 and 30 degrees, a draw of 0 gives 60, 0.5 gives 90
    // and 1 gives 120.
    const float angle = m_emitAngle - m_emitSpread + Math::random() * 2.0f * m_emitSpread;
    particle.velocity = polar(Math::randomRange(m_flySpeed), angle);
    particle.startScale = Math::randomRange(m_startScale);
    particle.endScale = Math::randomRange(m_endScale);
    particle.scale = particle.startScale;
    // Turns the picture to face along its flight.
    particle.rotation = Math::atan2(particle.velocity.y, particle.velocity.x);
    particle.colour = kWhite;
}

bool FxSkillChargerCharged::updateParticle(FxSkillChargerChargedParticleParams& particle, float dt)
{
    particle.age += dt;
    particle.position += particle.velocity * dt;
    particle.scale = scaleAt(particle.startScale, particle.endScale, particle.age / particle.lifetime);
    particle.rotation = Math::atan2(particle.velocity.y, particle.velocity.x);
    // The particle also goes as soon as its position or scale is no longer a finite number. A
    // lifetime of 0, which spoils the scale in the division above, is caught by the age test as
    // well.
    return particle.lifetime <= particle.age || !std::isfinite(particle.position.x) ||
           !std::isfinite(particle.position.y) || !std::isfinite(particle.scale);
}

void FxSkillChargerBoom::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    UI::readKey(ini, section, "emit_amount", m_emitAmount);
    UI::readKey(ini, section, "emit_radius", m_emitRadius);
    UI::readKey(ini, section, "lifetime", m_lifetime);
    UI::readKey(ini, section, "start_speed", m_startSpeed);
    UI::readKey(ini, section, "end_speed", m_endSpeed);
    UI::readKey(ini, section, "start_scale", m_startScale);
    UI::readKey(ini, section, "end_scale", m_endScale);
    UI::readKey(ini, section, "rot_speed", m_rotSpeed);
    m_colours.load(ini, section, ini.getValue(section, "curve_file"), ini.getValue(section, "curve_folder"), false);
}

void FxSkillChargerBoom::updateEmitter(float /*dt*/) { burstThenEnd(m_emitAmount, m_fired); }

void FxSkillChargerBoom::initParticle(FxSkillChargerBoomParticleParams& particle)
{
    particle.age = 0.0f;
    particle.lifetime = Math::randomRange(m_lifetime);
    // A unit vector, kept for the particle's whole life: it sets both the starting point on the
    // circle and the way outward, while the speed is applied separately.
    particle.direction = polar(1.0f, Math::random(Math::twoPi));
    particle.position = particle.direction * m_emitRadius;
    particle.startSpeed = Math::randomRange(m_startSpeed);
    particle.endSpeed = Math::randomRange(m_endSpeed);
    drawSpinningLook(particle, m_startScale, m_endScale, m_rotSpeed, m_colours);
}

bool FxSkillChargerBoom::updateParticle(FxSkillChargerBoomParticleParams& particle, float dt)
{
    particle.age += dt;
    const float t = particle.age / particle.lifetime;
    // The speed changes evenly over the lifetime: from 100 to 20 it is 60 at half the age.
    const float speed = particle.startSpeed + (particle.endSpeed - particle.startSpeed) * t;
    particle.position += particle.direction * (dt * speed);
    // Takes the share of the lifetime for the look and the step for the spin, so it needs the age
    // already advanced.
    advanceSpinningLook(particle, t, dt, m_colours);
    return particle.lifetime <= particle.age || !std::isfinite(particle.position.x) ||
           !std::isfinite(particle.position.y) || !std::isfinite(particle.scale);
}

FxSkillChargerFly::FxSkillChargerFly(const Vector2& start)
    : ParticleSystem<FxSkillChargerFlyParticleParams>(terrainParent()), m_start(start), m_sparks(kFlySparks)
{}

void FxSkillChargerFly::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    UI::readKey(ini, section, "split_height", m_splitHeight);
    UI::readKey(ini, section, "path_speed", m_pathSpeed);
    UI::readKey(ini, section, "emit_speed", m_emitSpeed);
    UI::readKey(ini, section, "emit_radius", m_emitRadius);
    m_sparks.load(ini, section);
    Vector2 offset;
    UI::readKey(ini, section, "offset", offset);
    // Added to the stored start before the paths are built from it; a second load would shift the
    // start again.
    m_start += offset;
    buildPaths();
    if (isUsablePath(m_mainPath) &&
        std::all_of(m_branchPaths.begin(), m_branchPaths.end(), [](const auto& path) { return isUsablePath(path); }))
        return;
    writeLogLine(
        "game", eLogLevel::Warning,
        RBS::format("'%1%' [%2%]: the fly trail's path is out of range; it shows nothing.", ini.getName(), section));
    // Must follow buildPaths, which clears both flags. With both set, updateEmitter follows no
    // path and goes straight to deleteWhenEmpty.
    m_mainPathDone = m_allBranchesDone = true;
}

void FxSkillChargerFly::deinit()
{
    // The tracers point at the paths in m_branchPaths, so they are released before the base class
    // cleans up.
    m_branchTracers.clear();
    ParticleSystem::deinit();
}

void FxSkillChargerFly::buildPaths()
{
    std::vector<Vector2> slots;
    const iLevelLoop* loop = iLevelLoop::getInstance();
    const SkillPanel* panel = loop ? loop->getSkillPanel() : nullptr;
    if (panel)
        panel->getSlotPositions(slots);
    // The panel's position is converted to world coordinates, in which the trail moves. Without a
    // panel the path is built around the start itself, with no branches.
    buildPathsTo(panel ? Terrain::getInstance()->screenToWorld(panel->getWorldPosition()) : m_start, slots);
}

void FxSkillChargerFly::buildPathsTo(const Vector2& panel, const std::vector<Vector2>& slots)
{
    const Vector2 split = panel - Vector2(0.0f, m_splitHeight);
    // The bend lies level with the start and in line with the split point, so the curve leaves
    // sideways and arrives vertically. From (0, 500) to a split point at (400, 50) the bend is at
    // (400, 500).
    const Vector2 side(split.x, m_start.y);
    m_mainPath.clear();
    // Dividing by one less than the count puts the first point on the start and the last exactly
    // on the split point.
    for (int i = 0; i < kMainPathPoints; ++i)
        m_mainPath.push_back(bezier(m_start, side, split, float(i) / float(kMainPathPoints - 1)));
    m_branchPaths.clear();
    for (const Vector2& slot : slots)
        m_branchPaths.push_back({split, panel + slot});
    m_branchTracers.clear();
    // Runs only after all branch paths are stored: each tracer keeps the address of its path, and
    // a growing vector could move them.
    for (const std::vector<Vector2>& path : m_branchPaths)
    {
        m_branchTracers.push_back(std::make_unique<PathTracer>());
        m_branchTracers.back()->setPath(&path, m_pathSpeed, 0);
    }
    m_branchRunning.assign(slots.size(), true);
    m_mainPathDone = m_allBranchesDone = false;
    m_mainTracer.setPath(&m_mainPath, m_pathSpeed, 0);
    // Both points begin at the start, so no stretch is left over from an earlier path.
    m_previousPoint = m_currentPoint = m_start;
}

size_t FxSkillChargerFly::getRunningBranches() const
{
    return size_t(std::count(m_branchRunning.begin(), m_branchRunning.end(), true));
}

void FxSkillChargerFly::updateEmitter(float dt)
{
    if (!m_mainPathDone)
    {
        follow(m_mainTracer, dt);
        m_mainPathDone = m_mainTracer.isFinished();
        // The branches begin with the next step, even if the main path ended early in this one.
        return;
    }
    if (m_allBranchesDone)
    {
        deleteWhenEmpty();
        return;
    }
    // Each running branch moves and emits by itself, so three branches together emit three times
    // the rate of the main path.
    for (size_t branch = 0; branch < m_branchTracers.size(); ++branch)
    {
        if (!m_branchRunning[branch])
            continue;
        follow(*m_branchTracers[branch], dt);
        if (m_branchTracers[branch]->isFinished())
            branchFinished(branch);
    }
}

void FxSkillChargerFly::follow(PathTracer& tracer, float dt)
{
    // The two points are shared by all tracers, so the emit belongs in the same call, before the
    // next branch overwrites them.
    m_previousPoint = tracer.getPosition();
    tracer.update(dt);
    m_currentPoint = tracer.getPosition();
    emit(m_emitSpeed * dt);
}

void FxSkillChargerFly::branchFinished(size_t branch)
{
    m_branchRunning[branch] = false;
    // Set once the last running branch has ended; the next step then starts waiting for the
    // particles to go.
    m_allBranchesDone = getRunningBranches() == 0;
}

void FxSkillChargerFly::initParticle(FxSkillChargerFlyParticleParams& particle)
{
    particle.lifetime = m_sparks.drawLifetime();
    const float along = Math::random();
    const float radius = Math::random(m_emitRadius);
    const float angle = Math::random(Math::twoPi);
    // Spreads the particles over the whole stretch of the step instead of bunching them at its
    // end: between (0, 0) and (20, 0) a draw of 0.25 gives (5, 0), then moved by up to the emit
    // radius in a random direction.
    particle.position = m_previousPoint + (m_currentPoint - m_previousPoint) * along + polar(radius, angle);
    m_sparks.launch(particle);
}

bool FxSkillChargerFly::updateParticle(FxSkillChargerFlyParticleParams& particle, float dt)
{
    // The result decides whether the particle is removed, as in the other updateParticle methods.
    return m_sparks.advance(particle, dt);
}

} // namespace Game
