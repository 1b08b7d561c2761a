/*
 * Runs the main menu from fade-in to the choice of a campaign. Setup creates the screens and
 * stages, then picks a first window from the number of users and the campaign-completed flag;
 * later windows are opened by name-specific methods that end in one shared opener. A member
 * pointer holds the current fade step, run before the children in every update, and the loop
 * counts as ready once that pointer is null. Two window-stack events bring up the main screen when
 * everything else has closed and report the end of an image view.
 */
#include "app/menu/MenuLoop.h"

#include "app/UserData.h"
#include "app/menu/ExtrasScreen.h"
#include "app/menu/GuideScreen.h"
#include "app/menu/ImageScreen.h"
#include "app/menu/LockedMap.h"
#include "app/menu/MainScreen.h"
#include "app/menu/MakingScreen.h"
#include "app/menu/MenuAccess.h"
#include "app/menu/MenuStage.h"
#include "app/menu/PlayerSetupScreen.h"
#include "app/menu/TrophyRoom.h"
#include "engine/base/Format.h"
#include "engine/base/iCursor.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iStringManager.h"
#include "engine/platform/CheatManager.h"
#include "engine/platform/ReloadConfigResources.h"
#include "engine/sound/MusicPlayer.h"
#include "engine/ui/AlignedPanel.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Fade.h"
#include "engine/ui/GamePanel.h"
#include "engine/ui/ScreenFrame.h"

