#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/GamePanel.h"

#include <cstdint>
#include <memory>

namespace UI {
class cCheckButton;
class cScrollBar;
class iButton;
} // namespace UI

// The options dialog: full screen, mute, the music, sound-effect and ambient volumes and the
// language, with OK, Cancel and a credits button. Volumes and mute act at once so the player hears
// them; Cancel puts back what the dialog found when shown, OK keeps it, saves the user-data store
// and the settings and applies full screen. While the ambient slider is dragged outside a level,
// the test ambient plays. Every show reads the settings ("Graphics"/"fullscreen", "Sound"/"mute")
// and the global record's volumes afresh. The language button steps through the languages the
// string tables offered at the start (LanguageChoice::getStartOfferedLanguages), each named by its
// key "language_<code>"; OK stores a changed choice as the
// player's own, which the next start takes (the texts of this run stay). The language row is
// optional: a layout without BUTTON_LANGUAGE offers no language and writes none. The ini
// "config/common/options.ini": the panel in "COMMON", the controls as a layout.
class cOptionsPanel : public cGamePanel
{
public:
    // After OK or Cancel has started the disappear.
    DelegateList<iDelegate0<void>> onClosed;

    explicit cOptionsPanel(UI::cControl* parent) : cGamePanel(parent) {}
    ~cOptionsPanel() override;

    // Loads the dialog from "COMMON" of its ini.
    void init() override;
    // The panel from the section, the ini's controls as a layout, then the subscriptions. A control
    // the dialog needs that the layout lacks throws naming the file.
    void load(const iIni& ini, const RBS::String& section) override;
    // The panel's frame, then the test ambient's while it plays.
    void update() override;
    // Places the panel, then sets the check buttons and sliders from the settings and the store.
    void onShow() override;

    // A volume of the store (0..1) in whole percents.
    static int32_t toPercent(float volume);

    bool isAmbientPreviewOn() const { return m_ambientPreview; }
    const UI::cControlLayout& getLayout() const { return *m_layout; }

private:
    struct sControls
    {
        UI::cScrollBar* music = nullptr;
        UI::cScrollBar* sound = nullptr;
        UI::cScrollBar* ambient = nullptr;
        UI::cCheckButton* fullscreen = nullptr;
        UI::cCheckButton* mute = nullptr;
        UI::iButton* language = nullptr; // null: the layout has no language row
    };

    void subscribe();
    // The check buttons and sliders from the settings and the store; the sliders' change handlers
    // write the whole percents back.
    void readSettings();
    // A check button set to the state, its face following.
    static void setChecked(UI::cCheckButton& button, bool checked);
    void storeVolumes(int32_t music, int32_t sound, int32_t ambient) const;
    void onMusicChanged(UI::cScrollBar* bar);
    void onSoundChanged(UI::cScrollBar* bar);
    void onAmbientChanged(UI::cScrollBar* bar);
    void onAmbientDragStart(UI::cScrollBar*);
    void onAmbientDragEnd(UI::cScrollBar*);
    void onMuteClicked(UI::iButton*);
    void onOk(UI::iButton*);
    void onCancel(UI::iButton*);
    void onCredits(UI::iButton*);
    void onLanguageClicked(UI::iButton*);
    // The language button named after the shown language.
    void showLanguage(const RBS::String& language);

    std::unique_ptr<UI::cControlLayout> m_layout;
    sControls m_controls;
    int32_t m_savedMusicVolume = 0;
    int32_t m_savedSoundVolume = 0;
    int32_t m_savedAmbientVolume = 0;
    bool m_fullscreen = false;
    bool m_mute = false;
    bool m_ambientPreview = false;
    // The language the next start takes, and the one the dialog shows.
    RBS::String m_nextLanguage;
    RBS::String m_shownLanguage;
};
