/*
 * Runs one stage of a cut-scene: a panel of nested pictures and texts, timed sounds and the fades
 * at both ends. Loading builds everything while the stage is hidden, and starting it makes the
 * panel appear. Three ways of finishing lead through one gate that lets an ending begin only once.
 * The update then waits for the panel to come to rest before it marks the stage finished and hides
 * it.
 */
#include "app/scene/SceneStage.h"

#include "app/scene/ScenePicture.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Fade.h"
#include "engine/ui/GamePanel.h"
#include "engine/ui/IniKey.h"

#include <algorithm>
#include <map>

namespace Scene {

namespace {

constexpr float kFadeInSeconds = 0.7f;
constexpr float kFadeOutSeconds = 1.0f;

RBS::String numbered(const char* prefix, unsigned number) { return RBS::format("%1%%2%", RBS::String(prefix), number); }

// The value is seeded with the fallback, so a missing key keeps the member's current setting. A
// number other than 0 counts as true.
bool readFlag(const iIni& ini, const char* key, bool fallback)
{
    int value = fallback ? 1 : 0;
    UI::readKey(ini, "COMMON", key, value);
    return value != 0;
}

// A picture section waiting for its parent.
struct sPictureSection
{
    RBS::String name;
    RBS::String parentName;
    // Index of the parent section; kNoParent for the stage panel.
    size_t parent = 0;
    // Null until the control is made, which createPictures also uses as its mark for sections
    // still to do.
    Picture* picture = nullptr;
};
// The largest size_t, which cannot be the index of a real section.
constexpr size_t kNoParent = static_cast<size_t>(-1);

// The sections "PICTURE_1", ... in name order, each with its parent's index.
std::vector<sPictureSection> collectPictureSections(const iIni& ini)
{
    std::vector<sPictureSection> sections;
    for (unsigned number = 1;; ++number)
    {
        RBS::String name = numbered("PICTURE_", number);
        if (!ini.hasSection(name))
            break;
        sections.push_back({name, ini.getValue(name, "parent")});
    }
    // Plain string order is not number order: PICTURE_10 comes before PICTURE_2. The indices are
    // taken after sorting, because sorting moves the sections and would make earlier ones point to
    // the wrong parent.
    std::sort(sections.begin(), sections.end(),
              [](const sPictureSection& a, const sPictureSection& b) { return a.name < b.name; });
    std::map<RBS::String, size_t> indices;
    for (size_t index = 0; index < sections.size(); ++index)
        indices.emplace(sections[index].name, index);
    for (sPictureSection& section : sections)
    {
        if (section.parentName.isEmpty())
        {
            section.parent = kNoParent;
            continue;
        }
        const auto found = indices.find(section.parentName);
        // A parent must be one of the collected sections, so a name beyond a gap in the numbering
        // is refused too.
        if (found == indices.end())
            throw Debug::Exception("Wrong parent name: " + section.parentName);
        section.parent = found->second;
    }
    return sections;
}

} // namespace

void Stage::init()
{
    UI::cControl::init();
    m_panel = UI::createControl<cGamePanel>(this);
    // The stages are all loaded before the first one plays, so each waits hidden. Being inactive
    // also makes beginEnd refuse to end a stage that has not started.
    hide();
    deactivate();
}

void Stage::loadFile(const RBS::String& fileName)
{
    const iIni& ini = *iResourceManager::getInstance()->getIni(fileName);
    readCommon(ini);
    m_panel->load(ini, "PANEL_PICTURES");
    createPictures(ini);
    createTexts(ini);
    readSounds(ini);
}

void Stage::readCommon(const iIni& ini)
{
    UI::readKey(ini, "COMMON", "stage_time", m_stageTime);
    m_fadeIn = readFlag(ini, "fade_in", m_fadeIn);
    m_fadeOut = readFlag(ini, "fade_out", m_fadeOut);
    m_skipFadeOut = readFlag(ini, "skip_fade_out", m_skipFadeOut);
    m_nextButton = readFlag(ini, "next_button", m_nextButton);
    m_skipButton = readFlag(ini, "skip_button", m_skipButton);
}

void Stage::createPictures(const iIni& ini)
{
    std::vector<sPictureSection> sections = collectPictureSections(ini);
    size_t remaining = sections.size();
    // A control needs its parent when it is created, so the sections are gone through repeatedly.
    // If PICTURE_1 hangs on PICTURE_2, the first pass skips 1 and creates 2, the second creates 1,
    // and the remaining count goes from 2 to 1 to 0.
    while (remaining > 0)
    {
        size_t created = 0;
        for (sPictureSection& section : sections)
        {
            if (section.picture)
                continue;
            UI::cControl* parent = m_panel;
            if (section.parent != kNoParent)
            {
                parent = sections[section.parent].picture;
                if (!parent)
                    continue;
            }
            section.picture = UI::createControl<Picture>(parent);
            section.picture->load(ini, section.name);
            ++created;
        }
        // A pass that creates nothing can never be followed by a better one. This also catches a
        // picture that names itself as its parent.
        if (created == 0)
            throw Debug::Exception("Check the stage ini for cyclic parent references (A->B, B->A).");
        remaining -= created;
    }
}

void Stage::createTexts(const iIni& ini)
{
    for (unsigned number = 1;; ++number)
    {
        const RBS::String section = numbered("TEXT_", number);
        if (!ini.hasSection(section))
            return;
        UI::createControl<Text>(m_panel)->load(ini, section);
    }
}

void Stage::readSounds(const iIni& ini)
{
    for (unsigned number = 1;; ++number)
    {
        const RBS::String section = numbered("SOUND_", number);
        if (!ini.hasSection(section))
            return;
        sSound sound;
        sound.name = ini.getValue(section, "name");
        UI::readKey(ini, section, "time_start", sound.start);
        m_sounds.push_back(std::move(sound));
    }
}

void Stage::start()
{
    if (m_fadeIn)
        Fade::fadeIn(kFadeInSeconds);
    m_panel->appear(false);
    m_appearing = true;
    m_ending = false;
    show();
    enable();
    activate();
}

void Stage::update()
{
    m_time += getAppDelta();
    if (m_appearing && m_panel->isReady())
        m_appearing = false;
    // After a disappearance this waits until the panel has gone. finishAtOnce does not move the
    // panel, so there a panel already at rest ends the stage on its next update.
    if (m_ending && m_panel->isReady())
    {
        m_ending = false;
        setFinished(true);
        hide();
        deactivate();
        disable();
    }
    playDueSounds();
    UI::cControl::update();
}

void Stage::playDueSounds()
{
    const UI::PlaySoundCallback play = UI::getPlaySoundCallback();
    for (sSound& sound : m_sounds)
    {
        // The comparison is strict, so a sound with start 1.5 is due in the first update whose
        // time is past 1.5, not exactly at it.
        if (sound.played || !(sound.start < m_time))
            continue;
        // Marked even without a callback, so a sound that could not be played when due is dropped
        // instead of coming late.
        sound.played = true;
        if (play)
            play(sound.name);
    }
}

// The gate of the three finish methods. Only the first call on an active stage gets true; a
// repeated one changes nothing, which lets onNextClicked call finishAtOnce straight after
// finishByNext.
bool Stage::beginEnd()
{
    if (m_ending || !isActive())
        return false;
    m_appearing = false;
    m_ending = true;
    return true;
}

void Stage::fadeOutIf(bool fade)
{
    if (!fade)
        return;
    // Starts from the clear end, so the fade-out runs its full range even if a fade-in was only
    // halfway.
    Fade::setValue(255.0f);
    Fade::fadeOut(kFadeOutSeconds);
}

void Stage::finishByTime()
{
    if (!beginEnd())
        return;
    fadeOutIf(m_fadeOut);
    m_panel->disappear(false);
}

void Stage::finishByNext()
{
    if (!beginEnd())
        return;
    // Leaving early follows the skip flag, while running out of time follows m_fadeOut, so a file
    // can set the two apart.
    fadeOutIf(m_skipFadeOut);
    m_panel->disappear(false);
}

void Stage::finishAtOnce()
{
    if (!beginEnd())
        return;
    if (m_skipFadeOut)
        fadeOutIf(true);
    else
    {
        // Black at once, and kept black: a fade-in still running would lift it again.
        Fade::setValue(0.0f);
        Fade::fadeOut(kFadeOutSeconds);
    }
}

} // namespace Scene
