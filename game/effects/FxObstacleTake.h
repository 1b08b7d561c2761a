#pragma once

#include "game/effects/TrailParticles.h"
#include "game/effects/iFxObstacle.h"

namespace UI {
class cPicture;
}

namespace Game {

class Object;

struct FxObstacleTakeParticleParams : sTrailFields
{
    sParticleLinks<FxObstacleTakeParticleParams> links;
};

// The trail of a take flight: its particles start at the alpha the copy gives them.
class FxObstacleTakeParticles : public TrailParticles<FxObstacleTakeParticleParams>
{
public:
    FxObstacleTakeParticles(UI::cControl* parent, const Vector2& start)
        : TrailParticles<FxObstacleTakeParticleParams>(parent, start)
    {}

    void setStartAlpha(float alpha) { m_startAlpha = alpha; }
    float getStartAlpha() const { return m_startAlpha; }

protected:
    void initParticle(FxObstacleTakeParticleParams& particle) override;

private:
    float m_startAlpha = 1.0f;
};

// "take": a copy of the owner's picture flies under the terrain, after "fly_delay" (the trail and
// the flight depth start when it runs out, or with the first step when there is none), straight at
// "fly_speed" to the target (read every step, so a moving target is followed), fading from 1 toward
// 0 as it closes in, with a trail behind it; within 5 pixels of the target (or with a target as
// near to the start) the trail stops and the effect is over. A target that leaves the world ends
// the flight at the target's last point. Stands in for the stand pictures.
class FxObstacleTake : public iFxObstacle
{
public:
    // The copy shows the source's picture, or the picture of the name.
    FxObstacleTake(UI::cControl* source, UI::cControl* target);
    FxObstacleTake(UI::cControl* source, const RBS::String& pictureName, UI::cControl* target);

    // The copy and the trail; the effect at the source's place and depth on the terrain.
    void init() override;
    // Lets go of the world and stops the trail, which fades out by itself.
    void deinit() override;
    // The control keys, "fly_delay", "fly_speed" and "start_alpha"; then the trail from the same
    // section, at (0, 0) and depth 2900, still inactive.
    void load(const iIni& ini, const RBS::String& section) override;
    // The delay, then one flight step of the game time a frame.
    void update() override;

    bool hidesStandPicture() const override { return true; }

    UI::cPicture* getCopy() const { return m_copy; }
    // Null once the trail is stopped (it is then on its own).
    FxObstacleTakeParticles* getTrail() const { return m_trail; }

private:
    static constexpr float kArrivalDistance = 5.0f;
    static constexpr float kTrailDepth = 2900.0f;
    static constexpr float kFlightDepth = 2901.0f;

    // Above the objects, with the trail running.
    void takeOff();
    void flightStep(float dt);
    void arrive();
    void onObjectRemoved(Object* object);
    iDelegate1<void, Object*>* newRemovalListener();

    UI::cControl* m_source;
    RBS::String m_pictureName;
    UI::cControl* m_target;
    // Where the target was last seen, in terrain coordinates.
    Vector2 m_targetPoint;
    UI::cPicture* m_copy = nullptr;
    FxObstacleTakeParticles* m_trail = nullptr;
    Vector2 m_start;
    float m_flyDelay = 0.1f;
    float m_flySpeed = 1000.0f;
    float m_startAlpha = 1.0f;
    bool m_airborne = false;
    bool m_listening = false;
};

} // namespace Game
