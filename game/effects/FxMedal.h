#pragma once

#include "engine/base/Polygon.h"
#include "engine/base/Range.h"
#include "engine/ui/Control.h"
#include "engine/ui/Picture.h"
#include "game/effects/ColourCurves.h"
#include "game/world/iFxMedal.h"

namespace Game {

// What every star looks like and how it moves: one set shared by the stars of every medal effect,
// written by each medal load, so a star takes the last loaded medal's look.
struct sMedalStarLook
{
    Range<float> lifetime;
    // Vertical, positive downward.
    Range<float> flySpeed;
    Range<float> startScale;
    Range<float> endScale;
    // Radians per second.
    Range<float> rotSpeed;
    cColourCurves colours;
    RBS::String picture;

    static sMedalStarLook& shared();
};

// The stars over the medal of the level complete panel: while emitting, stars are born in the emit
// area at "emit_density" per 100 x 100 units of the area's bounds a second, on the application
// clock, so they keep coming while the game clock stands still. Each star is a picture of its own
// that lives its life and deletes itself. An empty area gives stars at the effect's own place; at
// most kMostStarsPerStep are born in one step.
class FxMedal : public UI::cControl, public iFxMedal
{
public:
    // Stars born in one step at most; the rest of that step's are dropped.
    static constexpr unsigned kMostStarsPerStep = 64;

    explicit FxMedal(UI::cControl* parent) : UI::cControl(parent) {}

    void init() override {}
    // The control keys, "emit_density", "m_emit_speed", then the shared star look.
    void load(const iIni& ini, const RBS::String& section) override;
    // The children, then the emission by the application time step.
    void update() override;
    // Stars for dt seconds while emitting.
    virtual void emit(float dt);

    // The area, and the rate its bounds give at the density.
    void setEmitRect(const Polygon& area) override;
    void setEmitting(bool emitting) override { m_emitting = emitting; }
    bool isEmitting() const override { return m_emitting; }
    void place(const Vector2& position) override { setPosition(position); }
    void remove() override;

    float getEmitDensity() const { return m_emitDensity; }
    // Stars a second.
    float getEmitRate() const { return m_emitRate; }

private:
    // The whole stars of count plus the carried fraction.
    void spawn(float count);

    bool m_emitting = false;
    Polygon m_emitArea;
    float m_emitDensity = 10.0f;
    float m_emitRate = 10.0f;
    float m_accumulator = 0.0f;
};

// One star: born at a screen place (it ignores its parent's transform), it falls or rises at its
// speed, spins, shrinks and takes its colour from the shared curves over its life, on the
// application clock, then deletes itself; a star whose place overflows (from huge look values)
// deletes itself at once, as an overflowing particle is freed.
class FxMedalStar : public UI::cPicture
{
public:
    explicit FxMedalStar(UI::cControl* parent) : UI::cPicture(parent) {}

    // The star's draws from the shared look, then shown.
    void init() override;
    void update() override;

    float getAge() const { return m_age; }
    float getLifetime() const { return m_lifetime; }
    const Vector2& getVelocity() const { return m_velocity; }

private:
    float m_age = 0.0f;
    float m_lifetime = 0.0f;
    Vector2 m_velocity;
    float m_startScale = 1.0f;
    float m_endScale = 1.0f;
    float m_rotationSpeed = 0.0f;
    Color m_colour;
};

} // namespace Game