namespace Menu {

namespace {

constexpr const char* kCommonFile = "config/menu/common_mainmenu.ini";
constexpr const char* kExtraLogoFile = "ce/config/menu/scene_logo.ini";
constexpr const char* kReloadCheat = "R";
// Fade speeds in value units a second.
constexpr float kFadeInSpeed = 300.0f;
constexpr float kFadeOutSpeed = 800.0f;

// Gives every screen class the same plain function signature, so its address fits a ScreenMaker
// row.
template <class T>
cGamePanel* makeScreen(UI::cControl* parent)
{
    return UI::createControl<T>(parent);
}

} // namespace

Loop::Loop(UI::cControl* parent) : UI::cControl(parent) {}

Loop::~Loop() = default;

Loop::sScreenMakers& Loop::screenMakers()
{
    // Filled once, on the first call, and returned by reference: a swapped row stays swapped and
    // affects the screens made after it.
    static sScreenMakers makers = [] {
        // Positional, so the order must match the members main, trophyRoom, playerSetup and
        // startScreen.
        sScreenMakers own = {&makeScreen<MainScreen>, &makeScreen<TrophyRoom>, &makeScreen<PlayerSetupScreen>,
                             &makeScreen<PlayerSetupStartScreen>};
        own.extras[EXTRA_EXTRAS] = &makeScreen<ExtrasScreen>;
        own.extras[EXTRA_IMAGE] = &makeScreen<ImageScreen>;
        own.setImage = &ImageScreen::fill;
        own.extras[EXTRA_GUIDE] = &makeScreen<GuideScreen>;
        own.extras[EXTRA_MAKING] = &makeScreen<MakingScreen>;
        own.extras[EXTRA_LOCKED_MAP] = &makeScreen<LockedMap>;
        return own;
    }();
    return makers;
}

LoadList Loop::getResources()
{
    LoadList group;
    for (const char* folder : {"menu", "ce/menu", "ce/map", "upsell"})
        group.addFolder(folder, true);
    return group;
}

void Loop::init()
{
    Fade::setValue(0.0f);
    // Must exist before load(), which passes BASE_PANEL to it.
    m_basePanel = UI::createControl<cAlignedPanel>(this);
    load(*iResourceManager::getInstance()->getIni(kCommonFile), "COMMON");
    iCursor::getInstance()->setMode(0);
    iCursor::getInstance()->show();
    createScreens();
    createStages();
    m_screenFrame = UI::createControl<cScreenFrame>(this);
    show();
    activate();
    m_fadeStep = &Loop::fadeInStep;
    // Has to precede openFirstWindow(), which activates this stage again when it goes straight to
    // the main screen.
    m_charactersStage->deactivate();
    openFirstWindow();
    if (cMusicPlayer* music = cMusicPlayer::getInstance())
        music->setMode(cMusicPlayer::MODE_MENU, true);
    // Subscribed after the first window is opened, so that opening does not reach these handlers.
    generalLoop().getWindowsChangedEvent().add(new MethodDelegate0<Loop, void>(this, &Loop::onWindowStackChanged));
    generalLoop().getAllWindowsClosedEvent().add(new MethodDelegate0<Loop, void>(this, &Loop::onAllWindowsClosed));
    cCheatManager::getInstance()->registerCheat(kReloadCheat,
                                                new MethodDelegate0<Loop, void>(this, &Loop::onReloadCheat));
}

void Loop::load(const iIni& ini, const RBS::String& section)
{
    UI::cControl::load(ini, section);
    m_basePanel->load(ini, "BASE_PANEL");
}

cGamePanel* Loop::createScreen(ScreenMaker maker) { return maker ? maker(this) : nullptr; }

void Loop::createScreens()
{
    const sScreenMakers& makers = screenMakers();
    m_mainScreen = createScreen(makers.main);
    m_trophyRoom = createScreen(makers.trophyRoom);
    m_playerSetup = createScreen(makers.playerSetup);
    // This one file decides for all the extra screens. Without it their pointers stay null, and
    // the open methods log a warning instead.
    if (!fileExists(ExtrasScreen::kFile))
        return;
    for (size_t screen = 0; screen < EXTRA_COUNT; ++screen)
        m_extraScreens[screen] = createScreen(makers.extras[screen]);
}

void Loop::createStages()
{
    const auto createStage = [this](const char* file) {
        auto* stage = UI::createControl<MenuStage>(this);
        stage->loadFile(file);
        return stage;
    };
    m_backgroundStage = createStage("config/menu/scene_background.ini");
    m_logoStage = createStage("config/menu/scene_logo.ini");
    m_charactersStage = createStage("config/menu/scene_characters.ini");
    if (fileExists(kExtraLogoFile))
        m_extraLogoStage = createStage(kExtraLogoFile);
}

void Loop::openFirstWindow()
{
    if (iPrefs::getInstance()->getUserCount() != 0)
    {
        // The characters stay inactive behind the trophy room; onAllWindowsClosed() takes that as
        // the sign that the main screen is still to come.
        if (UserData::getInstance()->isCampaignCompleted())
            openTrophyRoom();
        else
        {
            startCharacters();
            openScreen(m_mainScreen, "main");
        }
        return;
    }
    // Made on this path alone, when there are no users yet.
    m_startScreen = createScreen(screenMakers().startScreen);
    const RBS::String notice = takeStoreNotice();
    // With a notice, the start screen is passed as the message's callback rather than opened
    // beside it.
    if (notice.isEmpty())
        openStartScreen();
    else
        generalLoop().showMessage(notice, new MethodDelegate0<Loop, void>(this, &Loop::openStartScreen));
}

RBS::String Loop::takeStoreNotice()
{
    iStringManager& strings = *iStringManager::getInstance();
    // Asked first, so a store that was set aside takes precedence over the corruption message and
    // one notice at most is shown.
    const RBS::String setAside = iPlatform::getInstance()->takeSetAsideStore();
    if (!setAside.isEmpty())
    {
        writeLogLine("game", eLogLevel::Notice,
                     RBS::format("The players' store was set aside in \"%1%\"; the player is told.", setAside));
        return RBS::format(strings.getString("profile_set_aside_message"), setAside);
    }
    if (iPrefs::getInstance()->isCorrupted())
        return strings.getString("profile_corrupted_message");
    return RBS::String();
}

void Loop::update()
{
    if (m_fadeStep)
        (this->*m_fadeStep)();
    UI::cControl::update();
}

bool Loop::isReady() const { return m_fadeStep == nullptr; }

// Works in both directions: the target picks the comparison, and the value is clamped on arrival.
// With a change of 6, a fade-in at 252 computes 258, sets 255 and returns false; the next call
// finds the flag set, clears the step and returns true. The change must carry the sign that leads
// to the target.
bool Loop::stepFade(float target, float change)
{
    // Repeated on every step, so the loop does not stay enabled if something enables it in
    // mid-fade.
    disable();
    const float value = Fade::getValue() + change;
    const bool beforeTarget = target > 0.0f ? value < target : value > target;
    if (beforeTarget)
    {
        Fade::setValue(value);
        return false;
    }
    Fade::setValue(target);
    if (!m_fadeEndReached)
    {
        m_fadeEndReached = true;
        return false;
    }
    m_fadeStep = nullptr;
    m_fadeEndReached = false;
    return true;
}

void Loop::fadeInStep()
{
    if (stepFade(255.0f, kFadeInSpeed * getAppDelta()))
        enable();
}

// The result is ignored on purpose of state: unlike after the fade-in, the loop stays disabled
// once the scene is dark.
void Loop::fadeOutStep() { stepFade(0.0f, -kFadeOutSpeed * getAppDelta()); }

void Loop::play(int campaign)
{
    UserData::getInstance()->setCampaign(eCampaign(campaign));
    setResult(0);
    m_fadeStep = &Loop::fadeOutStep;
    // A fade-in interrupted just after reaching 255 leaves this set; the fade-out would then end
    // without holding its target for a frame.
    m_fadeEndReached = false;
    // Set at once, while isReady() stays false until the fade-out is over.
    setFinished(true);
}

void Loop::openScreen(cGamePanel* screen, const char* name)
{
    if (screen)
        generalLoop().openWindow(screen);
    else
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("The menu has no %1% screen; nothing is opened.", RBS::String(name)));
}

