#pragma once

#include "game/world/iLevelLoop.h"

#include <string>
#include <vector>

namespace test {

// The level loop as its controls see it: clicks are taken while `takesClicks`; each storage blink
// goes to `blinkedSlots` as its resource counts ("0,5,0,0"); the panels opened are counted; the level
// has a guide while `guide`; each way out of the level goes to `exits` ("restart", "map", "menu");
// a tutorial panel shows while `tutorialPanelShown`; the panels it gives are the test's.
class FakeLevelLoop : public Game::iLevelLoop
{
public:
    bool canTakeClicks() const override { return takesClicks; }
    void blinkStorageSlots(const Game::ResourceList& resources) override
    {
        blinkedSlots.push_back(Game::resourcesToString(resources).toUtf8());
    }
    void openEscPanel() override { ++escPanelsOpened; }
    void openGuidePanel() override { ++guidePanelsOpened; }
    bool hasGuide() const override { return guide; }
    void restartLevel() override { exits.push_back("restart"); }
    void exitToMap() override { exits.push_back("map"); }
    void exitToMenu() override { exits.push_back("menu"); }
    bool isTutorialPanelShown() const override { return tutorialPanelShown; }
    void showRestartTutorialPanel() override { ++restartTutorialPanelsShown; }
    Game::GoalPanel* getGoalPanel() const override { return goalPanel; }
    Game::SkillPanel* getSkillPanel() const override { return skillPanel; }

    bool takesClicks = true;
    std::vector<std::string> blinkedSlots;
    int escPanelsOpened = 0;
    int guidePanelsOpened = 0;
    bool guide = false;
    std::vector<std::string> exits;
    bool tutorialPanelShown = false;
    int restartTutorialPanelsShown = 0;
    Game::GoalPanel* goalPanel = nullptr;
    Game::SkillPanel* skillPanel = nullptr;
};

} // namespace test
