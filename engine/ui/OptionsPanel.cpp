/*
 * Runs the options dialog between its controls and two stores: iPrefs for the volumes, iSettings
 * for the rest. onShow calls readSettings, which fills the controls and remembers the values found
 * in the m_saved volumes, m_mute and m_fullscreen. Slider and mute handlers then write each change
 * straight to the stores, while full screen and language stay in their buttons until onOk. onOk
 * writes everything and saves both stores; onCancel writes the remembered values back without
 * saving. load must come before a useful show, since it builds the layout and subscribes the
 * handlers.
 */
#include "engine/ui/OptionsPanel.h"

#include "engine/base/Format.h"
#include "engine/base/Language.h"
#include "engine/base/MathUtils.h"
#include "engine/base/iAmbientPlayer.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iIni.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iSettings.h"
#include "engine/base/iStringManager.h"
#include "engine/files/LanguageChoice.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollBar.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr const char* kIniName = "config/common/options.ini";
// Every volume access passes this user, so reading, previewing and restoring work on the same
// record.
constexpr int kGlobal = iPrefs::kGlobalUser;

using BarDelegate = MethodDelegate1<cOptionsPanel, void, UI::cScrollBar*>;
using ButtonDelegate = MethodDelegate1<cOptionsPanel, void, UI::iButton*>;

iPrefs& prefs() { return *iPrefs::getInstance(); }

// The way back from toPercent: 53 becomes 0.53.
float fromPercent(int32_t percent) { return float(percent) / 100.0f; }

// Changes the setting without saving it; onOk calls save once after its last change.
void setBoolSetting(const char* section, const char* key, bool value)
{
    iSettings::getInstance()->set(section, key, toString(value));
}

// The test ambient plays only outside a level.
bool mayPreviewAmbient()
{
    // No loop at all counts as being outside a level, but without an ambient player there is no
    // preview.
    const iGeneralLoop* loop = iGeneralLoop::getInstance();
    return iAmbientPlayer::getInstance() && (!loop || loop->getCurrentLoop() != iGeneralLoop::kGameLoop);
}

} // namespace

cOptionsPanel::~cOptionsPanel() = default;

// A stored 0.537 gives 53.701 and reads as 53, so anything finer than a percent is lost when the
// dialog writes the value back.
int32_t cOptionsPanel::toPercent(float volume)
{
    // Whole percents, cut down; the small allowance keeps a percent the dialog stored (53 is
    // 0.52999997 as a float) from reading back one lower.
    return Math::clampToInt(std::floor(volume * 100.0f + 0.001f));
}

void cOptionsPanel::init()
{
    cGamePanel::init();
    load(*iResourceManager::getInstance()->getIni(kIniName), "COMMON");
}

void cOptionsPanel::load(const iIni& ini, const RBS::String& section)
{
    UI::requireSection(ini, section);
    cGamePanel::load(ini, section);
    m_layout = std::make_unique<UI::cControlLayout>(this, ini);
    // Starts as the language of the running texts. After an OK it holds the stored choice instead,
    // so showing the dialog again offers that choice although the texts have not changed.
    m_nextLanguage = Language::getTextLanguage();
    subscribe();
}

