#pragma once

#include "engine/base/Color.h"
#include "engine/base/Polygon.h"
#include "engine/base/Vector2.h"
#include "engine/os/RenderDevice.h"

#include <vector>

// The lines and points development code queues during a frame, drawn untextured and unblended
// over the sprites in game units, then forgotten. While switched off nothing is queued.
class cDebugPrimitives
{
public:
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    void addPoint(Vector2 point, uint32_t argb);
    void addLine(Vector2 from, Vector2 to, uint32_t argb);
    // Draws the queues with the projection in force, then empties them.
    void draw(os::iRenderDevice& device);
    // Forgets what was queued.
    void clear();

    size_t getQueuedLines() const { return m_lines.size() / 2; }
    size_t getQueuedPoints() const { return m_points.size(); }

private:
    bool m_enabled = false;
    std::vector<os::sColorVertex> m_lines; // two per line
    std::vector<os::sColorVertex> m_points;
};

// Queues the polygon's outline, moved by the offset, as debug lines of the renderer: one from each
// point to the next, the last back to the first. An empty polygon draws nothing.
void drawPolygon(const Polygon& polygon, Vector2 offset, const Color& color);
