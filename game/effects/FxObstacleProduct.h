#pragma once

#include "game/effects/TrailParticles.h"
#include "game/effects/iFxObstacle.h"

class iCurve;

namespace Game {

class Object;

struct FxObstacleProductParticleParams : sTrailFields
{
    sParticleLinks<FxObstacleProductParticleParams> links;
};

// The trail of a product flight: opaque particles of the copy's scale (plus 0.2), scattered over a
// disc of "emit_radius".
class FxObstacleProductParticles : public TrailParticles<FxObstacleProductParticleParams>
{
public:
    FxObstacleProductParticles(UI::cControl* parent, const Vector2& start)
        : TrailParticles<FxObstacleProductParticleParams>(parent, start)
    {}

    // The trail's keys, then "emit_radius".
    void load(const iIni& ini, const RBS::String& section) override;

    void setParticleScale(float scale) { m_particleScale = scale; }
    float getParticleScale() const { return m_particleScale; }

protected:
    void initParticle(FxObstacleProductParticleParams& particle) override;

private:
    float m_emitRadius = 0.0f;
    float m_particleScale = 1.0f;
};

// "product": a clone of the owner's picture travels under the terrain from the source object to
// the picture's own place along "curve_move" (percent of the way over time, clamped to the ends)
// while the curves of "folder_jump" animate it, with a trail behind it. It flies above the source
// (at the source's depth + 5, or the picture's when deeper) and takes the picture's depth once 99 %
// of the way are covered; past the move curve's end the trail stops and the effect is over. A move
// curve the set lacks is a warning, and the effect is over in its first update. Stands in for the
// stand pictures.
class FxObstacleProduct : public iFxObstacle
{
public:
    // Reads the source's position and depth and the picture's at once; keeps only the picture.
    FxObstacleProduct(const Object* source, UI::cControl* picture);

    // The clone and the trail at the start.
    void init() override;
    // Stops the trail, which fades out by itself.
    void deinit() override;
    // The control keys, the move curve, the jump animation of the clone; then the trail (with the
    // clone's picture) from "PRODUCT_PARTICLES", at (0, 0) and depth 2900.
    void load(const iIni& ini, const RBS::String& section) override;
    // One step of the game time along the way.
    void update() override;

    bool hidesStandPicture() const override { return true; }

    UI::cControl* getCopy() const { return m_copy; }
    // Null once the trail is stopped.
    FxObstacleProductParticles* getTrail() const { return m_trail; }
    float getStartDepth() const { return m_startDepth; }
    float getEndDepth() const { return m_endDepth; }

private:
    static constexpr float kTrailDepth = 2900.0f;
    static constexpr float kAboveSource = 5.0f;
    static constexpr float kLanded = 0.99f;

    void land();

    UI::cControl* m_picture;
    UI::cControl* m_copy = nullptr;
    FxObstacleProductParticles* m_trail = nullptr;
    Vector2 m_start;
    Vector2 m_end;
    float m_endDepth;
    float m_startDepth;
    float m_time = 0.0f;
    const iCurve* m_moveCurve = nullptr;
};

} // namespace Game
