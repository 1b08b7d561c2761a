#pragma once

#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/ui/GamePanel.h"

class cOpenUrlConfirm;
namespace UI {
class cPicture;
class cText;
class iButton;
} // namespace UI

namespace Menu {

// The hub of the main menu: play, options, trophy room, exit and player buttons, the current
// player's name line, and on the left the optional extras button (ce/config/menu/button_extras.ini
// and the extras screen both present) and store-page button (upsell/upsell.ini and
// upsell/button.ini). The left and right panels take their wide positions on a display wider than
// 4:3. The store page's address is a web address read from the first ".url" shortcut at the top
// level of the data folder, else upsell.ini's URL/url; anything the engine would not open as a
// web page is never handed to the platform.
class MainScreen : public cGamePanel
{
public:
    static constexpr const char* kFile = "config/menu/screen_main.ini";
    static constexpr const char* kUpsellFile = "upsell/upsell.ini";
    static constexpr const char* kUpsellButtonFile = "upsell/button.ini";
    static constexpr const char* kExtrasButtonFile = "ce/config/menu/button_extras.ini";

    explicit MainScreen(UI::cControl* parent) : cGamePanel(parent) {}

    // Panels, buttons and name line from kFile, the optional buttons, the store address and the
    // link confirmation (under the application's root control).
    void init() override;
    // The link confirmation deleted, the device subscription ended, then the panel's deinit.
    void deinit() override;
    // The screen's keys of the section, then each panel's, the name line's and the four positions.
    void load(const iIni& ini, const RBS::String& section) override;
    // The children, then the name line (hidden without players, else the template with the current
    // player's name as characters), then the extras picture's animation.
    void update() override;
    // The screen, the aspect positions, then the buttons, left and bottom panels.
    void appear(bool withSound) override;
    void disappear(bool withSound) override;

    // The left and right panels' wide or plain positions for the game size, realigned.
    void applyAspectPositions();
    // The link confirmation first when the upsell file asks for it, else the page at once.
    void onStoreClicked(UI::iButton* button);
    // The store address to the platform, when there is a web address.
    void openStorePage();
    // Where the store button leads: the shortcut's web address, else the upsell url; empty when
    // neither is a web address.
    const RBS::String& getStoreAddress() const { return m_storeAddress; }
    // The ".url" file found at init, as a data-folder name; empty when none.
    const RBS::String& getShortcutName() const { return m_shortcutName; }

    cGamePanel* getLeftPanel() const { return m_leftPanel; }
    cGamePanel* getRightPanel() const { return m_rightPanel; }
    cGamePanel* getBottomPanel() const { return m_bottomPanel; }
    cGamePanel* getButtonsPanel() const { return m_buttonsPanel; }
    UI::iButton* getPlayButton() const { return m_playButton; }
    UI::iButton* getOptionsButton() const { return m_optionsButton; }
    UI::iButton* getTrophyRoomButton() const { return m_trophyRoomButton; }
    UI::iButton* getExitButton() const { return m_exitButton; }
    UI::iButton* getPlayerButton() const { return m_playerButton; }
    UI::cText* getPlayerName() const { return m_playerName; }
    UI::iButton* getStoreButton() const { return m_storeButton; }
    UI::iButton* getExtrasButton() const { return m_extrasButton; }
    UI::cPicture* getExtrasPicture() const { return m_extrasPicture; }
    cOpenUrlConfirm* getLinkConfirm() const { return m_linkConfirm; }

private:
    void createPanels();
    void createButtons();
    void setUpStore();
    void setUpExtras();
    // The shortcut's web address, else the upsell url; a warning for each one that is not.
    void chooseStoreAddress(const iIni& upsell);
    void showPlayerName();
    void onPlayClicked(UI::iButton*);
    void onOptionsClicked(UI::iButton*);
    void onTrophyRoomClicked(UI::iButton*);
    void onExitClicked(UI::iButton*);
    void onPlayerClicked(UI::iButton*);
    void onExtrasClicked(UI::iButton*);
    void onLinkAccepted();
    void onLinkDeclined();

    cGamePanel* m_leftPanel = nullptr;
    cGamePanel* m_bottomPanel = nullptr;
    cGamePanel* m_rightPanel = nullptr;
    cGamePanel* m_buttonsPanel = nullptr;
    Vector2 m_rightPosition;
    Vector2 m_rightWidePosition;
    Vector2 m_leftPosition;
    Vector2 m_leftWidePosition;
    UI::iButton* m_playButton = nullptr;
    UI::iButton* m_optionsButton = nullptr;
    UI::iButton* m_trophyRoomButton = nullptr;
    UI::iButton* m_exitButton = nullptr;
    UI::iButton* m_playerButton = nullptr;
    UI::cText* m_playerName = nullptr;
    RBS::String m_nameTemplate;
    // The name the line was last filled with.
    RBS::String m_shownName;
    bool m_nameShown = false;
    UI::iButton* m_storeButton = nullptr;
    RBS::String m_storeAddress;
    RBS::String m_shortcutName;
    cOpenUrlConfirm* m_linkConfirm = nullptr;
    bool m_confirmBeforeOpening = false;
    UI::iButton* m_extrasButton = nullptr;
    UI::cPicture* m_extrasPicture = nullptr;
    bool m_restoreSubscribed = false;
};

} // namespace Menu
