#pragma once

#include "engine/base/Polygon.h"
#include "game/effects/SkillSparks.h"
#include "game/world/PathTracer.h"
#include "game/world/iSkillSlotEffect.h"

namespace Game {

// Sparks that circle a skill slot's outline ("emit_path", walked in a loop at "path_speed") while
// the skill is active, in the slot's coordinates. Idle after load; start runs it from the
// outline's first point, stop lets the live sparks fly out. It never deletes itself.
class FxSkillActive : public ParticleSystem<FxSkillActiveParticleParams>, public iSkillSlotEffect
{
public:
    explicit FxSkillActive(UI::cControl* parent);

    // The template's keys, then "emit_speed", "emit_path", "path_speed" and the sparks' keys. A
    // path_speed at or below 0 is a warning: the sparks then come from the outline's first point.
    void load(const iIni& ini, const RBS::String& section) override;
    void start() override;
    void stop() override;

    bool isEmitting() const { return m_emitting; }
    const Polygon& getEmitPath() const { return m_emitPath; }
    const Vector2& getEmissionPoint() const { return m_tracer.getPosition(); }
    float getEmitSpeed() const { return m_emitSpeed; }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxSkillActiveParticleParams& particle) override;
    bool updateParticle(FxSkillActiveParticleParams& particle, float dt) override;

private:
    bool m_emitting = false;
    float m_emitSpeed = 100.0f;
    Polygon m_emitPath;
    PathTracer m_tracer;
    cSkillSparks m_sparks;
};

// A burst of sparks along a skill slot's two outlines ("emit_path1", "emit_path2"), each walked
// once at "path_speed" from its first point, when the skill has become charged; each outline
// emits until its own end. Idle after load and after both ends; start (again) runs both from
// their first points, stop ends both at once. It never deletes itself.
class FxSkillCharged : public ParticleSystem<FxSkillChargedParticleParams>, public iSkillSlotEffect
{
public:
    explicit FxSkillCharged(UI::cControl* parent);

    // The template's keys, then "emit_speed", "emit_path1", "emit_path2", "path_speed" and the
    // sparks' keys. A path_speed at or below 0 is a warning: each outline then emits from its
    // first point until the next start or stop.
    void load(const iIni& ini, const RBS::String& section) override;
    void start() override;
    void stop() override;

    bool isFirstEmitting() const { return m_firstEmitting; }
    bool isSecondEmitting() const { return m_secondEmitting; }
    const Polygon& getFirstPath() const { return m_firstPath; }
    const Polygon& getSecondPath() const { return m_secondPath; }
    const Vector2& getFirstPoint() const { return m_firstTracer.getPosition(); }
    const Vector2& getSecondPoint() const { return m_secondTracer.getPosition(); }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxSkillChargedParticleParams& particle) override;
    bool updateParticle(FxSkillChargedParticleParams& particle, float dt) override;

private:
    // One step of an outline that is emitting: the tracer moves, its sparks come from where it
    // is now, and its flag clears at the outline's end.
    void follow(PathTracer& tracer, bool& emitting, float dt);

    bool m_firstEmitting = false;
    bool m_secondEmitting = false;
    float m_emitSpeed = 100.0f;
    Vector2 m_emissionPoint;
    Polygon m_firstPath;
    Polygon m_secondPath;
    PathTracer m_firstTracer;
    PathTracer m_secondTracer;
    cSkillSparks m_sparks;
};

} // namespace Game
