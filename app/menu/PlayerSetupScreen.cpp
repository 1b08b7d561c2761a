/*
 * Creates, picks and deletes the players of the iPrefs store and keeps the general loop's progress
 * in step with the current one. Both screens make their controls in init, fill them from an ini in
 * load and then work through delegates. On the setup screen the list mirrors the store: selecting
 * an entry changes only its picture and flag, and applySelection later makes its player current
 * and loads that progress. Showing the screen, confirming it and adding a player therefore save
 * the running progress before anything is switched or loaded.
 */
#include "app/menu/PlayerSetupScreen.h"

#include "app/menu/MenuAccess.h"
#include "engine/base/CaseBlindCompare.h"
#include "engine/base/Delegate.h"
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"

namespace Menu {

namespace {

using SetupClick = MethodDelegate1<PlayerSetupScreen, void, UI::iButton*>;
using SetupBox = MethodDelegate1<PlayerSetupScreen, void, UI::cEditBox*>;
using StartClick = MethodDelegate1<PlayerSetupStartScreen, void, UI::iButton*>;
using StartBox = MethodDelegate1<PlayerSetupStartScreen, void, UI::cEditBox*>;

// Dereferenced without a check: the prefs must exist before either screen is used.
iPrefs& store() { return *iPrefs::getInstance(); }

// The box's text without blanks or control characters at its ends.
RBS::String typedName(const UI::cEditBox& box) { return box.getText().trim(); }

// Typed characters go back to the cheat codes when a name box lets them go.
void returnCharsWhenUnfocused(const UI::cEditBox& box)
{
    // Bound to the focus event of both name boxes. While the box has the focus the characters stay
    // with it, so typing a name does not feed the cheat codes.
    if (box.isFocused())
        return;
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->listenCharInput();
}

// Keeps a freshly made panel out of sight and out of use until openWindow brings it up.
void closePanel(cGamePanel& panel)
{
    panel.hide();
    panel.disable();
}

} // namespace

// ---- start screen ----------------------------------------------------------------------------------

void PlayerSetupStartScreen::init()
{
    cGamePanel::init();
    const iIni& ini = readIni(kFile);
    m_prompt = UI::createControl<UI::cText>(this);
    m_nameBox = UI::createControl<UI::cEditBox>(this);
    m_okButton = UI::iButton::create(this, ini, "BUTTON_OK");
    m_fade = UI::createControl<UI::cPicture>(this);
    // Comes after the controls are made: load dereferences the prompt, the name box and the fade
    // picture.
    load(ini, "COMMON");
    m_okButton->clicked.add(new StartClick(this, &PlayerSetupStartScreen::onOk));
    m_nameBox->onEnter.add(new StartBox(this, &PlayerSetupStartScreen::onEnter));
    m_nameBox->onFocusChanged.add(new StartBox(this, &PlayerSetupStartScreen::onFocusChanged));
}

void PlayerSetupStartScreen::load(const iIni& ini, const RBS::String& section)
{
    cGamePanel::load(ini, section);
    UI::loadFromSection(*m_prompt, ini, "TEXT");
    UI::loadFromSection(*m_nameBox, ini, "EDITBOX");
    UI::loadFromSection(*m_fade, ini, "FADE");
    m_errorSound = ini.getValue("SOUND", "error");
}

// A name of three spaces trims to nothing and leaves the screen open; " Ann " is stored as "Ann".
void PlayerSetupStartScreen::onOk(UI::iButton*)
{
    const RBS::String name = typedName(*m_nameBox);
    if (name.isEmpty())
    {
        // Without a sound callback the blank name is refused silently.
        if (const UI::PlaySoundCallback play = UI::getPlaySoundCallback())
            play(m_errorSound);
        return;
    }
    // addUser gives the index of the new record. It is made current before resetProgress, so the
    // fresh progress falls to the new player.
    store().setCurrentUser(store().addUser(name));
    generalLoop().resetProgress();
    disappear(true);
}

// Goes through the button, so Enter and a click both end in onOk with the same checks.
void PlayerSetupStartScreen::onEnter(UI::cEditBox*) { m_okButton->click(); }

void PlayerSetupStartScreen::onFocusChanged(UI::cEditBox* box) { returnCharsWhenUnfocused(*box); }

// ---- list entry ------------------------------------------------------------------------------------

PlayerSetupScreen::PlayerItem::PlayerItem(UI::cControl* parent, const RBS::String& name, int index)
    : UI::cListBox::iItem(parent), m_name(name), m_index(index)
{}

void PlayerSetupScreen::PlayerItem::init()
{
    UI::cListBox::iItem::init();
    m_text = UI::createControl<UI::cText>(this);
    m_selection = UI::createControl<UI::cPicture>(this);
    const iIni& ini = readIni(kFile);
    UI::cControl::load(ini, "PANEL_PLAYER");
    UI::loadFromSection(*m_text, ini, "TEXT_PLAYER");
    UI::loadFromSection(*m_selection, ini, "PIC_SELECT_PLAYER");
    // Matches m_selected, which starts false; select and deselect change the picture and the flag
    // together.
    m_selection->hide();
    // Set after the section is loaded, or a text given there would replace the name.
    m_text->setText(m_text->asCharacters(m_name));
}

// Needs the picture made in init. Neither the store nor the other entries are touched: the caller
// clears an older selection and applySelection makes the player current.
void PlayerSetupScreen::PlayerItem::select()
{
    m_selection->show();
    m_selected = true;
}

void PlayerSetupScreen::PlayerItem::deselect()
{
    m_selection->hide();
    m_selected = false;
}

// ---- player setup screen ---------------------------------------------------------------------------

void PlayerSetupScreen::init()
{
    cGamePanel::init();
    createParts();
    createButtons();
    // Needs the parts and the fade picture, so it follows createParts and createButtons.
    load(readIni(kFile), "COMMON");
    addDelegates();
    // Follows load, because updateButtons at its end compares the count with m_maxPlayers, which
    // is still 0 before and would switch the new button off.
    rebuildList();
    for (cGamePanel* panel : {m_deletePanel, m_newPanel, m_existPanel})
        closePanel(*panel);
}

void PlayerSetupScreen::createParts()
{
    // The screen must have a parent by now. The three panels become its siblings and not its
    // children, which is why deinit has to delete them itself.
    UI::cControl* beside = getParent();
    m_title = UI::createControl<UI::cText>(this);
    m_list = UI::createControl<UI::cListBox>(this);
    m_deletePanel = UI::createControl<cGamePanel>(beside);
    m_deleteTop = UI::createControl<UI::cText>(m_deletePanel);
    m_deleteName = UI::createControl<UI::cText>(m_deletePanel);
    m_deleteBottom = UI::createControl<UI::cText>(m_deletePanel);
    m_newPanel = UI::createControl<cGamePanel>(beside);
    m_nameBox = UI::createControl<UI::cEditBox>(m_newPanel);
    m_newText = UI::createControl<UI::cText>(m_newPanel);
    m_existPanel = UI::createControl<cGamePanel>(beside);
    m_existText = UI::createControl<UI::cText>(m_existPanel);
}

// Runs after createParts, since five of the buttons are children of its panels. The buttons are
// given their sections here, so load does not name them.
void PlayerSetupScreen::createButtons()
{
    const iIni& ini = readIni(kFile);
    m_okButton = UI::iButton::create(this, ini, "BUTTON_OK");
    m_newButton = UI::iButton::create(this, ini, "BUTTON_NEW");
    m_deleteButton = UI::iButton::create(this, ini, "BUTTON_DELETE");
    m_deleteYesButton = UI::iButton::create(m_deletePanel, ini, "BUTTON_DELETE_YES");
    m_deleteNoButton = UI::iButton::create(m_deletePanel, ini, "BUTTON_DELETE_NO");
    m_newOkButton = UI::iButton::create(m_newPanel, ini, "BUTTON_NEW_OK");
    m_newCancelButton = UI::iButton::create(m_newPanel, ini, "BUTTON_NEW_CANCEL");
    m_existOkButton = UI::iButton::create(m_existPanel, ini, "BUTTON_EXIST_OK");
    m_fade = UI::createControl<UI::cPicture>(this);
}

// Meant to run once, after all buttons and the name box exist: a second run would add every
// handler again and one click would call it twice.
void PlayerSetupScreen::addDelegates()
{
    m_okButton->clicked.add(new SetupClick(this, &PlayerSetupScreen::onOkClicked));
    m_newButton->clicked.add(new SetupClick(this, &PlayerSetupScreen::onNewClicked));
    m_deleteButton->clicked.add(new SetupClick(this, &PlayerSetupScreen::onDeleteClicked));
    m_deleteYesButton->clicked.add(new SetupClick(this, &PlayerSetupScreen::onDeleteYesClicked));
    m_deleteNoButton->clicked.add(new SetupClick(this, &PlayerSetupScreen::onDeleteNoClicked));
    m_newOkButton->clicked.add(new SetupClick(this, &PlayerSetupScreen::onNewOkClicked));
    m_newCancelButton->clicked.add(new SetupClick(this, &PlayerSetupScreen::onNewCancelClicked));
    m_existOkButton->clicked.add(new SetupClick(this, &PlayerSetupScreen::onExistOkClicked));
    m_nameBox->onFocusChanged.add(new SetupBox(this, &PlayerSetupScreen::onNameFocusChanged));
    m_nameBox->onEnter.add(new SetupBox(this, &PlayerSetupScreen::onNameEnter));
    m_nameBox->onEscape.add(new SetupBox(this, &PlayerSetupScreen::onNameEscape));
}

void PlayerSetupScreen::load(const iIni& ini, const RBS::String& section)
{
    cGamePanel::load(ini, section);
    UI::loadFromSection(*m_title, ini, "TITLE");
    UI::loadFromSection(*m_list, ini, "LISTBOX");
    // With one selected entry at most, getSelectedItem speaks for the whole choice.
    m_list->setMaxSelected(1);
    m_list->setClickProcessing(true);
    m_list->setToggleSelection(false);
    UI::loadFromSection(*m_deletePanel, ini, "PANEL_DELETE");
    UI::loadFromSection(*m_deleteTop, ini, "TEXT_DELETE_TOP");
    UI::loadFromSection(*m_deleteName, ini, "TEXT_DELETE_NAME");
    // Kept before onDeleteClicked first overwrites the text. Formatting the shown text again would
    // find the last name in it and no placeholder.
    m_deleteNameTemplate = m_deleteName->getText();
    UI::loadFromSection(*m_deleteBottom, ini, "TEXT_DELETE_BOTTOM");
    UI::loadFromSection(*m_newPanel, ini, "PANEL_NEW");
    UI::loadFromSection(*m_nameBox, ini, "EDITBOX_NEW");
    UI::loadFromSection(*m_newText, ini, "TEXT_NEW");
    UI::loadFromSection(*m_existPanel, ini, "PANEL_EXIST");
    UI::loadFromSection(*m_existText, ini, "TEXT_EXIST");
    UI::loadFromSection(*m_fade, ini, "FADE");
    // Set back first, so loading an ini without the key leaves 0 and no count of players is below
    // the maximum.
    m_maxPlayers = 0;
    if (ini.hasValue(section, "max_players"))
        fromString(m_maxPlayers, ini.getValue(section, "max_players"));
    else
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("\"%1%\" gives no %2%/max_players: no player can be added.", ini.getName(), section));
}

