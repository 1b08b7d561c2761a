/*
 * Walks a point along a borrowed list of points by spending each time step on segment after
 * segment. setPath chooses the start and the first aim, update moves towards the aimed point, and
 * nextIndex and isAtEnd together define the visiting order for both directions. Reaching the end
 * of a path without the loop flag fires onFinished once and stops the movement until setPath or
 * jumpTo.
 */
#include "game/world/PathTracer.h"

#include <cmath>

namespace {

float distance(const Vector2& a, const Vector2& b) { return std::hypot(b.x - a.x, b.y - a.y); }

} // namespace

void PathTracer::setPath(const std::vector<Vector2>* path, float speed, int32_t flags)
{
    m_path = path;
    m_speed = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
    m_flags = flags;
    m_active = false;
    m_finished = false;
    m_position = pointCount() > 0 ? (*path)[0] : Vector2(0.0f, 0.0f);
    if (pointCount() < 2 || m_speed == 0.0f)
        return;
    // Set before nextIndex is asked, which answers 0 for an inactive tracer.
    m_active = true;
    m_loopLength = loopLength();
    aimAt(nextIndex(0));
}

void PathTracer::jumpTo(int32_t index)
{
    if (!m_active || index < 0 || index >= pointCount())
        return;
    m_position = (*m_path)[size_t(index)];
    m_finished = false;
    aimAt(nextIndex(index));
}

void PathTracer::update(float dt)
{
    if (!m_active || m_finished)
        return;
    // A whole pass of a loop ends where it started: only the rest of the step moves the point, so
    // a loop of coinciding points, or a step of many passes, never spins here.
    if (m_flags & FLAG_LOOP)
        dt = m_loopLength > 0.0f ? std::fmod(dt, m_loopLength / m_speed) : 0.0f;
    // With 3 seconds, speed 5 and the next point 10 away, 2 seconds reach it and the last second
    // moves 5 along the following segment.
    while (dt > kLeastStep)
    {
        const Vector2 offset(m_nextPoint.x - m_position.x, m_nextPoint.y - m_position.y);
        const float length = std::hypot(offset.x, offset.y);
        const float step = dt * m_speed;
        if (length > step)
        {
            m_position.x += offset.x / length * step;
            m_position.y += offset.y / length * step;
            return;
        }
        m_position = m_nextPoint;
        if ((m_flags & FLAG_LOOP) || !isAtEnd(m_nextIndex))
        {
            aimAt(nextIndex(m_nextIndex));
            dt -= length / m_speed;
        }
        else
        {
            // Set before the handlers run, so a handler that calls setPath keeps its new run.
            m_finished = true;
            // The handlers may delete this tracer: nothing of it is touched afterwards.
            onFinished.fire(this);
            return;
        }
    }
}

int32_t PathTracer::nextIndex(int32_t i) const
{
    if (!m_active)
        return 0;
    const int32_t count = pointCount();
    // Index 0 is handled apart because -1 % count is negative in C++; four points give 0, 3, 2, 1,
    // 0.
    if (m_flags & FLAG_REVERSE)
        return i == 0 ? count - 1 : (i - 1) % count;
    return (i + 1) % count;
}

bool PathTracer::isAtEnd(int32_t i) const
{
    if (!m_active)
        return true;
    return (m_flags & FLAG_REVERSE) ? i == 0 : i == pointCount() - 1;
}

void PathTracer::aimAt(int32_t index)
{
    m_nextIndex = index;
    m_nextPoint = (*m_path)[size_t(index)];
}

float PathTracer::loopLength() const
{
    const std::vector<Vector2>& points = *m_path;
    float length = 0.0f;
    for (size_t index = 0; index < points.size(); ++index)
        length += distance(points[index], points[(index + 1) % points.size()]);
    return length;
}
