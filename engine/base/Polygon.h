#pragma once

#include "engine/base/String.h"
#include "engine/base/Vector2.h"

#include <cstddef>
#include <vector>

class iIni;

// A closed outline (the last point joins the first) with cached bounds: while tracking is on,
// min and max bound every point, centre is their middle and radius half the box diagonal, so
// hit tests can reject by box or circle first. An empty polygon has min (100000, 100000),
// max (-100000, -100000), centre (0, 0) and radius 0.
class Polygon
{
public:
    static constexpr float kEmptyMin = 100000.0f;
    static constexpr float kEmptyMax = -100000.0f;
    // Draws randomPoint makes before it gives up on a polygon it cannot hit.
    static constexpr int kMaxRandomTries = 10000;

    Polygon(); // tracking on, no points, room for 32
    Polygon(const Polygon& other);
    Polygon& operator=(const Polygon& other);

    // Appends p; while tracking, widens the bounds by it.
    void addPoint(const Vector2& p);
    // Tracking off: the bounds stop following new points until endUpdate.
    void beginUpdate() { m_tracking = false; }
    // Tracking on; the bounds are recomputed from every point.
    void endUpdate();
    // Removes every point and resets the bounds to the empty values; tracking is unchanged.
    void clear();
    // Moves every point and, while tracking, the bounds.
    void translate(const Vector2& offset);
    // Replaces the points with those of the keys "v1", "v2", ... of the ini section, up to the
    // first empty or missing one, each read as a Vector2 from (0, 0); ends with endUpdate.
    void load(const iIni& ini, const RBS::String& section);

    // Point i modulo the point count; the polygon must have a point.
    Vector2 wrappedPoint(size_t i) const { return m_points[i % m_points.size()]; }
    // A point strictly inside, drawn uniformly from the bounding box until one hits. A polygon
    // without area (fewer than three points, or all on one line) gives centre() at once without
    // drawing; one that no draw hits within kMaxRandomTries gives centre() as well.
    Vector2 randomPoint() const;

    const std::vector<Vector2>& points() const { return m_points; }
    size_t size() const { return m_points.size(); }
    bool isEmpty() const { return m_points.empty(); }
    const Vector2& operator[](size_t i) const { return m_points[i]; }
    bool isTracking() const { return m_tracking; }
    const Vector2& min() const { return m_min; }
    const Vector2& max() const { return m_max; }
    const Vector2& centre() const { return m_centre; }
    float radius() const { return m_radius; }

private:
    static constexpr size_t kReserve = 32;

    void updateCircle();

    std::vector<Vector2> m_points;
    bool m_tracking = true;
    Vector2 m_min{kEmptyMin, kEmptyMin};
    Vector2 m_max{kEmptyMax, kEmptyMax};
    Vector2 m_centre;
    float m_radius = 0.0f;
};
