/*
 * Runs a trail of particles from a start point over an arc to a goal's line in the goal panel,
 * then along the line's text. The constructor finds the line, load reads the keys and builds both
 * paths, and the emitter then follows the first path, the second, and finally waits for the last
 * particle before the effect is deleted. m_state drives this and also decides how new particles
 * are thrown. With no line to fly to, or a path that is not finite, the state starts as finished
 * and nothing is emitted.
 */
#include "game/effects/FxGoalComplete.h"

#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/iLogManager.h"
#include "game/effects/ParticleLoad.h"
#include "game/effects/SpinningLook.h"
#include "game/effects/TerrainParent.h"
#include "game/interface/GoalPanel.h"
#include "game/interface/GoalSlot.h"
#include "game/world/Terrain.h"
#include "game/world/iLevelLoop.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Where the second path runs on past the goal text's end.
const Vector2 kPastTextEnd(20.0f, 0.0f);
// Below this the arc width's divisor counts as 0.
constexpr float kFlatDivisor = 0.001f;
constexpr int kBezierPoints = 6;

// Adds both ends of the curve, at t = 0, 0.2, 0.4, 0.6, 0.8 and 1, so curves joined end to end
// repeat the shared point.
void addBezier(std::vector<Vector2>& path, const Vector2& p0, const Vector2& p1, const Vector2& p2)
{
    for (int i = 0; i < kBezierPoints; ++i)
        path.push_back(bezier(p0, p1, p2, float(i) / float(kBezierPoints - 1)));
}

bool isFinite(const Vector2& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// Gives nothing when there is no level loop, no panel or no slot for the goal. The place is read
// once, so the trail does not follow a slot that moves later.
std::optional<FxGoalComplete::sGoalLine> lineOf(const Goal& goal)
{
    const iLevelLoop* loop = iLevelLoop::getInstance();
    const GoalPanel* panel = loop ? loop->getGoalPanel() : nullptr;
    const GoalSlot* slot = panel ? panel->findSlot(&goal) : nullptr;
    if (!slot)
        return std::nullopt;
    return FxGoalComplete::sGoalLine{Terrain::getInstance()->screenToWorld(slot->getWorldPosition()),
                                     slot->getTextRight()};
}

} // namespace

FxGoalComplete::FxGoalComplete(const Vector2& start, const Goal& goal) : FxGoalComplete(start, lineOf(goal)) {}

FxGoalComplete::FxGoalComplete(const Vector2& start, const std::optional<sGoalLine>& line)
    : ParticleSystem<FxGoalCompleteParticleParams>(terrainParent()), m_start(start)
{
    if (!line)
    {
        // load still reads its keys in this state but builds no paths, and the first emitter step
        // goes straight to deleteWhenEmpty.
        m_state = STATE_FINISHED;
        return;
    }
    m_target = line->target;
    m_textEnd = m_target + Vector2(line->textRight, 0.0f);
}

void FxGoalComplete::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    UI::readKey(ini, section, "jump_height", m_jumpHeight);
    UI::readKey(ini, section, "smooth_radius", m_smoothRadius);
    UI::readKey(ini, section, "path_speed", m_pathSpeed);
    UI::readKey(ini, section, "emit_speed1", m_emitSpeed1);
    UI::readKey(ini, section, "emit_speed2", m_emitSpeed2);
    UI::readKey(ini, section, "emit_radius", m_emitRadius);
    UI::readKey(ini, section, "lifetime", m_lifetime);
    UI::readKey(ini, section, "fly_speed", m_flySpeed);
    UI::readKey(ini, section, "gravity", m_gravity);
    UI::readKey(ini, section, "start_scale", m_startScale);
    UI::readKey(ini, section, "end_scale", m_endScale);
    m_rotSpeed = readDegreeRange(ini, section, "rot_speed", Range<float>(180.0f, 360.0f));
    Vector2 offset;
    UI::readKey(ini, section, "offset", offset);
    // The offset is added to the start itself, before the paths are built from it; a second load
    // would add it again, so load an effect once.
    m_start += offset;
    m_colours.load(ini, section, ini.getValue(section, "curve_file"), ini.getValue(section, "curve_folder"), false);
    // The negated test lets NaN warn as well. The state is left alone here; only a path that is
    // not finite ends the effect early.
    if (!(m_pathSpeed > 0.0f))
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("'%1%' [%2%]: path_speed = %3% is not above 0; the trail stays at its start.",
                                 ini.getName(), section, ini.getValue(section, "path_speed")));
    m_previousPoint = m_currentPoint = m_start;
    if (m_state == STATE_FINISHED)
        return;
    // A start, target or key that is not finite carries over into the points built from it, so
    // testing the points afterwards covers these inputs together.
    buildPaths();
    if (std::all_of(m_firstPath.begin(), m_firstPath.end(), isFinite) &&
        std::all_of(m_secondPath.begin(), m_secondPath.end(), isFinite))
        return;
    writeLogLine(
        "game", eLogLevel::Warning,
        RBS::format("'%1%' [%2%]: the goal trail's path is not finite; it shows nothing.", ini.getName(), section));
    m_state = STATE_FINISHED;
}

