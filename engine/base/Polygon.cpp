/*
 * Keeps an outline's points together with a bounding box and circle derived from them. With
 * tracking on, addPoint and translate carry the bounds along; after beginUpdate they go stale
 * until endUpdate rebuilds them in one pass. randomPoint draws from the box, so it needs bounds
 * that are up to date.
 */
#include "engine/base/Polygon.h"

#include "engine/base/MathUtils.h"
#include "engine/base/PolygonArea.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"

#include <algorithm>

Polygon::Polygon()
{
    m_points.reserve(kReserve);
}

Polygon::Polygon(const Polygon& other)
    : m_tracking(other.m_tracking), m_min(other.m_min), m_max(other.m_max), m_centre(other.m_centre),
      m_radius(other.m_radius)
{
    // Assigning to a vector keeps capacity it already has, so reserving first gives a small copy
    // the same spare room as a new polygon.
    m_points.reserve(std::max(kReserve, other.m_points.size()));
    m_points = other.m_points;
}

Polygon& Polygon::operator=(const Polygon& other)
{
    if (this != &other)
    {
        m_points.reserve(std::max(kReserve, other.m_points.size()));
        m_points = other.m_points;
        m_tracking = other.m_tracking;
        m_min = other.m_min;
        m_max = other.m_max;
        m_centre = other.m_centre;
        m_radius = other.m_radius;
    }
    return *this;
}

void Polygon::updateCircle()
{
    // The circle surrounds the box, not the points tightly: a box from (0, 0) to (6, 8) gives
    // centre (3, 4) and radius 5.
    m_centre = (m_min + m_max) / 2.0f;
    m_radius = (m_max - m_min).length() / 2.0f;
}

void Polygon::addPoint(const Vector2& p)
{
    m_points.push_back(p);
    if (!m_tracking)
        return;
    m_min.x = std::min(m_min.x, p.x);
    m_min.y = std::min(m_min.y, p.y);
    m_max.x = std::max(m_max.x, p.x);
    m_max.y = std::max(m_max.y, p.y);
    updateCircle();
}

void Polygon::endUpdate()
{
    m_tracking = true;
    m_min = Vector2(kEmptyMin, kEmptyMin);
    m_max = Vector2(kEmptyMax, kEmptyMax);
    for (const Vector2& p : m_points)
    {
        m_min.x = std::min(m_min.x, p.x);
        m_min.y = std::min(m_min.y, p.y);
        m_max.x = std::max(m_max.x, p.x);
        m_max.y = std::max(m_max.y, p.y);
    }
    // Without points min lies above max, and the diagonal of that inverted box would give a huge
    // radius, so the circle is set by hand.
    if (m_points.empty())
    {
        m_centre = Vector2();
        m_radius = 0.0f;
    }
    else
        updateCircle();
}

void Polygon::clear()
{
    m_points.clear();
    m_points.reserve(kReserve);
    m_min = Vector2(kEmptyMin, kEmptyMin);
    m_max = Vector2(kEmptyMax, kEmptyMax);
    m_centre = Vector2();
    m_radius = 0.0f;
}

void Polygon::translate(const Vector2& offset)
{
    for (Vector2& p : m_points)
        p += offset;
    if (m_tracking)
    {
        m_min += offset;
        m_max += offset;
        m_centre += offset;
    }
}

bool hasArea(const Polygon& polygon)
{
    // Twice the signed area (shoelace).
    double twiceArea = 0.0;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i)
    {
        const Vector2& a = polygon[i];
        // The modulo pairs the last point with the first, which closes the outline.
        const Vector2& b = polygon[(i + 1) % n];
        twiceArea += double(a.x) * b.y - double(b.x) * a.y;
    }
    // The sign only tells the winding direction, so the absolute value is tested; the unit square
    // sums to 2 or -2.
    return n >= 3 && std::abs(twiceArea) > double(Math::eps);
}

Vector2 Polygon::randomPoint() const
{
    // A polygon without area would never be hit.
    if (!hasArea(*this))
        return m_centre;

    for (int tries = 0; tries < kMaxRandomTries; ++tries)
    {
        // Each try draws x first, then y, so a polygon with area uses at least two draws of the
        // shared random source.
        const float x = Math::random(m_min.x, m_max.x);
        const float y = Math::random(m_min.y, m_max.y);
        if (Math::pointInPolygon(Vector2(x, y), *this))
            return Vector2(x, y);
    }
    return m_centre;
}

void Polygon::load(const iIni& ini, const RBS::String& section)
{
    clear();
    // Spares updating the box and circle for each point; endUpdate computes them once and leaves
    // tracking on, even if it was off before.
    beginUpdate();
    for (unsigned k = 1;; ++k)
    {
        const RBS::String& value = ini.getValue(section, "v" + toString(k));
        if (value.isEmpty())
            break;
        Vector2 point;
        fromString(point, value);
        addPoint(point);
    }
    endUpdate();
}
