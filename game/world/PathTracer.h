#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Vector2.h"

#include <cstdint>
#include <vector>

// Moves a point along a polyline at constant speed, frame by frame. Forward it visits the points
// 0, 1, ..., n - 1; reverse it runs the polyline as a closed ring backwards, 0, n - 1, ..., 1, 0.
// With the loop flag the sequence repeats for ever. A plain value embedded in its owner.
class PathTracer
{
public:
    enum eFlags : int32_t
    {
        FLAG_LOOP = 1,
        FLAG_REVERSE = 2,
    };
    // Time left of a step below this moves nothing more.
    static constexpr float kLeastStep = 0.00001f;

    // Called with the tracer when it stops at the end of a non-looping path. A handler may delete
    // the tracer's owner, and the tracer with it.
    DelegateList<iDelegate1<void, PathTracer*>> onFinished;

    PathTracer() = default;

    // Starts a new run on the path (not owned: the owner keeps it alive and unchanged while the
    // tracer runs). With two points or more and a speed above 0 the tracer runs from point 0; with
    // one point, or a speed of 0, below 0 or not finite, it rests on point 0; with none on (0, 0).
    void setPath(const std::vector<Vector2>* path, float speed, int32_t flags);
    // Puts a running tracer on the point and aims it at the one after it; nothing when the tracer
    // is not active or the index is outside the path.
    void jumpTo(int32_t index);
    // Advances by the time step in seconds, carrying what is left over reached points; steps of
    // 0.00001 or less do nothing.
    void update(float dt);

    // The index after i in the path order; 0 when not active.
    int32_t nextIndex(int32_t i) const;
    // Whether i ends the path order; true when not active.
    bool isAtEnd(int32_t i) const;

    const Vector2& getPosition() const { return m_position; }
    bool isActive() const { return m_active; }
    bool isFinished() const { return m_finished; }

private:
    int32_t pointCount() const { return m_path ? int32_t(m_path->size()) : 0; }
    void aimAt(int32_t index);
    // The length of one full pass of a looping path.
    float loopLength() const;

    const std::vector<Vector2>* m_path = nullptr;
    float m_speed = 0.0f;
    int32_t m_flags = 0;
    bool m_active = false;
    bool m_finished = false;
    Vector2 m_position;
    int32_t m_nextIndex = 0;
    Vector2 m_nextPoint;
    float m_loopLength = 0.0f;
};
