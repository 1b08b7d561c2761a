#include "engine/graphics/DebugPrimitives.h"

void cDebugPrimitives::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
    {
        m_lines.clear();
        m_points.clear();
    }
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
    m_lines.clear();
    m_points.clear();
}
