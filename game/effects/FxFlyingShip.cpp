/*
 * Flies a ship and its flag along curves and keeps the level's count of flying ships in step. init
 * adds one to the count, and land takes it back from whichever comes first, the end of the flight
 * or deinit. m_counted ties the two together, so that each ship is given back no more than once.
 */
#include "game/effects/FxFlyingShip.h"

#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/Picture.h"
#include "game/world/iLevel.h"

namespace Game {

namespace {

const char* const kFlyingShipIni = "config/game/effects/flying_ship.ini";

} // namespace

FxFlyingShip::FxFlyingShip(UI::cControl* parent, const Vector2& position) : UI::cControl(parent), m_start(position) {}

void FxFlyingShip::init()
{
    UI::cControl::init();
    setPosition(m_start);
    setDepth(kDepth);
    m_ship = UI::createControl<UI::cPicture>(this);
    m_flag = UI::createControl<UI::cPicture>(this);
    const iIni& ini = *iResourceManager::getInstance()->getIni(kFlyingShipIni);
    load(ini, "COMMON");
    m_ship->load(ini, "PICTURE_SHIP");
    m_flag->load(ini, "PICTURE_FLAG");
    const RBS::String& sound = ini.getValue("COMMON", "sound");
    // The flight runs on the game timer, the same clock that update uses for the flag, so the two
    // keep pace with each other.
    auto* flight = UI::createControl<cCurveController>(
        this, uint32_t(cCurveController::FLAG_SET_END | cCurveController::FLAG_USE_GAME_TIMER));
    flight->load(ini, "CURVES");
    flight->finished.add(new MethodDelegate1<FxFlyingShip, void, cCurveController*>(this, &FxFlyingShip::onFlown));
    if (iLevel* level = iLevel::getInstance())
    {
        // Without a level nothing is added and m_counted stays false, so land will not subtract a
        // ship that was never counted.
        level->changeFlyingShips(1);
        m_counted = true;
    }
    if (cSoundPlayer* player = cSoundPlayer::getInstance(); player && !sound.isEmpty())
        player->play(sound);
}

void FxFlyingShip::deinit()
{
    // Covers a ship deleted before its curves end; after onFlown the flag is already clear and
    // this does nothing.
    land();
    UI::cControl::deinit();
}

void FxFlyingShip::update()
{
    UI::cControl::update();
    m_flag->advanceAnimation(getGameDelta());
}

void FxFlyingShip::onFlown(cCurveController* /*controller*/)
{
    land();
    UI::deleteControl(this);
}

void FxFlyingShip::land()
{
    // The level is looked up anew and not kept from init, since it may be gone by the time the
    // ship is.
    iLevel* level = iLevel::getInstance();
    if (m_counted && level)
        level->changeFlyingShips(-1);
    m_counted = false;
}

} // namespace Game
