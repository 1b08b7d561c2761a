/*
 * Moves a copy of a picture across the terrain to a target and ends the effect on arrival. init
 * builds the copy and the trail from the source control and has to run before load, which writes
 * its keys into that trail. From then on update counts down the delay, takes off once and hands
 * the following frames to flightStep, which moves the effect and passes its position and alpha on
 * to the trail. A listener on the world drops the target pointer when the target object is
 * removed.
 */
#include "game/effects/FxObstacleTake.h"

#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Picture.h"
#include "game/effects/TerrainParent.h"
#include "game/effects/TerrainPlace.h"
#include "game/objects/Object.h"
#include "game/world/Location.h"

#include <algorithm>

namespace Game {

void FxObstacleTakeParticles::initParticle(FxObstacleTakeParticleParams& particle)
{
    particle.scale = 1.0f;
    // The last value scales with the alpha: 0.5 over a fade time of 2 gives 0.25, so a fainter
    // particle is not given a shorter fade.
    placeParticle(particle, m_startAlpha, m_startAlpha / m_fadeTime);
}

FxObstacleTake::FxObstacleTake(UI::cControl* source, UI::cControl* target)
    : FxObstacleTake(source, source->getPictureName(), target)
{}

FxObstacleTake::FxObstacleTake(UI::cControl* source, const RBS::String& pictureName, UI::cControl* target)
    : iFxObstacle(terrainParent()),
      m_source(source),
      m_pictureName(pictureName),
      m_target(target),
      m_targetPoint(placeOnTerrain(*target)),
      m_start(placeOnTerrain(*source))
{}

void FxObstacleTake::init()
{
    iFxObstacle::init();
    m_copy = UI::createControl<UI::cPicture>(this);
    m_copy->setPosition(m_source->getPosition());
    m_copy->setDepth(m_source->getDepth());
    m_copy->setAngle(m_source->getAngle());
    m_copy->setPicture(m_pictureName);
    m_copy->show();
    m_copy->activate();
    m_trail = UI::createControl<FxObstacleTakeParticles>(terrainParent(), m_start);
    m_trail->setPicture(m_pictureName);
    setPosition(m_start);
    setDepth(depthOnTerrain(*m_source));
    // The source is read only during construction and init; later frames do not depend on it still
    // being there.
    m_source = nullptr;
    if (Location* world = Location::getInstance())
    {
        world->objectRemoved.add(newRemovalListener());
        m_listening = true;
    }
}

void FxObstacleTake::deinit()
{
    Location* world = Location::getInstance();
    // The world may have been absent in init or be gone by now, so both cases are checked.
    if (m_listening && world)
        world->objectRemoved.remove(newRemovalListener());
    m_listening = false;
    if (m_trail)
        m_trail->stop();
    m_trail = nullptr;
    iFxObstacle::deinit();
}

void FxObstacleTake::load(const iIni& ini, const RBS::String& section)
{
    iFxObstacle::load(ini, section);
    UI::readKey(ini, section, "fly_delay", m_flyDelay);
    UI::readKey(ini, section, "fly_speed", m_flySpeed);
    UI::readKey(ini, section, "start_alpha", m_startAlpha);
    m_trail->load(ini, section);
    m_trail->setPosition(Vector2());
    m_trail->setDepth(kTrailDepth);
    m_trail->deactivate();
}

void FxObstacleTake::update()
{
    iFxObstacle::update();
    const float dt = getGameDelta();
    if (m_flyDelay > 0.0f)
    {
        m_flyDelay -= dt;
        if (m_flyDelay <= 0.0f)
            takeOff();
        // The frame that uses up the delay only takes off; the first movement comes with the next
        // update.
        return;
    }
    if (!m_airborne)
        takeOff();
    flightStep(dt);
}

void FxObstacleTake::takeOff()
{
    m_airborne = true;
    setDepth(kFlightDepth);
    if (m_trail)
        m_trail->activate();
}

void FxObstacleTake::flightStep(float dt)
{
    if (isOver())
        return;
    if (m_target)
        m_targetPoint = placeOnTerrain(*m_target);
    const Vector2 rest = m_targetPoint - getPosition();
    const float restLength = rest.length();
    const float way = (m_targetPoint - m_start).length();
    // This also protects the divisions below: past this point neither distance is under
    // kArrivalDistance, so neither can be zero.
    if (restLength < kArrivalDistance || way < kArrivalDistance)
    {
        arrive();
        return;
    }
    // The step is capped at the distance left: speed 1000 over 0.02 s gives 20, but with 12 left
    // the move is 12 and ends on the target.
    setPosition(getPosition() + rest / restLength * std::min(m_flySpeed * dt, restLength));
    // The distance from before this move is used: 200 left of 800 gives an alpha of 0.25.
    setAlpha(restLength / way);
    if (m_trail)
    {
        m_trail->setEmitPosition(getPosition());
        m_trail->setStartAlpha(m_startAlpha * getAlpha());
    }
}

void FxObstacleTake::arrive()
{
    if (m_trail)
        m_trail->stop();
    // With the pointer cleared, deinit does not stop the trail a second time.
    m_trail = nullptr;
    end();
}

void FxObstacleTake::onObjectRemoved(Object* object)
{
    if (object != m_target)
        return;
    // The position is read before the pointer is dropped; flightStep then keeps heading for this
    // fixed point.
    m_targetPoint = placeOnTerrain(*object);
    m_target = nullptr;
}

iDelegate1<void, Object*>* FxObstacleTake::newRemovalListener()
{
    return new MethodDelegate1<FxObstacleTake, void, Object*>(this, &FxObstacleTake::onObjectRemoved);
}

} // namespace Game
