/*
 * Builds the main menu from side panels and buttons, adds the store and extras buttons when their
 * files exist, and passes clicks on to the menu loop or the general loop. Panels come first, then
 * the buttons on them, then load, which reads keys into both. The side panels have two sets of
 * positions, chosen by the window's shape on each appear and after a graphics device restore. The
 * player name is checked on every update, so a change of player needs no event.
 */
#include "app/menu/MainScreen.h"

#include "app/WebAddressWarning.h"
#include "app/menu/ExtrasScreen.h"
#include "app/menu/MenuAccess.h"
#include "app/menu/MenuLoop.h"
#include "app/menu/StoreAddress.h"
#include "engine/base/Delegate.h"
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/QuitConfirm.h"
#include "engine/ui/Text.h"

namespace Menu {

namespace {

using ClickDelegate = MethodDelegate1<MainScreen, void, UI::iButton*>;
using ScreenDelegate = MethodDelegate0<MainScreen, void>;

void warn(const RBS::String& text) { writeLogLine("game", eLogLevel::Warning, text); }

cGamePanel* createSidePanel(UI::cControl* parent)
{
    auto* panel = UI::createControl<cGamePanel>(parent);
    panel->setInheritTransform(false);
    return panel;
}

} // namespace

void MainScreen::init()
{
    cGamePanel::init();
    const iIni& ini = readIni(kFile);
    createPanels();
    createButtons();
    // Must follow createPanels and createButtons: load writes into the panels and the name text
    // without checking them for null.
    load(ini, "COMMON");
    m_playButton->clicked.add(new ClickDelegate(this, &MainScreen::onPlayClicked));
    m_optionsButton->clicked.add(new ClickDelegate(this, &MainScreen::onOptionsClicked));
    m_trophyRoomButton->clicked.add(new ClickDelegate(this, &MainScreen::onTrophyRoomClicked));
    m_exitButton->clicked.add(new ClickDelegate(this, &MainScreen::onExitClicked));
    m_playerButton->clicked.add(new ClickDelegate(this, &MainScreen::onPlayerClicked));
    if (iGraphics* graphics = iGraphics::getInstance())
    {
        graphics->onDeviceRestored.add(new ScreenDelegate(this, &MainScreen::applyAspectPositions));
        // Remembers that the delegate was added, so deinit removes it only in that case; without
        // graphics there is nothing to undo.
        m_restoreSubscribed = true;
    }
    if (fileExists(kUpsellFile))
        setUpStore();
    setUpExtras();
}

void MainScreen::createPanels()
{
    m_rightPanel = createSidePanel(this);
    // This panel sits inside the right one: the right panel carries the aspect position, while
    // appear and disappear drive only this inner panel.
    m_buttonsPanel = UI::createControl<cGamePanel>(m_rightPanel);
    m_leftPanel = createSidePanel(this);
    m_bottomPanel = createSidePanel(this);
}

void MainScreen::createButtons()
{
    const iIni& ini = readIni(kFile);
    m_playButton = UI::iButton::create(m_buttonsPanel, ini, "BUTTON_PLAY");
    m_optionsButton = UI::iButton::create(m_buttonsPanel, ini, "BUTTON_OPTIONS");
    m_trophyRoomButton = UI::iButton::create(m_buttonsPanel, ini, "BUTTON_TROPHY_ROOM");
    m_exitButton = UI::iButton::create(m_buttonsPanel, ini, "BUTTON_EXIT");
    m_playerButton = UI::iButton::create(m_bottomPanel, ini, "BUTTON_PLAYER");
    m_playerName = UI::createControl<UI::cText>(m_bottomPanel);
}

void MainScreen::load(const iIni& ini, const RBS::String& section)
{
    cGamePanel::load(ini, section);
    UI::loadFromSection(*m_rightPanel, ini, "PANEL_RIGHT");
    UI::loadFromSection(*m_leftPanel, ini, "PANEL_LEFT");
    UI::loadFromSection(*m_bottomPanel, ini, "PANEL_BOTTOM");
    UI::loadFromSection(*m_buttonsPanel, ini, "PANEL_BUTTONS");
    UI::loadFromSection(*m_playerName, ini, "TEXT_PLAYER_NAME");
    // The loaded text is the pattern the name is put into. It has to be saved before
    // showPlayerName overwrites it, and clearing m_nameShown makes the next update format the name
    // again even if it is unchanged.
    m_nameTemplate = m_playerName->getText();
    m_nameShown = false;
    fromString(m_rightPosition, ini.getValue("PANEL_RIGHT", "position"));
    fromString(m_rightWidePosition, ini.getValue("PANEL_RIGHT", "position_widescreen"));
    fromString(m_leftPosition, ini.getValue("PANEL_LEFT", "position"));
    fromString(m_leftWidePosition, ini.getValue("PANEL_LEFT", "position_widescreen"));
}

void MainScreen::setUpStore()
{
    const iIni& upsell = readIni(kUpsellFile);
    // The button is optional: without its file the address and the confirm window are still set
    // up.
    if (fileExists(kUpsellButtonFile))
    {
        m_storeButton = UI::iButton::create(m_leftPanel, readIni(kUpsellButtonFile), "BUTTON");
        m_storeButton->clicked.add(new ClickDelegate(this, &MainScreen::onStoreClicked));
    }
    chooseStoreAddress(upsell);
    // The window's parent is the root control, not this screen, so deinit has to delete it.
    m_linkConfirm = UI::createControl<cOpenUrlConfirm>(UI::getRootControl());
    m_linkConfirm->onOk.add(new ScreenDelegate(this, &MainScreen::onLinkAccepted));
    m_linkConfirm->onCancel.add(new ScreenDelegate(this, &MainScreen::onLinkDeclined));
    fromString(m_confirmBeforeOpening, upsell.getValue("URL", "confirm_url_opening"));
}

void MainScreen::chooseStoreAddress(const iIni& upsell)
{
    // A shortcut file takes precedence over the ini's url. One that gives no address is reported
    // and the url is tried instead; if that fails too, m_storeAddress stays empty and
    // openStorePage does nothing.
    m_shortcutName = findShortcutFile();
    if (!m_shortcutName.isEmpty())
    {
        m_storeAddress = readShortcutFile(m_shortcutName);
        if (!m_storeAddress.isEmpty())
            return;
        warn(RBS::format("The shortcut \"%1%\" gives no web address; the url of \"%2%\" is used.", m_shortcutName,
                         kUpsellFile));
    }
    const RBS::String& url = upsell.getValue("URL", "url");
    if (isWebAddress(url))
        m_storeAddress = url;
    else if (url.isEmpty())
        warn(RBS::format("\"%1%\" gives no url in section URL; the store page does not open.", kUpsellFile));
    else
        warn(RBS::format("\"%1%\" URL/url %2%; the store page does not open.", kUpsellFile, notAWebAddress(url)));
}

void MainScreen::setUpExtras()
{
    // Both files are required, so the button is not offered when the screen it opens has no ini.
    if (!fileExists(kExtrasButtonFile) || !fileExists(ExtrasScreen::kFile))
        return;
    const iIni& ini = readIni(kExtrasButtonFile);
    m_extrasButton = UI::iButton::create(m_leftPanel, ini, "BUTTON");
    m_extrasButton->clicked.add(new ClickDelegate(this, &MainScreen::onExtrasClicked));
    m_extrasPicture = UI::createControl<UI::cPicture>(m_extrasButton);
    UI::loadFromSection(*m_extrasPicture, ini, "PICTURE");
}

void MainScreen::deinit()
{
    if (m_linkConfirm)
    {
        UI::deleteControl(m_linkConfirm);
        m_linkConfirm = nullptr;
    }
    if (m_restoreSubscribed)
    {
        // Graphics is asked for again, as it may no longer exist by now; the delegate equals the
        // one added in init.
        if (iGraphics* graphics = iGraphics::getInstance())
            graphics->onDeviceRestored.remove(new ScreenDelegate(this, &MainScreen::applyAspectPositions));
        m_restoreSubscribed = false;
    }
    cGamePanel::deinit();
}

void MainScreen::update()
{
    cGamePanel::update();
    showPlayerName();
    // The extras picture's animation is moved on by hand with the frame's time; without the extras
    // button there is no picture.
    if (m_extrasPicture)
        m_extrasPicture->advanceAnimation(getAppDelta());
}

void MainScreen::showPlayerName()
{
    const iPrefs& store = *iPrefs::getInstance();
    // The count is checked before the name is asked for, since without users there is no current
    // one.
    if (store.getUserCount() == 0)
    {
        m_playerName->hide();
        return;
    }
    const RBS::String name = store.getUserName(iPrefs::kCurrentUser);
    // The text is formatted only when the name changes, not on every frame. m_nameShown is needed
    // besides the comparison: an empty first name would equal the empty m_shownName, and the raw
    // pattern would stay on screen.
    if (!m_nameShown || name != m_shownName)
    {
        m_shownName = name;
        m_nameShown = true;
        m_playerName->setText(RBS::format(m_nameTemplate, m_playerName->asCharacters(name)));
    }
    // Needed even when the name is unchanged, as the text may have been hidden while there were no
    // users.
    m_playerName->show();
}

void MainScreen::appear(bool withSound)
{
    cGamePanel::appear(withSound);
    // The window may have changed shape since the last time, so the side panels are placed before
    // their contents appear.
    applyAspectPositions();
    m_buttonsPanel->appear(withSound);
    m_leftPanel->appear(withSound);
    m_bottomPanel->appear(withSound);
}

void MainScreen::disappear(bool withSound)
{
    cGamePanel::disappear(withSound);
    m_buttonsPanel->disappear(withSound);
    m_leftPanel->disappear(withSound);
    m_bottomPanel->disappear(withSound);
}

// At 1920 by 1080, 4320 < 5760 holds and the wide positions are used; at 1024 by 768 both sides
// are 3072, so exactly 4:3 keeps the normal ones, as does a missing graphics object. The base
// positions are set first, then realign works from them.
void MainScreen::applyAspectPositions()
{
    const iGraphics* graphics = iGraphics::getInstance();
    // Wider than 4:3: height / 3 < width / 4.
    const bool wide = graphics && graphics->getHeight() * 4 < graphics->getWidth() * 3;
    m_rightPanel->setBasePosition(wide ? m_rightWidePosition : m_rightPosition);
    m_leftPanel->setBasePosition(wide ? m_leftWidePosition : m_leftPosition);
    m_rightPanel->realign();
    m_leftPanel->realign();
}

void MainScreen::onStoreClicked(UI::iButton*)
{
    // With confirmation on, the click only opens the window; the page opens later from
    // onLinkAccepted.
    if (m_confirmBeforeOpening && m_linkConfirm)
        iGeneralLoop::getInstance()->openWindow(m_linkConfirm);
    else
        openStorePage();
}

void MainScreen::openStorePage()
{
    if (!m_storeAddress.isEmpty())
        iPlatform::getInstance()->openUrl(m_storeAddress);
}

void MainScreen::onLinkAccepted()
{
    // The window is closed before the address is opened, so it is no longer waiting when the
    // player comes back.
    iGeneralLoop::getInstance()->closeWindow(m_linkConfirm);
    openStorePage();
}

void MainScreen::onLinkDeclined() { iGeneralLoop::getInstance()->closeWindow(m_linkConfirm); }

// This and the handlers below hold no state: play, trophy room, player setup and extras go to the
// menu's Loop, options and quitting to iGeneralLoop.
void MainScreen::onPlayClicked(UI::iButton*) { Loop::getInstance()->play(0); }

void MainScreen::onOptionsClicked(UI::iButton*) { iGeneralLoop::getInstance()->openOptions(); }

void MainScreen::onTrophyRoomClicked(UI::iButton*) { Loop::getInstance()->openTrophyRoom(); }

void MainScreen::onExitClicked(UI::iButton*) { iGeneralLoop::getInstance()->openQuitConfirm(); }

void MainScreen::onPlayerClicked(UI::iButton*) { Loop::getInstance()->openPlayerSetup(); }

void MainScreen::onExtrasClicked(UI::iButton*) { Loop::getInstance()->openExtras(); }

} // namespace Menu
