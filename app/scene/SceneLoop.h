#pragma once

#include "app/LoadList.h"
#include "engine/base/Singleton.h"
#include "engine/ui/Control.h"
#include "engine/ui/Loop.h"

#include <vector>

class cGamePanel;
class cScreenFrame;

namespace UI {
class cPicture;
class iButton;
} // namespace UI

namespace Scene {

class Stage;

// The cut-scene stage: the cut-scene under the current player's "#cutscene" (section "CUTSCENE_" +
// number of cutscenes/cutscenes.ini, its stage files "stage_1", ...) played stage by stage in the
// screen's frame, with a next and a skip button and Enter for next. A stage starts when the one
// before starts ending; finished after the last one starts ending or after a skip. Result 1 with
// "-test-scene" or after the reload cheat (play again), else 0. Stands still while the window is
// inactive.
class Loop : public UI::cControl, public iLoop, public Singleton<Loop>
{
public:
    explicit Loop(UI::cControl* parent) : UI::cControl(parent) {}

    // Black screen, the frame, the buttons, the stages, the cut-scene music and the reload cheat.
    void init() override;
    // The cheat let go, the cursor hidden, the scene fully visible.
    void deinit() override;
    // The loop's keys of the cut-scene's section, the frame's sections, then the stages ("#cutscene_stage"
    // plays only that one), the first one started.
    void load(const iIni& ini, const RBS::String& section) override;
    // Ends the current stage by time and moves on from an ending one, then the children.
    void update() override;
    void onEnable() override;
    void onDisable() override;
    // Not while a fade runs: a stage's fade-out would go on over the next stage and leave it black.
    bool isReady() const override;

    // The folder "cutscenes" alone, "cutscenes/common" and the cut-scene's own folder.
    static LoadList getResources();

    // Starts the stage and shows the buttons it asks for.
    void startStage(unsigned index);
    void onNextClicked(UI::iButton* button);
    void onSkipClicked(UI::iButton* button);
    // Clicks the next button, hidden or not, unless Alt is held.
    void onEnterKey();
    // Reloads the ini and curve files of the stage's group and the configuration; plays again.
    void onReloadCheat();

    const std::vector<Stage*>& getStages() const { return m_stages; }
    unsigned getCurrentIndex() const { return m_current; }
    UI::iButton* getNextButton() const { return m_nextButton; }
    UI::iButton* getSkipButton() const { return m_skipButton; }

private:
    void createFrame(const iIni& ini);
    // The stage "stage_" + "#cutscene_stage" of the section; a number it lacks throws, naming the key.
    void addChosenStage(const iIni& ini, const RBS::String& section);
    // The stages "stage_1", "stage_2", ... up to the first missing number.
    void addAllStages(const iIni& ini, const RBS::String& section);
    // The stage file that the key of the section names; a file that cannot be used throws, naming
    // the list, the section, the key and the file with the cause.
    void addStage(const iIni& ini, const RBS::String& section, const RBS::String& key);
    bool hasCurrentStage() const { return m_current < m_stages.size(); }

    std::vector<Stage*> m_stages;
    unsigned m_current = 0;
    cGamePanel* m_topPanel = nullptr;
    cGamePanel* m_bottomPanel = nullptr;
    cGamePanel* m_centerPanel = nullptr;
    UI::cPicture* m_leftRoll = nullptr;
    UI::cPicture* m_rightRoll = nullptr;
    UI::iButton* m_nextButton = nullptr;
    UI::iButton* m_skipButton = nullptr;
    cScreenFrame* m_screenFrame = nullptr;
};

} // namespace Scene
