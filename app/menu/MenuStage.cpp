/*
 * Loads a menu scene from an ini and plays its timed sounds. Loading fills the sound list, each
 * update advances every sound's own timer, and deinit stops the sounds by name.
 */
#include "app/menu/MenuStage.h"

#include "engine/base/Format.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/IniKey.h"

namespace Menu {

void MenuStage::loadFile(const RBS::String& fileName)
{
    const iIni& ini = *iResourceManager::getInstance()->getIni(fileName);
    load(ini, "COMMON");
    if (const iGeneralLoop* loop = iGeneralLoop::getInstance(); loop && loop->hasExtras())
    {
        Vector2 offset;
        UI::readKey(ini, "COMMON", "offset_ce", offset);
        // Applied after load(), so the extras offset replaces the base position set before it.
        setBasePosition(offset);
        realign();
    }
    UI::readKey(ini, "COMMON", "stage_time", m_stageTime);
    // A temporary, constructed for its effect on this stage and discarded at once.
    UI::cControlLayout(this, ini);
    readSounds(ini);
}

void MenuStage::readSounds(const iIni& ini)
{
    // Numbering must be unbroken from 1: with SOUND_1, SOUND_2 and SOUND_4, reading stops at 3.
    for (unsigned number = 1;; ++number)
    {
        const RBS::String section = RBS::format("SOUND_%1%", number);
        sSound sound;
        sound.name = ini.getValue(section, "name");
        if (sound.name.isEmpty())
            return;
        UI::readKey(ini, section, "time_start", sound.start);
        UI::readKey(ini, section, "time_loop", sound.loop);
        m_sounds.push_back(std::move(sound));
    }
}

void MenuStage::update()
{
    const float dt = getAppDelta();
    m_runningTime += dt;
    updateSounds(dt);
    realign();
    cGamePanel::update();
}

void MenuStage::updateSounds(float dt)
{
    for (sSound& sound : m_sounds)
    {
        sound.timer += dt;
        // With start 2 and loop 10, a sound plays just after 2 seconds, is rearmed at 10 and plays
        // again after 12. A loop of 0 plays it once.
        if (!sound.played && sound.timer > sound.start)
        {
            if (const UI::PlaySoundCallback play = UI::getPlaySoundCallback())
                play(sound.name);
            // Marked even without a callback, so the sound is not retried before its next period.
            sound.played = true;
        }
        // One period a frame, however long the frame.
        if (sound.loop > 0.0f && sound.loop <= sound.timer)
        {
            // Subtracting keeps the remainder: 10.3 becomes 0.3, so periods do not drift.
            sound.timer -= sound.loop;
            sound.played = false;
        }
    }
}

void MenuStage::deinit()
{
    stopSounds();
    cGamePanel::deinit();
}

void MenuStage::stopSounds()
{
    cSoundPlayer* player = cSoundPlayer::getInstance();
    if (!player)
        return;
    for (const sSound& sound : m_sounds)
        player->stop(sound.name);
}

} // namespace Menu
