#pragma once

#include "app/LoadList.h"
#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/ui/Control.h"
#include "engine/ui/Loop.h"

#include <array>

class cAlignedPanel;
class cGamePanel;
class cScreenFrame;

namespace Menu {

class MenuStage;

// The main menu: owns every menu screen and the animated background, opens the first window (the
// start screen on a first run, the trophy room after a finished campaign, else the main screen),
// fades the scene in and, after play, out, and ends with result 0 (a campaign was chosen) or 2 (the
// reload cheat: show the menu again). The screens call it to open one another.
class Loop : public UI::cControl, public iLoop, public Singleton<Loop>
{
public:
    using Event = DelegateList<iDelegate0<void>>;

    // The screens that exist only with the extra content, in the order they are made.
    enum eExtraScreen
    {
        EXTRA_EXTRAS = 0,
        EXTRA_GUIDE = 1,
        EXTRA_MAKING = 2,
        EXTRA_IMAGE = 3,
        EXTRA_LOCKED_MAP = 4,
        EXTRA_COUNT = 5,
    };
    // Makes one screen under the loop.
    using ScreenMaker = cGamePanel* (*)(UI::cControl* parent);
    // Sets the image screen's title and picture.
    using ImageSetter = void (*)(cGamePanel* imageScreen, const RBS::String& title, const RBS::String& picture);
    // How the loop makes its screens. The menu's own four are filled in; the extra screens and the
    // image setter by the code that builds them (an empty row makes nothing). Tests may swap rows
    // and put the table back.
    struct sScreenMakers
    {
        ScreenMaker main = nullptr;
        ScreenMaker trophyRoom = nullptr;
        ScreenMaker playerSetup = nullptr;
        ScreenMaker startScreen = nullptr;
        std::array<ScreenMaker, EXTRA_COUNT> extras{};
        ImageSetter setImage = nullptr;
    };
    static sScreenMakers& screenMakers();

    explicit Loop(UI::cControl* parent);
    ~Loop() override;

    // Fade, panels, screens, stages, the first window, the menu music, the window events and the
    // reload cheat.
    void init() override;
    // The cheat and the window events let go, every window closed, the cursor hidden, the progress
    // saved, the scene clear.
    void deinit() override;
    // The loop's own keys of the section, then the base panel from "BASE_PANEL" of the same file.
    void load(const iIni& ini, const RBS::String& section) override;
    // The running fade step, then the children.
    void update() override;
    // No fade step pending.
    bool isReady() const override;

    // The folders "menu", "ce/menu", "ce/map" and "upsell", recursive.
    static LoadList getResources();

    // Chooses the campaign (0 normal, 1 extra), result 0, fades out and finishes.
    void play(int campaign);
    // Each opens its screen as a window; a screen that does not exist is a warning, nothing opens.
    void openTrophyRoom();
    void openPlayerSetup();
    void openStartScreen();
    void openExtras();
    void openGuide();
    void openMaking();
    void openLockedMap();
    // The image screen with the title and picture, opened; fires the image-shown event.
    void showImage(const RBS::String& title, const RBS::String& picture);
    // Activates the characters stage.
    void startCharacters();

    // The image screen opened through showImage; the next window-stack change after it.
    Event imageShown;
    Event imageClosed;

    // The screens; null until made (the start screen only on a first run).
    cGamePanel* getMainScreen() const { return m_mainScreen; }
    cGamePanel* getTrophyRoom() const { return m_trophyRoom; }
    cGamePanel* getPlayerSetup() const { return m_playerSetup; }
    cGamePanel* getStartScreen() const { return m_startScreen; }
    cGamePanel* getExtraScreen(eExtraScreen screen) const { return m_extraScreens[screen]; }
    cAlignedPanel* getBasePanel() const { return m_basePanel; }
    MenuStage* getBackgroundStage() const { return m_backgroundStage; }
    MenuStage* getLogoStage() const { return m_logoStage; }
    MenuStage* getExtraLogoStage() const { return m_extraLogoStage; }
    MenuStage* getCharactersStage() const { return m_charactersStage; }
    cScreenFrame* getScreenFrame() const { return m_screenFrame; }

private:
    // The main screen, the trophy room, the player setup, then the extra screens when their file
    // exists.
    void createScreens();
    // The screen of the maker, or none without one.
    cGamePanel* createScreen(ScreenMaker maker);
    void createStages();
    void openFirstWindow();
    // What the first window waits behind for a new list of players: the store set aside by the
    // user-data check (said once), else a store that could not be read; empty for none.
    RBS::String takeStoreNotice();
    // Opens the screen, or warns naming it when it does not exist.
    void openScreen(cGamePanel* screen, const char* name);
    // One step of the fade by the change towards the target (255 or 0), the loop disabled; true
    // when the target has held for a frame, the fade then over.
    bool stepFade(float target, float change);
    void fadeInStep();
    void fadeOutStep();
    void onAllWindowsClosed();
    void onWindowStackChanged();
    void onReloadCheat();
    void onCorruptionMessageClosed();

    cGamePanel* m_mainScreen = nullptr;
    cGamePanel* m_trophyRoom = nullptr;
    cGamePanel* m_playerSetup = nullptr;
    cGamePanel* m_startScreen = nullptr;
    std::array<cGamePanel*, EXTRA_COUNT> m_extraScreens{};
    cAlignedPanel* m_basePanel = nullptr;
    MenuStage* m_backgroundStage = nullptr;
    MenuStage* m_logoStage = nullptr;
    MenuStage* m_extraLogoStage = nullptr;
    MenuStage* m_charactersStage = nullptr;
    cScreenFrame* m_screenFrame = nullptr;
    bool m_imageOpen = false;
    void (Loop::*m_fadeStep)() = nullptr;
    bool m_fadeEndReached = false;
};

} // namespace Menu
