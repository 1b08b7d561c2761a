#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "game/world/ParamList.h"
#include "game/world/Vocabulary.h"

#include <array>

class iIni;
class cCurveController;
class cPeriodicEvent;

namespace Game {

// The scripted scenes of four levels, read from config/game/custom_scenes.ini on every level: a
// quake (normal 13), a ship lifting off a building (normal 38), ships coming back (normal 39) and
// ships leaving (extra 6). Only the current level's scene listens to the bus; the effects and timers
// it starts belong to the control tree and delete themselves.
class CustomScenes : public Singleton<CustomScenes>
{
public:
    static constexpr const char* kIni = "config/game/custom_scenes.ini";
    static constexpr size_t kShipCount = 3;

    // Reads the ini (a level fails without it), then subscribes the current level's scene.
    CustomScenes();
    // Unsubscribes what the constructor subscribed.
    ~CustomScenes() override;
    CustomScenes(const CustomScenes&) = delete;
    CustomScenes& operator=(const CustomScenes&) = delete;

    // The trigger the current level's scene listens for, with its event; null on a level without
    // a scene.
    const RBS::String* getTrigger() const { return m_subscribed ? m_scene.key : nullptr; }
    eEvent getTriggerEvent() const { return m_scene.event; }

    void startQuake(eEvent event, const RBS::String& key, const ParamList& params);
    void startShipFlight(eEvent event, const RBS::String& key, const ParamList& params);
    void startShipsArrival(eEvent event, const RBS::String& key, const ParamList& params);
    void startShipsDeparture(eEvent event, const RBS::String& key, const ParamList& params);

private:
    using Listener = void (CustomScenes::*)(eEvent, const RBS::String&, const ParamList&);
    using ShipNames = std::array<RBS::String, kShipCount>;
    using ShipDelays = std::array<float, kShipCount>;

    // The scene a level listens with, if any.
    struct sScene
    {
        eEvent event;
        const RBS::String* key;
        Listener listener;
    };

    void readShips(const RBS::String& section, ShipNames& names, ShipDelays& delays) const;
    bool findScene(sScene& scene) const;
    // A one-shot game-clock timer under each named obstacle, calling the handler after its delay.
    static void scheduleShips(const ShipNames& names, const ShipDelays& delays, void (*handler)(cPeriodicEvent*));

    static void onQuakeFinished(cCurveController* quake);
    static void onShipArrivalDue(cPeriodicEvent* timer);
    static void onShipDepartureDue(cPeriodicEvent* timer);

    const iIni* m_ini;
    RBS::String m_quakeTrigger;
    RBS::String m_flightTrigger;
    RBS::String m_arrivalTrigger;
    ShipNames m_arrivalShips;
    ShipDelays m_arrivalDelays{};
    RBS::String m_departureTrigger;
    ShipNames m_departureShips;
    ShipDelays m_departureDelays{};
    bool m_subscribed = false;
    sScene m_scene{};
};

} // namespace Game
