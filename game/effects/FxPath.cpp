/*
 * Lays a row of dots along a route of road nodes and shrinks them away. setPath copies the node
 * positions into m_route, works out how long the laying stays on passable road and points the
 * tracer at the route. updateEmitter then advances the tracer one dot spacing at a time, and
 * initParticle reads the tracer's position and m_dotTime for the new dot. A non-empty m_route is
 * what marks laying as in progress.
 */
#include "game/effects/FxPath.h"

#include "engine/base/Format.h"
#include "engine/base/iLogManager.h"
#include "engine/ui/IniKey.h"
#include "game/effects/EffectKeys.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"

#include <limits>

namespace Game {

void FxPath::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    m_pathSpeed = readPositiveKey(ini, section, "path_speed", 1.0f);
    m_pointInterval = readPositiveKey(ini, section, "point_interval", 1.0f);
    // Seconds between two dots: a spacing of 30 at a speed of 300 gives 0.1.
    m_emitInterval = m_pointInterval / m_pathSpeed;
    m_lifetime = 1.0f;
    m_fadeDelay = 0.0f;
    m_startScale = 1.0f;
    m_endScale = 0.1f;
    m_passableColor = Color();
    m_blockedColor = Color(0xFFFF0000u);
    UI::readKey(ini, section, "lifetime", m_lifetime);
    UI::readKey(ini, section, "fade_delay", m_fadeDelay);
    UI::readKey(ini, section, "start_scale", m_startScale);
    UI::readKey(ini, section, "end_scale", m_endScale);
    UI::readKey(ini, section, "passable_color", m_passableColor);
    UI::readKey(ini, section, "blocked_color", m_blockedColor);
}

void FxPath::setPath(const std::vector<int32_t>& route)
{
    // Dropped before the checks, so a route that is refused still ends the one being laid.
    dropRoute();
    if (route.size() < 2 || !readRoute(route))
        return;
    // Needs m_route filled by readRoute, which has also made sure that the world exists.
    m_passableTime = passableLength(route) / m_pathSpeed;
    m_dotTime = 0.0f;
    // The spacing is passed as the speed, so an update of 1.0 moves the tracer by exactly one
    // spacing.
    m_tracer.setPath(&m_route, m_pointInterval, 0);
    m_timer = 0.0f;
    m_elapsed = 0.0f;
}

bool FxPath::readRoute(const std::vector<int32_t>& route)
{
    const Location* world = Location::getInstance();
    if (!world)
        return false;
    const PathGraph& roads = world->getRoadGraph();
    // All indices are checked before the first position is stored, so a refused route leaves
    // m_route empty.
    for (const int32_t index : route)
        if (index < 0 || uint32_t(index) >= roads.getNodeCount())
        {
            writeLogLine("game", eLogLevel::Warning,
                         RBS::format("The route preview was given the road node %1% of %2%; it shows no route.", index,
                                     roads.getNodeCount()));
            return false;
        }
    m_route.reserve(route.size());
    for (const int32_t index : route)
        m_route.push_back(roads.getNodePosition(index));
    return true;
}

float FxPath::passableLength(const std::vector<int32_t>& route) const
{
    const PathGraph& roads = Location::getInstance()->getRoadGraph();
    float length = 0.0f;
    for (size_t i = 0; i < route.size(); ++i)
    {
        if (roads.isLocked(route[i]))
            return length;
        if (i + 1 < route.size())
            length += (m_route[i + 1] - m_route[i]).length();
    }
    // Infinity stays infinite when divided by the speed, so every dot then counts as passable.
    return std::numeric_limits<float>::infinity();
}

void FxPath::dropRoute()
{
    // The tracer holds a pointer to m_route and must release it before the points are cleared.
    m_tracer.setPath(nullptr, 0.0f, 0);
    m_route.clear();
}

void FxPath::updateEmitter(float dt)
{
    if (isLaying())
    {
        m_timer -= dt;
        // Catches up on a long step: from a timer of 0, a step of 0.25 with an interval of 0.1
        // lays three dots and leaves 0.05. Whatever the cap cuts off stays in the timer as a
        // negative rest.
        for (unsigned dots = 0; m_timer <= 0.0f && dots < kMaxDotsPerStep; ++dots)
        {
            m_timer += m_emitInterval;
            m_dotTime += m_emitInterval;
            m_tracer.update(1.0f);
            emit(1.0f);
            // Checked after the emit, so the position where the route ends still gets its dot.
            if (m_tracer.isFinished())
            {
                dropRoute();
                break;
            }
        }
    }
    m_elapsed += dt;
}

void FxPath::initParticle(FxPathParticleParams& particle)
{
    particle.age = 0.0f;
    particle.position = m_tracer.getPosition();
    particle.scale = m_startScale;
    particle.rotation = 0.0f;
    // With a passable time of 2.5 and an interval of 0.5, the dots at 0.5 to 2.0 are passable and
    // the one at 2.5 is already blocked.
    particle.colour = m_passableTime > m_dotTime ? m_passableColor : m_blockedColor;
}

bool FxPath::updateParticle(FxPathParticleParams& particle, float dt)
{
    // m_elapsed is shared by all dots and restarts in setPath, so a new route also pauses the
    // ageing of older dots until the delay has passed again.
    if (m_fadeDelay <= m_elapsed)
        particle.age += dt;
    // A lifetime that is not above 0 counts as fully shrunk, which avoids the division. Otherwise
    // age 1 of 2 gives 0.5, and scales 1 and 0.1 give 0.55.
    const float share = m_lifetime > 0.0f ? particle.age / m_lifetime : 1.0f;
    particle.scale = m_startScale + (m_endScale - m_startScale) * share;
    return m_lifetime <= particle.age;
}

} // namespace Game
