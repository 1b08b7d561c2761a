#include "engine/base/Curve.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/MathUtils.h"

#include <cstddef>

namespace {

// A segment is cut into ceil(width * kStepsPerUnit) steps, at most kMaxSteps; one no wider than
// kMinSplitWidth is never cut.
constexpr float kStepsPerUnit = 50.0f;
constexpr int kMaxSteps = 25;
constexpr float kMinSplitWidth = 0.02f;

void registerExtensionNames()
{
    EnumRegistry<cCurve::eExtension>& names = EnumRegistry<cCurve::eExtension>::get();
    names.add(cCurve::EXTENSION_CONSTANT, "Constant");
    names.add(cCurve::EXTENSION_LINEAR, "Linear");
    names.add(cCurve::EXTENSION_LOOP, "Loop");
    names.add(cCurve::EXTENSION_PING_PONG, "PingPong");
    names.add(cCurve::EXTENSION_RELATIVE_LOOP, "RelativeLoop");
}

// The slope from a to b; 0 for a vertical step.
float slope(const Vector2& a, const Vector2& b)
{
    const float width = b.x - a.x;
    return width == 0.0f ? 0.0f : (b.y - a.y) / width;
}

} // namespace

cCurve::cCurve()
{
    static const bool registered = (registerExtensionNames(), true);
    (void)registered;
}

void cCurve::load(const sDefinition& definition)
{
    m_samples.clear();
    m_minValue = definition.minValue;
    m_maxValue = definition.maxValue;
    m_leftExtension = definition.leftExtension;
    m_rightExtension = definition.rightExtension;

    const std::vector<sPoint>& points = definition.points;
    if (points.size() < 2) {
        m_samples.push_back(points.empty() ? Vector2() : points.front().position);
        m_leftExtension = EXTENSION_CONSTANT;
        m_rightExtension = EXTENSION_CONSTANT;
    } else {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            appendSegment(points[i], points[i + 1]);
        m_samples.push_back(points.back().position);
    }

    const size_t count = m_samples.size();
    m_first = m_samples.front();
    m_last = m_samples.back();
    m_span = m_last - m_first;
    m_startSlope = count < 2 ? 0.0f : slope(m_samples[0], m_samples[1]);
    m_endSlope = count < 2 ? 0.0f : slope(m_samples[count - 2], m_samples[count - 1]);
}

void cCurve::appendSegment(const sPoint& from, const sPoint& to)
{
    const Vector2 start = from.position;
    const Vector2 startHandle = from.position + from.rightAnchor;
    const Vector2 endHandle = to.position + to.leftAnchor;
    const Vector2 end = to.position;

    // Written so that a NaN width takes one step.
    int steps = 1;
    const float width = end.x - start.x;
    const bool straight = Math::lineSide(startHandle, start, end) == 2 && Math::lineSide(endHandle, start, end) == 2;
    if (width > kMinSplitWidth && !straight) {
        const float wanted = Math::ceil(width * kStepsPerUnit);
        steps = wanted < float(kMaxSteps) ? int(wanted) : kMaxSteps;
    }

    for (int h = 0; h < steps; ++h) {
        const float t = float(h) / float(steps);
        const float u = 1.0f - t;
        const Vector2 point = start * (u * u * u) + startHandle * (3.0f * u * u * t) + endHandle * (3.0f * u * t * t) +
                              end * (t * t * t);
        // Points that would turn back, or run past the segment's end, are dropped.
        if (!m_samples.empty() && (point.x < m_samples.back().x || point.x > end.x))
            continue;
        m_samples.push_back(point);
    }
}

float cCurve::getValue(float position) const
{
    const float value = evaluate(position);
    if (value < m_minValue)
        return m_minValue;
    if (value > m_maxValue)
        return m_maxValue;
    return value;
}

float cCurve::evaluate(float position) const
{
    if (m_samples.size() < 2)
        return m_first.y;
    // The left side comes first: at the first position a left Loop gives the value at the end.
    if (m_first.x >= position)
        return extend(m_leftExtension, position, m_first, m_startSlope, m_last.x, -1.0f);
    if (position >= m_last.x)
        return extend(m_rightExtension, position, m_last, m_endSlope, m_first.x, 1.0f);
    return sample(position);
}

float cCurve::extend(eExtension extension, float position, const Vector2& end, float endSlope, float origin,
                     float direction) const
{
    const float width = m_span.x;
    switch (extension) {
    case EXTENSION_CONSTANT:
        return end.y;
    case EXTENSION_LINEAR:
        return end.y + (position - end.x) * endSlope;
    case EXTENSION_LOOP:
    case EXTENSION_PING_PONG:
    case EXTENSION_RELATIVE_LOOP:
        break;
    default:
        return 0.0f;
    }
    // A curve of no width has nothing to repeat: it holds its end value.
    if (!(width > 0.0f))
        return end.y;
    const float distance = (position - origin) * direction;
    if (extension == EXTENSION_PING_PONG) {
        const float d = Math::fmod(distance, 2.0f * width);
        return sample(origin + direction * (width - Math::abs(d - width)));
    }
    const float d = Math::fmod(distance, width);
    const float value = sample(origin + direction * d);
    if (extension == EXTENSION_LOOP)
        return value;
    return value + direction * m_span.y * Math::floor(distance / width);
}

float cCurve::sample(float position) const
{
    size_t lo = 0;
    size_t hi = m_samples.size() - 1;
    while (lo + 1 < hi) {
        const size_t mid = (lo + hi) / 2;
        if (position >= m_samples[mid].x)
            lo = mid;
        else
            hi = mid;
    }
    const Vector2& a = m_samples[lo];
    const Vector2& b = m_samples[hi];
    const float width = b.x - a.x;
    // Two samples at one position are a vertical step: the later value holds from there on.
    if (width == 0.0f)
        return position < b.x ? a.y : b.y;
    return a.y + ((position - a.x) / width) * (b.y - a.y);
}