void Loop::openTrophyRoom() { openScreen(m_trophyRoom, "trophy room"); }

void Loop::openPlayerSetup() { openScreen(m_playerSetup, "player setup"); }

void Loop::openStartScreen() { openScreen(m_startScreen, "start"); }

void Loop::openExtras() { openScreen(m_extraScreens[EXTRA_EXTRAS], "extras"); }

void Loop::openGuide() { openScreen(m_extraScreens[EXTRA_GUIDE], "guide"); }

void Loop::openMaking() { openScreen(m_extraScreens[EXTRA_MAKING], "making-of"); }

void Loop::openLockedMap() { openScreen(m_extraScreens[EXTRA_LOCKED_MAP], "locked map"); }

void Loop::showImage(const RBS::String& title, const RBS::String& picture)
{
    cGamePanel* screen = m_extraScreens[EXTRA_IMAGE];
    const ImageSetter setImage = screenMakers().setImage;
    if (!screen || !setImage)
    {
        // Passing null reuses the shared warning, whether the screen or its setter is absent.
        openScreen(nullptr, "image");
        return;
    }
    setImage(screen, title, picture);
    generalLoop().openWindow(screen);
    imageShown.fire();
    // Set after openWindow(), because opening changes the window stack too; set earlier, that
    // change could be taken for the image closing.
    m_imageOpen = true;
}

void Loop::startCharacters() { m_charactersStage->activate(); }

void Loop::onAllWindowsClosed()
{
    // Once the characters are active this does nothing, so the main screen is brought up here just
    // once, after the trophy room or the start screen.
    if (!m_mainScreen || m_mainScreen->isVisibleInTree() || !m_charactersStage || m_charactersStage->isActiveInTree())
        return;
    startCharacters();
    generalLoop().openWindow(m_mainScreen);
    // Cleared so that the next menu starts at the main screen instead of the trophy room.
    UserData::getInstance()->setCampaignCompleted(false);
}

void Loop::onWindowStackChanged()
{
    if (!m_imageOpen)
        return;
    // Cleared before firing, so a listener that changes the window stack does not cause a second
    // imageClosed.
    m_imageOpen = false;
    imageClosed.fire();
}

void Loop::onReloadCheat()
{
    // Typed during the fade-in too: no step is left to enable the loop again or keep it unready.
    m_fadeStep = nullptr;
    m_fadeEndReached = false;
    reloadConfigResources();
    // With the fade step already null, the loop is both finished and ready as soon as this handler
    // ends.
    setResult(2);
    setFinished(true);
    disable();
}

void Loop::deinit()
{
    cCheatManager::getInstance()->unregisterCheat(kReloadCheat,
                                                  new MethodDelegate0<Loop, void>(this, &Loop::onReloadCheat));
    // Both events are let go before closeAllWindows(); otherwise closing the windows could open
    // the main screen again or fire imageClosed during teardown.
    generalLoop().getWindowsChangedEvent().remove(new MethodDelegate0<Loop, void>(this, &Loop::onWindowStackChanged));
    generalLoop().getAllWindowsClosedEvent().remove(new MethodDelegate0<Loop, void>(this, &Loop::onAllWindowsClosed));
    generalLoop().closeAllWindows();
    iCursor::getInstance()->hide();
    generalLoop().saveProgress();
    // After play() the value has been driven to 0, so it is put back to full for whatever is shown
    // next.
    Fade::setValue(255.0f);
    UI::cControl::deinit();
}

} // namespace Menu