// Finds each control once and keeps it in m_controls for the handlers. Full screen gets no click
// handler: its button is just read in onOk, so toggling it has no effect before that.
void cOptionsPanel::subscribe()
{
    const UI::cControlLayout& layout = *m_layout;
    m_controls.music = layout.getScrollBar("TRACKBAR_MUSIC_VOLUME");
    m_controls.sound = layout.getScrollBar("TRACKBAR_SOUND_VOLUME");
    m_controls.ambient = layout.getScrollBar("TRACKBAR_AMBIENT_VOLUME");
    m_controls.fullscreen = layout.getCheckButton("CHECKBUTTON_FULLSCREEN");
    m_controls.mute = layout.getCheckButton("CHECKBUTTON_MUTE");
    // The one lookup here that may yield null, so code reached without a click on this button
    // tests the pointer first.
    m_controls.language = layout.findButton("BUTTON_LANGUAGE");
    m_controls.music->onChange.add(new BarDelegate(this, &cOptionsPanel::onMusicChanged));
    m_controls.sound->onChange.add(new BarDelegate(this, &cOptionsPanel::onSoundChanged));
    m_controls.ambient->onChange.add(new BarDelegate(this, &cOptionsPanel::onAmbientChanged));
    m_controls.ambient->onDragStart.add(new BarDelegate(this, &cOptionsPanel::onAmbientDragStart));
    m_controls.ambient->onDragEnd.add(new BarDelegate(this, &cOptionsPanel::onAmbientDragEnd));
    m_controls.mute->clicked.add(new ButtonDelegate(this, &cOptionsPanel::onMuteClicked));
    if (m_controls.language)
        m_controls.language->clicked.add(new ButtonDelegate(this, &cOptionsPanel::onLanguageClicked));
    layout.getControl<UI::iButton>("BUTTON_OK")->clicked.add(new ButtonDelegate(this, &cOptionsPanel::onOk));
    layout.getControl<UI::iButton>("BUTTON_CANCEL")->clicked.add(new ButtonDelegate(this, &cOptionsPanel::onCancel));
    layout.getControl<UI::iButton>("BUTTON_CREDITS")->clicked.add(new ButtonDelegate(this, &cOptionsPanel::onCredits));
}

void cOptionsPanel::update()
{
    cGamePanel::update();
    // The flag is set only after mayPreviewAmbient has found a player, which is why the player is
    // used here without a test.
    if (m_ambientPreview)
        iAmbientPlayer::getInstance()->update();
}

void cOptionsPanel::onShow()
{
    cGamePanel::onShow();
    // A panel shown by its own load has no controls yet.
    if (m_layout)
        readSettings();
}

void cOptionsPanel::readSettings()
{
    // The remembered state is what onOk compares the button with to tell whether the display needs
    // a reset.
    m_fullscreen = readBoolSetting("Graphics", "fullscreen");
    setChecked(*m_controls.fullscreen, m_fullscreen);
    m_controls.fullscreen->setVisible(iGraphics::getInstance()->canShowWindowed());
    m_mute = readBoolSetting("Sound", "mute");
    setChecked(*m_controls.mute, m_mute);
    // Each remembered volume is already a whole percent, so Cancel restores that and not the exact
    // stored fraction: a volume of 0.537 found on show comes back as 0.53.
    m_savedMusicVolume = toPercent(prefs().getMusicVolume(kGlobal));
    m_controls.music->setValue(m_savedMusicVolume);
    m_savedSoundVolume = toPercent(prefs().getSoundVolume(kGlobal));
    m_controls.sound->setValue(m_savedSoundVolume);
    m_savedAmbientVolume = toPercent(prefs().getAmbientVolume(kGlobal));
    m_controls.ambient->setValue(m_savedAmbientVolume);
    // Goes back to the next start's language, which drops a choice that was stepped to and then
    // cancelled.
    if (m_controls.language)
        showLanguage(m_nextLanguage);
}

void cOptionsPanel::setChecked(UI::cCheckButton& button, bool checked)
{
    button.setChecked(checked);
    button.refreshLook();
}

void cOptionsPanel::storeVolumes(int32_t music, int32_t sound, int32_t ambient) const
{
    prefs().setMusicVolume(fromPercent(music), kGlobal);
    prefs().setSoundVolume(fromPercent(sound), kGlobal);
    prefs().setAmbientVolume(fromPercent(ambient), kGlobal);
}

void cOptionsPanel::onMusicChanged(UI::cScrollBar* bar)
{
    prefs().setMusicVolume(fromPercent(bar->getValue()), kGlobal);
}

void cOptionsPanel::onSoundChanged(UI::cScrollBar* bar)
{
    prefs().setSoundVolume(fromPercent(bar->getValue()), kGlobal);
}

