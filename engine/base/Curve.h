#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/iCurve.h"

#include <cstdint>
#include <vector>

// A curve designed as points joined by cubic Bezier segments. Every load samples the segments once
// into a polyline of at most 25 samples per segment plus the last point; evaluation is a binary
// search and a linear interpolation on it, with a rule for each side beyond the end points.
class cCurve final : public iCurve
{
public:
    // What the curve does at and beyond an end point; named through EnumRegistry<eExtension>.
    // Held in a byte: a binary curve file may give any value, and a side with a value that is
    // none of these evaluates to 0.
    enum eExtension : uint8_t
    {
        EXTENSION_CONSTANT = 0,      // "Constant": the end value
        EXTENSION_LINEAR = 1,        // "Linear": on along the slope of the end piece
        EXTENSION_LOOP = 2,          // "Loop": the curve again and again
        EXTENSION_PING_PONG = 3,     // "PingPong": the curve backwards, then forwards, ...
        EXTENSION_RELATIVE_LOOP = 4, // "RelativeLoop": a loop, each turn shifted by the end-to-end rise
    };

    static constexpr float kResetMinValue = -10000000000.0f;
    static constexpr float kResetMaxValue = 10000000000.0f;

    // One design point: x the position, y the value; the anchors are the Bezier handles on either
    // side, as offsets from the point.
    struct sPoint
    {
        Vector2 position;
        Vector2 leftAnchor;
        Vector2 rightAnchor;
    };

    // Everything one load gives a curve; the defaults are those of a reset curve.
    struct sDefinition
    {
        float minValue = kResetMinValue;
        float maxValue = kResetMaxValue;
        eExtension leftExtension = EXTENSION_CONSTANT;
        eExtension rightExtension = EXTENSION_CONSTANT;
        std::vector<sPoint> points;
    };

    // The first curve made fills the registry of extension names.
    cCurve();

    // Forgets the former points and samples the definition's. With fewer than two points the
    // curve is the one point (no points: (0, 0)) and both extensions are Constant.
    void load(const sDefinition& definition);

    // The value at the position, clamped to the minimum and maximum values. Allocates nothing.
    float getValue(float position) const override;
    float getMinPosition() const override { return m_first.x; }
    float getMaxPosition() const override { return m_last.x; }
    Range<float> getPositionRange() const override { return Range<float>(m_first.x, m_last.x); }

    // The sampled polyline; x never decreases, except where the last point lies before the others.
    const std::vector<Vector2>& getSamples() const { return m_samples; }

private:
    void appendSegment(const sPoint& from, const sPoint& to);
    // The unclamped value.
    float evaluate(float position) const;
    // The value past one end by the extension; `end` is that end's sample and `endSlope` the slope
    // of the piece there. The repeating rules measure from the opposite end `origin` towards this
    // end, which lies in `direction` (+1 right, -1 left).
    float extend(eExtension extension, float position, const Vector2& end, float endSlope, float origin,
                 float direction) const;
    // The polyline at the position: interpolated between the two samples around it, extrapolated
    // from the end pieces outside them.
    float sample(float position) const;

    std::vector<Vector2> m_samples;
    float m_minValue = kResetMinValue;
    float m_maxValue = kResetMaxValue;
    eExtension m_leftExtension = EXTENSION_CONSTANT;
    eExtension m_rightExtension = EXTENSION_CONSTANT;
    Vector2 m_first{0.0f, 0.0f};
    Vector2 m_last{1.0f, 0.0f};
    Vector2 m_span{1.0f, 0.0f};
    float m_startSlope = 0.0f;
    float m_endSlope = 0.0f;
};