// Goes through the addresses of the members to set each to null once its panel is deleted. A
// second call, or one before init made the panels, skips them.
void PlayerSetupScreen::deinit()
{
    // The panels live beside the screen and call it: they go with it.
    for (cGamePanel** panel : {&m_deletePanel, &m_newPanel, &m_existPanel})
        if (*panel)
        {
            UI::deleteControl(*panel);
            *panel = nullptr;
        }
    cGamePanel::deinit();
}

void PlayerSetupScreen::onShow()
{
    // Must come before applySelection, which loads progress and would replace what is not saved
    // yet.
    generalLoop().saveProgress();
    rebuildList();
    applySelection();
    // The aligned panel's onShow realigns.
    cGamePanel::onShow();
}

// Drops every entry and makes new ones, so no PlayerItem pointer may be kept across a call.
void PlayerSetupScreen::rebuildList()
{
    m_playerCount = 0;
    m_list->clearItems();
    const iPrefs& players = store();
    for (int index = 0; index < players.getUserCount(); ++index)
    {
        auto* item = UI::createControl<PlayerItem>(m_list, players.getUserName(index), index);
        // When the current user matches no index, nothing is selected here and applySelection
        // falls back on the first entry.
        if (index == players.getCurrentUser())
            item->select();
        m_list->addItem(item);
        ++m_playerCount;
    }
    updateButtons();
}

