#pragma once

#include "engine/base/MathUtils.h"
#include "engine/base/Range.h"
#include "game/effects/ColourCurves.h"
#include "game/effects/SkillSparks.h"
#include "game/world/PathTracer.h"

#include <memory>
#include <vector>

namespace Game {

struct FxSkillChargerChargedParticleParams : sParticleHead
{
    float age = 0.0f;
    float lifetime = 0.0f;
    // Units per second.
    Vector2 velocity;
    float startScale = 1.0f;
    float endScale = 1.0f;
    sParticleLinks<FxSkillChargerChargedParticleParams> links;
};

// A skill charger's spray as it becomes charged: "emit_amount" white sparks at once within
// "emit_spread" degrees of "emit_angle", each facing its flight; it deletes itself with its last
// spark.
class FxSkillChargerCharged : public ParticleSystem<FxSkillChargerChargedParticleParams>
{
public:
    explicit FxSkillChargerCharged(UI::cControl* parent) : ParticleSystem(parent) {}

    void load(const iIni& ini, const RBS::String& section) override;

    float getEmitAngle() const { return m_emitAngle; }
    float getEmitSpread() const { return m_emitSpread; }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxSkillChargerChargedParticleParams& particle) override;
    bool updateParticle(FxSkillChargerChargedParticleParams& particle, float dt) override;

private:
    float m_emitAmount = 100.0f;
    bool m_fired = false;
    Range<float> m_lifetime{0.9f, 1.1f};
    // Radians.
    float m_emitAngle = 0.0f;
    float m_emitSpread = 0.0f;
    Range<float> m_flySpeed{400.0f, 500.0f};
    Range<float> m_startScale{0.8f, 1.0f};
    Range<float> m_endScale{0.1f, 0.1f};
};

struct FxSkillChargerBoomParticleParams : sParticleHead
{
    float age = 0.0f;
    float lifetime = 0.0f;
    // Unit length.
    Vector2 direction;
    float startSpeed = 0.0f;
    float endSpeed = 0.0f;
    float startScale = 1.0f;
    float endScale = 1.0f;
    // Radians per second.
    float rotationSpeed = 0.0f;
    sParticleLinks<FxSkillChargerBoomParticleParams> links;
};

// A collected skill charger's burst: "emit_amount" sparks at once on the circle of "emit_radius",
// flying outward from it; it deletes itself with its last spark.
class FxSkillChargerBoom : public ParticleSystem<FxSkillChargerBoomParticleParams>
{
public:
    explicit FxSkillChargerBoom(UI::cControl* parent) : ParticleSystem(parent) {}

    // "rot_speed" is in radians per second, used as read.
    void load(const iIni& ini, const RBS::String& section) override;

    float getEmitRadius() const { return m_emitRadius; }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxSkillChargerBoomParticleParams& particle) override;
    bool updateParticle(FxSkillChargerBoomParticleParams& particle, float dt) override;

private:
    bool m_fired = false;
    float m_emitAmount = 10.0f;
    float m_emitRadius = 5.0f;
    Range<float> m_lifetime{0.9f, 1.1f};
    Range<float> m_startSpeed{40.0f, 50.0f};
    Range<float> m_endSpeed{40.0f, 50.0f};
    Range<float> m_startScale{0.8f, 1.0f};
    Range<float> m_endScale{0.1f, 0.1f};
    Range<float> m_rotSpeed{180.0f, 360.0f};
    cColourCurves m_colours;
};

// A collected skill charger's trail, under the terrain in level coordinates: from the charger it
// curves sideways and up to "split_height" above the skill panel, splits there and runs into every
// visible slot of the level loop's skill panel, each branch emitting its own sparks. It reads the
// panel's and slots' places once, at load, and keeps no panel. It deletes itself with its last
// spark once every branch has reached its slot; with no visible slot it stops at the split point
// and stays, empty, until the terrain goes.
class FxSkillChargerFly : public ParticleSystem<FxSkillChargerFlyParticleParams>
{
public:
    static constexpr int kMainPathPoints = 21;

    // Under the terrain, which must exist; start in level coordinates.
    explicit FxSkillChargerFly(const Vector2& start);

    // The template's keys, then the trail's; "offset" moves the start; then the paths to the level
    // loop's skill panel (none: the split point is split_height above the start, and no branch).
    void load(const iIni& ini, const RBS::String& section) override;
    void deinit() override;

    // The paths from the start to the level loop's skill panel and its visible slots, read now;
    // with no panel the split point is split_height above the start, and no branch.
    void buildPaths();
    // The paths from the start to the panel at P (level coordinates) and the slots (relative to
    // P), replacing any, the trail running from its start again.
    void buildPathsTo(const Vector2& panel, const std::vector<Vector2>& slots);

    const Vector2& getStart() const { return m_start; }
    const std::vector<Vector2>& getMainPath() const { return m_mainPath; }
    const std::vector<std::vector<Vector2>>& getBranchPaths() const { return m_branchPaths; }
    bool isMainPathDone() const { return m_mainPathDone; }
    bool areAllBranchesDone() const { return m_allBranchesDone; }
    size_t getRunningBranches() const;
    // The emission point after this step's last move.
    const Vector2& getCurrentPoint() const { return m_currentPoint; }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxSkillChargerFlyParticleParams& particle) override;
    bool updateParticle(FxSkillChargerFlyParticleParams& particle, float dt) override;

private:
    // One step of a running tracer and its emission.
    void follow(PathTracer& tracer, float dt);
    void branchFinished(size_t branch);

    bool m_mainPathDone = false;
    bool m_allBranchesDone = false;
    std::vector<Vector2> m_mainPath;
    PathTracer m_mainTracer;
    std::vector<std::vector<Vector2>> m_branchPaths;
    std::vector<std::unique_ptr<PathTracer>> m_branchTracers;
    std::vector<bool> m_branchRunning;
    float m_pathSpeed = 1000.0f;
    Vector2 m_start;
    float m_splitHeight = 100.0f;
    Vector2 m_previousPoint;
    Vector2 m_currentPoint;
    float m_emitSpeed = 10.0f;
    float m_emitRadius = 5.0f;
    cSkillSparks m_sparks;
};

} // namespace Game
