/*
 * Collects debug vertices in two lists, two entries per line and one per point, and hands each
 * list to the device in one call. Adding works only while enabled, and draw ends by emptying both
 * lists, so whatever should stay visible must be added again before each draw.
 */
#include "engine/graphics/DebugPrimitives.h"

#include "engine/base/iGraphics.h"

void cDebugPrimitives::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Switching off also drops what is already queued, so it cannot show up after switching on
    // again.
    if (!enabled)
        clear();
}

void cDebugPrimitives::clear()
{
    m_lines.clear();
    m_points.clear();
}

void cDebugPrimitives::addPoint(Vector2 point, uint32_t argb)
{
    if (m_enabled)
        m_points.push_back({point.x, point.y, 0.0f, argb});
}

void cDebugPrimitives::addLine(Vector2 from, Vector2 to, uint32_t argb)
{
    if (!m_enabled)
        return;
    m_lines.push_back({from.x, from.y, 0.0f, argb});
    m_lines.push_back({to.x, to.y, 0.0f, argb});
}

void cDebugPrimitives::draw(os::iRenderDevice& device)
{
    if (!m_enabled || (m_lines.empty() && m_points.empty()))
        return;
    device.setRenderState(os::sRenderState());
    device.setTexture(nullptr);
    if (!m_lines.empty())
        device.drawColored(os::ePrimitive::LineList, m_lines.data(), unsigned(m_lines.size() / 2));
    if (!m_points.empty())
        device.drawColored(os::ePrimitive::PointList, m_points.data(), unsigned(m_points.size()));
    clear();
}

void drawPolygon(const Polygon& polygon, Vector2 offset, const Color& color)
{
    iGraphics* graphics = iGraphics::getInstance();
    if (!graphics)
        return;
    const uint32_t argb = color.toARGB();
    // For a triangle, i = 2 joins point 2 to wrapped point 3, which is point 0 and closes the
    // outline.
    for (size_t i = 0; i < polygon.size(); ++i)
        graphics->addDebugLine(polygon.wrappedPoint(i) + offset, polygon.wrappedPoint(i + 1) + offset, argb);
}
