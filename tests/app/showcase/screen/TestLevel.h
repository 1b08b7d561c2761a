#pragma once

#include "engine/ui/Control.h"
#include "game/world/iLevelLoop.h"
#include "tools/level_check/GoalsLevel.h"

#include <memory>
#include <vector>

class cGamePanel;
namespace Game {
class ClickTextPanel;
class ContinuePanel;
class EscPanel;
class EventManager;
class FailPanel;
class GuidePanel;
class StartPanel;
class Storage;
} // namespace Game
namespace UI {
class cText;
class iButton;
} // namespace UI

// The level's stand-in on the test screen until the level loop exists. It loads the current level's
// group (the level's folder, its start picture, the interface pictures), makes the event bus, a
// stock when the game has none and the level's goals, and answers the level (score 1000; the medal
// set by takeNextMedal) and the level loop: restart, map and menu are told in a text on the screen
// and in the log. It makes the level panels (start, pause, fail, the guide when its file exists,
// the frame, the click-to-start text and the level complete panel) and a row of buttons on the screen
// ("config/test_level.ini") that opens them as windows over it. Once the start panel has closed,
// the click-to-start text pulses until the next click.
class cTestLevel : public UI::cControl, public GoalsLevel, public Game::iLevelLoop
{
public:
    // The stand-in under the screen's parent, so that the screen's loss of input while covered does
    // not reach its panels, and its row on the screen.
    static cTestLevel* create(UI::cControl* screen);
    // Lets go of the goals before the bus, and of the group's files.
    ~cTestLevel() override;

    void init() override;
    void deinit() override;
    void update() override;

    uint32_t getScore() const override { return kScore; }
    eMedal getMedal() const override { return m_medal; }
    // The next medal of gold, silver, bronze, none, and round again.
    void takeNextMedal();

    bool canTakeClicks() const override { return true; }
    void blinkStorageSlots(const Game::ResourceList&) override {}
    void openEscPanel() override;
    void openGuidePanel() override;
    bool hasGuide() const override;
    void restartLevel() override;
    void exitToMap() override;
    void exitToMenu() override;
    bool isTutorialPanelShown() const override { return false; }
    void showRestartTutorialPanel() override {}
    Game::GoalPanel* getGoalPanel() const override { return nullptr; }
    Game::SkillPanel* getSkillPanel() const override { return nullptr; }

    // A button of that section of "config/test_level.ini" on the screen's row.
    UI::iButton* addRowButton(const char* section);
    // Opens the panel as the top window when it is hidden and ready.
    static void openPanel(cGamePanel* panel);

    static constexpr uint32_t kScore = 1000;

private:
    cTestLevel(UI::cControl* parent, UI::cControl* screen);

    void loadGroup();
    void makePanels();
    void bindRow();
    void onStart(UI::iButton* button);
    void onPause(UI::iButton* button);
    void onFail(UI::iButton* button);
    void onGuide(UI::iButton* button);
    // The next medal, and the level complete panel with it.
    void onComplete(UI::iButton* button);
    void onClick();
    // The exit in the text and the log.
    void tellExit(const char* key);

    UI::cControl* m_screen;
    std::vector<RBS::String> m_files;
    std::unique_ptr<Game::EventManager> m_bus;
    std::unique_ptr<Game::Storage> m_store;
    Game::StartPanel* m_start = nullptr;
    Game::EscPanel* m_esc = nullptr;
    Game::FailPanel* m_fail = nullptr;
    Game::GuidePanel* m_guide = nullptr;
    Game::ContinuePanel* m_continue = nullptr;
    Game::ClickTextPanel* m_clickText = nullptr;
    UI::cText* m_exitText = nullptr;
    eMedal m_medal = MEDAL_NONE;
    // The start panel has been opened and the click-to-start text not yet shown.
    bool m_startOpen = false;
    bool m_waitingForClick = false;
};
