#pragma once

#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"
#include "engine/ui/ListBox.h"

namespace UI {
class cEditBox;
class cPicture;
class cText;
class iButton;
} // namespace UI

namespace Menu {

// The first run's screen: asks for the first player's name. OK (or Enter in the name box) with a
// blank name plays the error sound; otherwise the player is added, made current with fresh
// progress, and the screen disappears.
class PlayerSetupStartScreen : public cGamePanel
{
public:
    static constexpr const char* kFile = "config/menu/screen_player_setup_start.ini";

    explicit PlayerSetupStartScreen(UI::cControl* parent) : cGamePanel(parent) {}

    // Prompt, name box, OK button and fade picture from kFile, then their delegates.
    void init() override;
    // The panel's keys of the section, then "TEXT", "EDITBOX", "FADE" and SOUND/"error".
    void load(const iIni& ini, const RBS::String& section) override;

    void onOk(UI::iButton* button);

    UI::cText* getPrompt() const { return m_prompt; }
    UI::cEditBox* getNameBox() const { return m_nameBox; }
    UI::iButton* getOkButton() const { return m_okButton; }

private:
    void onEnter(UI::cEditBox* box);
    void onFocusChanged(UI::cEditBox* box);

    UI::cText* m_prompt = nullptr;
    UI::cEditBox* m_nameBox = nullptr;
    UI::iButton* m_okButton = nullptr;
    UI::cPicture* m_fade = nullptr;
    RBS::String m_errorSound;
};

// The players of the store in a list, the current one selected, with buttons to add a player (up
// to COMMON/"max_players"; none without it), to delete the selected one (never the last) and to
// confirm. Each entry keeps its record's index: selection, deletion and the current player go by
// it. The delete, new-name and name-exists panels are windows of their own beside the screen.
class PlayerSetupScreen : public cGamePanel
{
public:
    static constexpr const char* kFile = "config/menu/screen_player_setup.ini";

    // One player's entry: the name as characters and a selection picture.
    class PlayerItem : public UI::cListBox::iItem
    {
    public:
        PlayerItem(UI::cControl* parent, const RBS::String& name, int index);

        // The text and the picture, loaded from kFile ("PANEL_PLAYER", "TEXT_PLAYER",
        // "PIC_SELECT_PLAYER"); the picture hidden.
        void init() override;
        void select() override;
        void deselect() override;
        bool isSelected() const override { return m_selected; }

        const RBS::String& getName() const { return m_name; }
        // The store's record of the entry.
        int getIndex() const { return m_index; }
        UI::cText* getText() const { return m_text; }
        UI::cPicture* getSelection() const { return m_selection; }

    private:
        UI::cText* m_text = nullptr;
        UI::cPicture* m_selection = nullptr;
        RBS::String m_name;
        int m_index;
        bool m_selected = false;
    };

    explicit PlayerSetupScreen(UI::cControl* parent) : cGamePanel(parent) {}

    // Every part (the three panels under the screen's parent), the list filled, the panels hidden.
    void init() override;
    // The three panels deleted with the screen.
    void deinit() override;
    // The panel's keys of the section, every part from its section and "max_players".
    void load(const iIni& ini, const RBS::String& section) override;
    // Saves, rebuilds the list and applies the selection, then the panel's onShow (which realigns).
    void onShow() override;

    // One entry per player in store order, the current one selected.
    void rebuildList();
    // Delete only with two players or more; new only below the maximum.
    void updateButtons();
    // The selected entry's player made current (the first entry selected when none is) and its
    // progress loaded; nothing without entries.
    void applySelection();
    // The name box's trimmed text as a new current player with fresh progress; a name already
    // listed (ASCII letters in any case) opens the name-exists panel; a blank one adds nothing.
    void addPlayer();
    // The selected entry's record leaves the store, which is written; the first entry becomes
    // current. Nothing when no entry is selected or it is the last player.
    void deletePlayer();

    int getPlayerCount() const { return m_playerCount; }
    int getMaxPlayers() const { return m_maxPlayers; }
    UI::cListBox* getList() const { return m_list; }
    PlayerItem* getSelectedItem() const;
    UI::iButton* getOkButton() const { return m_okButton; }
    UI::iButton* getNewButton() const { return m_newButton; }
    UI::iButton* getDeleteButton() const { return m_deleteButton; }
    cGamePanel* getDeletePanel() const { return m_deletePanel; }
    cGamePanel* getNewPanel() const { return m_newPanel; }
    cGamePanel* getExistPanel() const { return m_existPanel; }
    UI::iButton* getDeleteYesButton() const { return m_deleteYesButton; }
    UI::iButton* getDeleteNoButton() const { return m_deleteNoButton; }
    UI::iButton* getNewOkButton() const { return m_newOkButton; }
    UI::iButton* getNewCancelButton() const { return m_newCancelButton; }
    UI::iButton* getExistOkButton() const { return m_existOkButton; }
    UI::cText* getDeleteNameText() const { return m_deleteName; }
    UI::cEditBox* getNameBox() const { return m_nameBox; }

private:
    void createParts();
    void createButtons();
    void addDelegates();
    bool isListed(const RBS::String& name) const;
    // The entry made, appended and selected; the store's record added and made current with fresh
    // progress, the previous player's progress saved first.
    void createPlayer(const RBS::String& name);
    void onOkClicked(UI::iButton*);
    void onNewClicked(UI::iButton*);
    void onDeleteClicked(UI::iButton*);
    void onDeleteYesClicked(UI::iButton*);
    void onDeleteNoClicked(UI::iButton*);
    void onNewOkClicked(UI::iButton*);
    void onNewCancelClicked(UI::iButton*);
    void onExistOkClicked(UI::iButton*);
    void onNameFocusChanged(UI::cEditBox* box);
    // Enter in the name box is the new-player panel's OK, Esc its Cancel.
    void onNameEnter(UI::cEditBox* box);
    void onNameEscape(UI::cEditBox* box);

    UI::cText* m_title = nullptr;
    UI::cListBox* m_list = nullptr;
    UI::iButton* m_okButton = nullptr;
    UI::iButton* m_newButton = nullptr;
    UI::iButton* m_deleteButton = nullptr;
    cGamePanel* m_deletePanel = nullptr;
    UI::iButton* m_deleteYesButton = nullptr;
    UI::iButton* m_deleteNoButton = nullptr;
    UI::cText* m_deleteTop = nullptr;
    UI::cText* m_deleteName = nullptr;
    UI::cText* m_deleteBottom = nullptr;
    cGamePanel* m_newPanel = nullptr;
    UI::cEditBox* m_nameBox = nullptr;
    UI::iButton* m_newOkButton = nullptr;
    UI::iButton* m_newCancelButton = nullptr;
    UI::cText* m_newText = nullptr;
    cGamePanel* m_existPanel = nullptr;
    UI::iButton* m_existOkButton = nullptr;
    UI::cText* m_existText = nullptr;
    UI::cPicture* m_fade = nullptr;
    RBS::String m_deleteNameTemplate;
    int m_playerCount = 0;
    int m_maxPlayers = 0;
};

} // namespace Menu