void PlayerSetupScreen::updateButtons()
{
    // With a maximum of 5, one player gives delete off and new on; five players give delete on and
    // new off.
    const bool canDelete = m_playerCount >= 2;
    const bool canAdd = m_playerCount < m_maxPlayers;
    m_deleteButton->setEnabled(canDelete);
    m_deleteButton->setActive(canDelete);
    m_newButton->setEnabled(canAdd);
    m_newButton->setActive(canAdd);
}

PlayerSetupScreen::PlayerItem* PlayerSetupScreen::getSelectedItem() const
{
    // The cast holds because this screen puts nothing but PlayerItems into the list.
    return static_cast<PlayerItem*>(m_list->getSelectedItem());
}

void PlayerSetupScreen::applySelection()
{
    PlayerItem* item = getSelectedItem();
    if (!item)
    {
        if (m_list->getItems().empty())
            return;
        item = static_cast<PlayerItem*>(m_list->getItems().front());
        item->select();
    }
    // The entry's index names the record, not its place in the list. The user is set first, since
    // loadProgress is given no player.
    store().setCurrentUser(item->getIndex());
    generalLoop().loadProgress();
}

// Goes by the entries and not by the store, so the list must be up to date. With "Anna" listed,
// "ANNA" counts as taken.
bool PlayerSetupScreen::isListed(const RBS::String& name) const
{
    for (const UI::cListBox::iItem* item : m_list->getItems())
        if (compareCaseBlind(static_cast<const PlayerItem*>(item)->getName(), name) == 0)
            return true;
    return false;
}

