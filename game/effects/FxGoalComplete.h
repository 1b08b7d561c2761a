#pragma once

#include "engine/base/MathUtils.h"
#include "engine/base/Range.h"
#include "game/effects/ColourCurves.h"
#include "game/effects/ParticleSystem.h"
#include "game/world/PathTracer.h"

#include <optional>
#include <vector>

namespace Game {

class Goal;

struct FxGoalCompleteParticleParams : sParticleHead
{
    float age = 0.0f;
    float lifetime = 0.0f;
    // Units per second.
    Vector2 velocity;
    // 0 or 1.
    float gravityFactor = 0.0f;
    float startScale = 1.0f;
    float endScale = 1.0f;
    // Radians per second.
    float rotationSpeed = 0.0f;
    sParticleLinks<FxGoalCompleteParticleParams> links;
};

// The trail of a completed goal, under the terrain in level coordinates: its emission point jumps
// in an arc from the start, runs into the goal's line on the goal panel through a rounded turn
// (the first path), then sweeps along the goal's text (the second path), both at "path_speed".
// Particles of the first path float; those of the second are thrown upward and fall. Once the
// second path is done it deletes itself with its last particle. It reads the slot's place and text
// width once, at construction, and keeps neither slot nor goal; a goal without a line on the panel
// (or no panel) gives a trail that emits nothing and goes in its first step.
class FxGoalComplete : public ParticleSystem<FxGoalCompleteParticleParams>
{
public:
    enum eState
    {
        STATE_FIRST_PATH = 0,
        STATE_SECOND_PATH = 1,
        STATE_FINISHED = 2,
    };

    // Where a goal's line is, in level coordinates.
    struct sGoalLine
    {
        Vector2 target;
        // Where its text ends, from the target.
        float textRight = 0.0f;
    };

    // Under the terrain, which must exist; the line of the goal's slot on the level loop's goal
    // panel, if it has one.
    FxGoalComplete(const Vector2& start, const Goal& goal);
    // The same to the line given, or to none.
    FxGoalComplete(const Vector2& start, const std::optional<sGoalLine>& line);

    // The template's keys, then the trail's from their defaults; "offset" moves the start; the
    // colour curves; then the paths (unless finished). A path with a point that is not finite is a
    // warning, and the trail emits nothing.
    void load(const iIni& ini, const RBS::String& section) override;

    int getState() const { return m_state; }
    const Vector2& getStart() const { return m_start; }
    const Vector2& getTarget() const { return m_target; }
    const Vector2& getTextEnd() const { return m_textEnd; }
    const std::vector<Vector2>& getFirstPath() const { return m_firstPath; }
    const std::vector<Vector2>& getSecondPath() const { return m_secondPath; }
    // The emission point after this step's move.
    const Vector2& getCurrentPoint() const { return m_currentPoint; }
    float getPathSpeed() const { return m_pathSpeed; }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxGoalCompleteParticleParams& particle) override;
    bool updateParticle(FxGoalCompleteParticleParams& particle, float dt) override;

private:
    void buildPaths();
    // One step of the tracer and its emission; the next state once the tracer is through.
    void follow(PathTracer& tracer, float emitSpeed, eState next, float dt);

    int m_state = STATE_FIRST_PATH;
    Vector2 m_start;
    Vector2 m_corner;
    Vector2 m_target;
    Vector2 m_textEnd;
    float m_jumpHeight = 100.0f;
    float m_smoothRadius = 10.0f;
    std::vector<Vector2> m_firstPath;
    std::vector<Vector2> m_secondPath;
    PathTracer m_firstTracer;
    PathTracer m_secondTracer;
    float m_pathSpeed = 1000.0f;
    Vector2 m_previousPoint;
    Vector2 m_currentPoint;
    float m_emitSpeed1 = 10.0f;
    float m_emitSpeed2 = 10.0f;
    float m_emitRadius = 5.0f;
    Range<float> m_lifetime{0.9f, 1.1f};
    Range<float> m_flySpeed{40.0f, 50.0f};
    Range<float> m_startScale{0.8f, 1.0f};
    Range<float> m_endScale{0.1f, 0.1f};
    Range<float> m_rotSpeed{180.0f * Math::degToRad, 360.0f * Math::degToRad};
    float m_gravity = 700.0f;
    cColourCurves m_colours;
};

} // namespace Game
