#pragma once

#include "game/effects/ParticleSystem.h"
#include "game/world/PathTracer.h"
#include "game/world/iRoutePreview.h"

#include <vector>

namespace Game {

struct FxPathParticleParams : sParticleHead
{
    float age = 0.0f;
    sParticleLinks<FxPathParticleParams> links;
};

// The world's route preview: dots laid one "point_interval" apart along a route of road nodes,
// "path_speed" of the route a second, in "passable_color" up to the first locked node and in
// "blocked_color" from there on (a route without a locked node is passable to its end). Once
// "fade_delay" has passed since the route was set, the dots shrink from "start_scale" to
// "end_scale" over "lifetime" and go. A new route replaces the one being laid; the dots already
// laid stay. The world owns it; it never deletes itself.
//
// A "path_speed" or "point_interval" that is not above 0 is a warning and 1; a route naming a
// node outside the road graph is a warning and shows nothing. At most kMaxDotsPerStep dots are laid
// in one step; the rest follow in the next.
class FxPath : public ParticleSystem<FxPathParticleParams>, public iRoutePreview
{
public:
    static constexpr unsigned kMaxDotsPerStep = 256;

    explicit FxPath(UI::cControl* parent) : ParticleSystem<FxPathParticleParams>(parent) {}

    // The template's keys, then the route preview's, from their defaults.
    void load(const iIni& ini, const RBS::String& section) override;
    // The road nodes' indices in route order; fewer than two show nothing.
    void setPath(const std::vector<int32_t>& route) override;
    void setDepth(float depth) override { ParticleSystem::setDepth(depth); }

    bool isLaying() const { return !m_route.empty(); }
    float getPathSpeed() const { return m_pathSpeed; }
    float getPointInterval() const { return m_pointInterval; }
    float getEmitInterval() const { return m_emitInterval; }
    float getPassableTime() const { return m_passableTime; }
    const Color& getPassableColor() const { return m_passableColor; }
    const Color& getBlockedColor() const { return m_blockedColor; }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxPathParticleParams& particle) override;
    bool updateParticle(FxPathParticleParams& particle, float dt) override;

private:
    // The tracer lets go of the route, then the route goes.
    void dropRoute();
    // Whether every index names a node of the world's road graph (a warning otherwise).
    bool readRoute(const std::vector<int32_t>& route);
    // The length up to the first locked node; infinite when no node of the route is locked.
    float passableLength(const std::vector<int32_t>& route) const;

    std::vector<Vector2> m_route;
    float m_pathSpeed = 1.0f;
    float m_pointInterval = 1.0f;
    PathTracer m_tracer;
    float m_dotTime = 0.0f;
    float m_passableTime = 0.0f;
    float m_emitInterval = 1.0f;
    float m_timer = 0.0f;
    float m_lifetime = 1.0f;
    float m_startScale = 1.0f;
    float m_endScale = 0.1f;
    Color m_passableColor;
    Color m_blockedColor{0xFFFF0000u};
    float m_fadeDelay = 0.0f;
    float m_elapsed = 0.0f;
};

} // namespace Game