void PlayerSetupScreen::addPlayer()
{
    // Read before the box is emptied. The emptying happens for a refused name too, so the panel
    // opens blank the next time.
    const RBS::String name = typedName(*m_nameBox);
    m_nameBox->setText(RBS::String());
    if (isListed(name))
        generalLoop().openWindow(m_existPanel);
    else if (!name.isEmpty())
        createPlayer(name);
    // Reached in all three cases. After createPlayer it saves the new player's fresh progress
    // before applySelection loads it; after a listed or blank name it saves and reloads the player
    // selected before.
    generalLoop().saveProgress();
    applySelection();
}

void PlayerSetupScreen::createPlayer(const RBS::String& name)
{
    // Saved while the previous player is still current; after setCurrentUser the progress would go
    // to the new record.
    generalLoop().saveProgress();
    const int index = store().addUser(name);
    store().setCurrentUser(index);
    auto* item = UI::createControl<PlayerItem>(m_list, name, index);
    // The old entry must be deselected here, as select() marks only its own entry.
    m_list->clearSelection();
    m_list->addItem(item);
    item->select();
    generalLoop().resetProgress();
    // Counted by hand because the list is extended and not rebuilt; updateButtons then switches
    // the new button off at the maximum.
    ++m_playerCount;
    updateButtons();
}

void PlayerSetupScreen::deletePlayer()
{
    const PlayerItem* item = getSelectedItem();
    // Checked here too, although updateButtons switches the delete button off below two players,
    // since the method can be called directly.
    if (!item || m_playerCount < 2)
        return;
    const int index = item->getIndex();
    store().setCurrentUser(index);
    // With records 0, 1 and 2, removing 1 moves the last record to 1 while its entry still says 2.
    // No index of an old entry may be used from here until rebuildList.
    store().removeUser(index);
    store().save();
    // The records behind the deleted one moved up: the entries are made again, the first selected.
    store().setCurrentUser(0);
    rebuildList();
    applySelection();
}

void PlayerSetupScreen::onOkClicked(UI::iButton*)
{
    // Saved before the switch: with player 0 current and entry 2 selected, the progress goes to 0,
    // then 2 becomes current and is loaded.
    generalLoop().saveProgress();
    applySelection();
    disappear(true);
}

void PlayerSetupScreen::onNewClicked(UI::iButton*) { generalLoop().openWindow(m_newPanel); }

void PlayerSetupScreen::onDeleteClicked(UI::iButton*)
{
    // Without a selection the panel stays closed, so it never asks about nobody.
    const PlayerItem* item = getSelectedItem();
    if (!item)
        return;
    m_deleteName->setText(RBS::format(m_deleteNameTemplate, m_deleteName->asCharacters(item->getName())));
    generalLoop().openWindow(m_deletePanel);
}

void PlayerSetupScreen::onDeleteYesClicked(UI::iButton*)
{
    m_deletePanel->disappear(true);
    deletePlayer();
}

void PlayerSetupScreen::onDeleteNoClicked(UI::iButton*) { m_deletePanel->disappear(true); }

void PlayerSetupScreen::onNewOkClicked(UI::iButton*)
{
    // Closed first, because addPlayer may open the name-exists panel.
    m_newPanel->disappear(true);
    addPlayer();
}

void PlayerSetupScreen::onNewCancelClicked(UI::iButton*)
{
    m_newPanel->disappear(true);
    // Drops the typed name, so it does not turn up when the panel is opened again.
    m_nameBox->setText(RBS::String());
}

void PlayerSetupScreen::onExistOkClicked(UI::iButton*) { m_existPanel->disappear(true); }

void PlayerSetupScreen::onNameFocusChanged(UI::cEditBox* box) { returnCharsWhenUnfocused(*box); }

void PlayerSetupScreen::onNameEnter(UI::cEditBox*) { m_newOkButton->click(); }

// Uses the Cancel button's click, so Esc empties the box as well.
void PlayerSetupScreen::onNameEscape(UI::cEditBox*) { m_newCancelButton->click(); }

} // namespace Menu
