/*
 * Waits for one bus event per level and answers it with a scripted effect. The constructor reads
 * the settings of all scenes, picks at most one by campaign and level, and keeps it as a record of
 * event, key and listener, which the destructor uses to unsubscribe. Once triggered, a listener
 * hangs curves, effects or timers on the terrain or on obstacles. Their callbacks are static and
 * look up what they need again, so they do not depend on this object.
 */
#include "game/world/CustomScenes.h"

#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/PeriodicEvent.h"
#include "game/effects/FxFlyingShip.h"
#include "game/objects/Obstacle.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Terrain.h"

namespace Game {

namespace {

const RBS::String kQuakeSection{"13_QUAKE"};
const RBS::String kFlightSection{"38_SHIP_FLIGHT"};
const RBS::String kArrivalSection{"39_SHIPS_ARRIVAL"};
const RBS::String kDepartureSection{"E06_SHIPS_DEPARTURE"};
const RBS::String kTrigger{"trigger"};

constexpr unsigned kNormalCampaign = 0;
constexpr unsigned kExtraCampaign = 1;
// Compared with the "level" parameter of the upgrade event, not with currentLevel().
constexpr unsigned kFlightLevel = 2;

Object* findLevelObject(const RBS::String& name)
{
    const Location* world = Location::getInstance();
    return world ? world->findObject(name) : nullptr;
}

// The timer's obstacle gets the command.
void commandTimerObstacle(cPeriodicEvent* timer, eScriptAction action)
{
    // The cast gives null for a parent that is no Obstacle, and the command is then dropped.
    if (auto* obstacle = dynamic_cast<Obstacle*>(timer->getParent()))
        obstacle->executeCommand(action, {});
}

} // namespace

CustomScenes::CustomScenes() : m_ini(iResourceManager::getInstance()->getIni(kIni))
{
    m_quakeTrigger = m_ini->getValue(kQuakeSection, kTrigger);
    m_flightTrigger = m_ini->getValue(kFlightSection, kTrigger);
    m_arrivalTrigger = m_ini->getValue(kArrivalSection, kTrigger);
    // Ship settings are read on every level, whichever scene is picked, so a missing delay is
    // logged even where no ships sail.
    readShips(kArrivalSection, m_arrivalShips, m_arrivalDelays);
    m_departureTrigger = m_ini->getValue(kDepartureSection, kTrigger);
    readShips(kDepartureSection, m_departureShips, m_departureDelays);

    // The record holds the address of a trigger member, and subscribe() reads the text through it,
    // so the triggers must be loaded before this point.
    m_subscribed = findScene(m_scene);
    if (m_subscribed)
        EventManager::getInstance()->subscribe(m_scene.event, *m_scene.key, makeEventListener(this, m_scene.listener));
}

CustomScenes::~CustomScenes()
{
    // On a level without a scene the record's key is null, so m_subscribed must be checked before
    // it is dereferenced.
    if (EventManager* bus = EventManager::getInstance(); bus && m_subscribed)
        bus->unsubscribe(m_scene.event, *m_scene.key, makeEventListener(this, m_scene.listener));
}

void CustomScenes::readShips(const RBS::String& section, ShipNames& names, ShipDelays& delays) const
{
    for (size_t i = 0; i < kShipCount; ++i)
    {
        // Ini keys count from 1: index 0 reads "ship_1_name" and "ship_1_delay".
        const auto number = unsigned(i + 1);
        names[i] = m_ini->getValue(section, RBS::format("ship_%1%_name", number));
        const RBS::String delayKey = RBS::format("ship_%1%_delay", number);
        float delay = 0.0f;
        if (m_ini->hasValue(section, delayKey))
            fromString(delay, m_ini->getValue(section, delayKey));
        else
            writeLogLine(
                "game", eLogLevel::Warning,
                RBS::format("The ini \"%1%\" has no \"%2%\" in [%3%]; the delay is 0.", kIni, delayKey, section));
        // A negative delay acts as 0: the timer is due at once.
        delays[i] = delay;
    }
}

// Fills the record only when it returns true. Campaign and level must both match: level 13 of the
// extra campaign has no scene. A new scene needs a branch here and its trigger read in the
// constructor.
bool CustomScenes::findScene(sScene& scene) const
{
    const unsigned campaign = currentCampaign();
    const unsigned level = currentLevel();
    if (campaign == kNormalCampaign && level == 13)
        scene = {EVENT_OBJECT_CLEARED, &m_quakeTrigger, &CustomScenes::startQuake};
    else if (campaign == kNormalCampaign && level == 38)
        scene = {EVENT_OBJECT_UPGRADED, &m_flightTrigger, &CustomScenes::startShipFlight};
    else if (campaign == kNormalCampaign && level == 39)
        scene = {EVENT_OBJECT_CLEARED, &m_arrivalTrigger, &CustomScenes::startShipsArrival};
    else if (campaign == kExtraCampaign && level == 6)
        scene = {EVENT_OBJECT_CLEARED, &m_departureTrigger, &CustomScenes::startShipsDeparture};
    else
        return false;
    return true;
}

void CustomScenes::startQuake(eEvent /*event*/, const RBS::String& /*key*/, const ParamList& /*params*/)
{
    Terrain* terrain = Terrain::getInstance();
    if (!terrain)
        return;
    // Parented to the terrain and destroying itself at the end, so no pointer to it is kept.
    auto* quake = UI::createControl<cCurveController>(terrain,
                                                      uint32_t(cCurveController::FLAG_SET_END |
                                                               cCurveController::FLAG_USE_GAME_TIMER |
                                                               cCurveController::FLAG_AUTO_DESTROY),
                                                      RBS::String());
    quake->load(*m_ini, kQuakeSection);
    quake->finished.add(new StaticDelegate<void, cCurveController*>(&CustomScenes::onQuakeFinished));
    const RBS::String& sound = m_ini->getValue(kQuakeSection, "sound");
    // The sound is optional: with an empty value or no player the quake still runs, silently.
    if (cSoundPlayer* player = cSoundPlayer::getInstance(); player && !sound.isEmpty())
        player->play(sound);
}

void CustomScenes::onQuakeFinished(cCurveController* /*quake*/)
{
    // The terrain is fetched again, since this runs when the curve ends, long after startQuake
    // returned.
    if (Terrain* terrain = Terrain::getInstance())
        terrain->realign();
}

// The trigger fires for each upgrade of the object, and the subscription stays in place, so other
// levels are filtered out here: an upgrade to 3 returns at once, one to 2 starts the flight.
void CustomScenes::startShipFlight(eEvent /*event*/, const RBS::String& /*key*/, const ParamList& params)
{
    if (toUnsigned(params.get("level")) != kFlightLevel)
        return;
    Object* trigger = findLevelObject(m_flightTrigger);
    if (!trigger)
        return;
    // Hiding takes the object out of sight but leaves it in place, so its position can still be
    // read for the flying ship.
    trigger->hide();
    if (Terrain* terrain = Terrain::getInstance())
        UI::createControl<FxFlyingShip>(terrain, trigger->getPosition());
}

void CustomScenes::startShipsArrival(eEvent /*event*/, const RBS::String& /*key*/, const ParamList& /*params*/)
{
    scheduleShips(m_arrivalShips, m_arrivalDelays, &CustomScenes::onShipArrivalDue);
}

void CustomScenes::startShipsDeparture(eEvent /*event*/, const RBS::String& /*key*/, const ParamList& /*params*/)
{
    scheduleShips(m_departureShips, m_departureDelays, &CustomScenes::onShipDepartureDue);
}

// The timers run side by side, each counted from the trigger and not from the ship before: delays
// of 0, 2 and 5 send the third ship after 5, not 7. A name that finds no Obstacle is skipped
// without affecting the others.
void CustomScenes::scheduleShips(const ShipNames& names, const ShipDelays& delays, void (*handler)(cPeriodicEvent*))
{
    for (size_t i = 0; i < kShipCount; ++i)
    {
        auto* ship = dynamic_cast<Obstacle*>(findLevelObject(names[i]));
        if (!ship)
            continue;
        // The ship is the timer's parent, which is how the handler later finds the obstacle to
        // command.
        auto* timer = UI::createControl<cPeriodicEvent>(ship, delays[i], 1, cPeriodicEvent::FLAG_AUTO_DELETE);
        // Connected before activate(), so the handler is in place however short the delay is.
        timer->onFinished.add(new StaticDelegate<void, cPeriodicEvent*>(handler));
        timer->activate();
    }
}

// Arrival and departure share all the scheduling and differ only in this command: restoring the
// obstacle brings the ship back, clearing it takes the ship away.
void CustomScenes::onShipArrivalDue(cPeriodicEvent* timer) { commandTimerObstacle(timer, SCRIPT_ACTION_RESTORE); }

void CustomScenes::onShipDepartureDue(cPeriodicEvent* timer) { commandTimerObstacle(timer, SCRIPT_ACTION_CLEAR); }

} // namespace Game