void cOptionsPanel::onAmbientChanged(UI::cScrollBar* bar)
{
    prefs().setAmbientVolume(fromPercent(bar->getValue()), kGlobal);
}

void cOptionsPanel::onAmbientDragStart(UI::cScrollBar*)
{
    if (!mayPreviewAmbient())
        return;
    iAmbientPlayer::getInstance()->playTestSound();
    m_ambientPreview = true;
}

void cOptionsPanel::onAmbientDragEnd(UI::cScrollBar*)
{
    if (!mayPreviewAmbient())
        return;
    iAmbientPlayer::getInstance()->stop();
    m_ambientPreview = false;
}

// Takes effect at once; m_mute keeps the state found on show, so that onCancel can put it back.
void cOptionsPanel::onMuteClicked(UI::iButton*) { setBoolSetting("Sound", "mute", m_controls.mute->isChecked()); }

// Collects the final state of all controls, writes it, saves, and only then closes. The remembered
// volumes and full screen state move along, so they match what is stored.
void cOptionsPanel::onOk(UI::iButton*)
{
    m_savedMusicVolume = m_controls.music->getValue();
    m_savedSoundVolume = m_controls.sound->getValue();
    m_savedAmbientVolume = m_controls.ambient->getValue();
    storeVolumes(m_savedMusicVolume, m_savedSoundVolume, m_savedAmbientVolume);
    setBoolSetting("Sound", "mute", m_controls.mute->isChecked());
    // The reset is requested only for a real change, and after the setting has its new value.
    // Toggling the button twice leaves both alone.
    if (m_controls.fullscreen->isChecked() != m_fullscreen)
    {
        m_fullscreen = m_controls.fullscreen->isChecked();
        setBoolSetting("Graphics", "fullscreen", m_fullscreen);
        iGraphics::getInstance()->requestReset();
    }
    // The key is written only when the shown language differs from the next start's one, so an OK
    // that leaves the language alone does not turn the current language into the player's own
    // choice.
    if (m_controls.language && !(m_shownLanguage == m_nextLanguage))
    {
        m_nextLanguage = m_shownLanguage;
        iSettings::getInstance()->set(LanguageChoice::kSection, LanguageChoice::kKey, m_nextLanguage);
    }
    prefs().save();
    iSettings::getInstance()->save();
    disappear(true);
    onClosed.fire();
}

// Undoes just what the handlers wrote while the dialog was open. Full screen and language need no
// undo, as nothing was stored for them. The sliders keep their moved positions until the next show
// reads the store.
void cOptionsPanel::onCancel(UI::iButton*)
{
    storeVolumes(m_savedMusicVolume, m_savedSoundVolume, m_savedAmbientVolume);
    setBoolSetting("Sound", "mute", m_mute);
    setChecked(*m_controls.mute, m_mute);
    disappear(true);
    onClosed.fire();
}

// Steps to the next offered language and wraps at the end: with en, de and fr offered, de leads to
// fr and fr back to en. The step changes only the button and m_shownLanguage; storing waits for
// onOk.
void cOptionsPanel::onLanguageClicked(UI::iButton*)
{
    const std::vector<RBS::String>& languages = LanguageChoice::getStartOfferedLanguages();
    if (languages.empty())
        return;
    const auto shown = std::find(languages.begin(), languages.end(), m_shownLanguage);
    // A language the tables lack steps to their first one.
    showLanguage(shown == languages.end() || shown + 1 == languages.end() ? languages.front() : *(shown + 1));
}

// Needs the language button, so readSettings tests for it before calling. A language without a
// name in the string tables is shown by its bare code.
void cOptionsPanel::showLanguage(const RBS::String& language)
{
    m_shownLanguage = language;
    const RBS::String key = "language_" + language;
    if (iStringManager::getInstance()->hasString(key))
        m_controls.language->setTextByKey(key);
    else
        m_controls.language->setText(language);
}

void cOptionsPanel::onCredits(UI::iButton*)
{
    if (iGeneralLoop* loop = iGeneralLoop::getInstance())
        loop->openCredits();
}