void FxGoalComplete::buildPaths()
{
    // The corner lies smooth_radius to the left of the target, so that the trail can bend there
    // and enter the text line level.
    m_corner = m_target - Vector2(m_smoothRadius, 0.0f);
    const Vector2 d = m_corner - m_start;
    const float h = m_jumpHeight;
    // The width w is chosen so that the arc's slope at its end, 2h / w, points straight at the
    // corner. With h = 50 and a corner 300 right and 100 down, the divisor is 300 and w is 100:
    // the arc ends 200 to the right with slope 1, and the remaining 100 right and 100 down lie on
    // that same line.
    const float divisor = 4.0f * h + d.y;
    // Level with the corner (or four heights below it) the arc spans half the way.
    const float w = std::fabs(divisor) < kFlatDivisor ? d.x / 2.0f : d.x * 2.0f * h / divisor;
    // a, b and c shape two mirrored halves of one parabola: b is the top, h above the start, and a
    // and c at the same height make the halves meet there without a kink.
    const Vector2 a = m_start + Vector2(w / 2.0f, -h);
    const Vector2 b = m_start + Vector2(w, -h);
    const Vector2 c = m_start + Vector2(1.5f * w, -h);
    const Vector2 arcEnd = m_start + Vector2(2.0f * w, 0.0f);
    // A zero direction (the arc ending on the corner) puts that end of the turn on the corner.
    const Vector2 turnIn = m_corner + (arcEnd - m_corner).safeNormalized() * m_smoothRadius;
    // With a radius above 0 this is the target itself, so the first path ends where the second
    // begins.
    const Vector2 turnOut = m_corner + (m_target - m_corner).safeNormalized() * m_smoothRadius;
    m_firstPath.clear();
    m_firstPath.push_back(m_start);
    addBezier(m_firstPath, m_start, a, b);
    addBezier(m_firstPath, b, c, arcEnd);
    // The straight run from the arc's end to turnIn needs no points of its own; it is the segment
    // between the two curves.
    addBezier(m_firstPath, turnIn, m_corner, turnOut);
    m_secondPath = {m_target, m_textEnd + kPastTextEnd};
    // The tracers are handed the addresses of the member vectors, so both paths are filled before
    // this.
    m_firstTracer.setPath(&m_firstPath, m_pathSpeed, 0);
    m_secondTracer.setPath(&m_secondPath, m_pathSpeed, 0);
}

void FxGoalComplete::updateEmitter(float dt)
{
    if (m_state == STATE_FIRST_PATH)
        follow(m_firstTracer, m_emitSpeed1, STATE_SECOND_PATH, dt);
    else if (m_state == STATE_SECOND_PATH)
        follow(m_secondTracer, m_emitSpeed2, STATE_FINISHED, dt);
    else
        deleteWhenEmpty();
}

void FxGoalComplete::follow(PathTracer& tracer, float emitSpeed, eState next, float dt)
{
    // The stretch between the previous and the current point is what the trail covered in this
    // step; initParticle spreads the new particles along it, so a fast trail leaves no gaps.
    m_previousPoint = tracer.getPosition();
    tracer.update(dt);
    m_currentPoint = tracer.getPosition();
    // The state changes before emit, and initParticle reads it, so the particles of the first
    // path's last step are already thrown in the second path's manner.
    if (tracer.isFinished())
        m_state = next;
    emit(emitSpeed * dt);
}

void FxGoalComplete::initParticle(FxGoalCompleteParticleParams& particle)
{
    particle.age = 0.0f;
    particle.lifetime = Math::randomRange(m_lifetime);
    const float along = Math::random();
    // A radius drawn evenly, and not by area, gathers the particles more densely near the path
    // than at the rim.
    const float radius = Math::random(m_emitRadius);
    const float angle = Math::random(Math::twoPi);
    particle.position = m_previousPoint + (m_currentPoint - m_previousPoint) * along + polar(radius, angle);
    if (m_state == STATE_FIRST_PATH)
    {
        const float speed = Math::randomRange(m_flySpeed);
        const float heading = Math::random(Math::twoPi);
        particle.velocity = polar(speed, heading);
        // Kept per particle, because particles of the first path may still be flying, and must
        // stay weightless, after the state has moved on.
        particle.gravityFactor = 0.0f;
    }
    else
    {
        const float speed = 3.0f * Math::randomRange(m_flySpeed);
        // From -45 to -135 degrees, a quarter turn around straight up, as y grows downward; with
        // three times the speed and gravity this makes a fountain along the text.
        const float heading = Math::random(-Math::pi / 4.0f, -3.0f * Math::pi / 4.0f);
        particle.velocity = polar(speed, heading);
        particle.gravityFactor = 1.0f;
    }
    drawSpinningLook(particle, m_startScale, m_endScale, m_rotSpeed, m_colours);
}

bool FxGoalComplete::updateParticle(FxGoalCompleteParticleParams& particle, float dt)
{
    particle.age += dt;
    // Expiry is tested only at the end, so in a particle's last step t can be 1 or more, and with
    // a lifetime of 0 it is not finite; the particle is dropped in the same call.
    const float t = particle.age / particle.lifetime;
    // The velocity changes before the position, so gravity already counts in this step: a gravity
    // of 100 over 0.1 seconds adds 10 to the speed and 1 to the distance.
    particle.velocity.y += particle.gravityFactor * m_gravity * dt;
    particle.position += particle.velocity * dt;
    advanceSpinningLook(particle, t, dt, m_colours);
    // One thrown out of the number range goes at once.
    return particle.lifetime <= particle.age || !isFinite(particle.position) || !std::isfinite(particle.scale);
}

} // namespace Game
