/*
 * Plays one cut-scene as a chain of stages inside a frame of panels, rolls and two buttons.
 * Setting up builds the frame, reads its layout, creates the stages from their files and starts
 * the first one. From then on the update watches the current stage: it ends it when its time is up
 * and starts the next as soon as the current one begins ending. The button handlers and the update
 * share the current index, and an index past the last stage means that nothing is left to play.
 */
#include "app/scene/SceneLoop.h"

#include "app/CommandLineModes.h"
#include "app/StageResources.h"
#include "app/scene/SceneStage.h"
#include "engine/base/Delegate.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iAmbientPlayer.h"
#include "engine/base/iCursor.h"
#include "engine/base/iIni.h"
#include "engine/base/iInput.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
#include "engine/platform/CheatManager.h"
#include "engine/platform/ReloadConfigResources.h"
#include "engine/sound/MusicPlayer.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Fade.h"
#include "engine/ui/GamePanel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScreenFrame.h"

#include <list>

namespace Scene {

namespace {

constexpr const char* kListFile = "cutscenes/cutscenes.ini";
constexpr const char* kReloadCheat = "R";

void logStep(const char* text) { writeLogLine("game", eLogLevel::Notice, text); }

// Switches the three states together, so a button that a stage does not want is inactive as well
// as hidden. onNextClicked reads the active state to choose how the stage ends.
void showIf(UI::cControl& control, bool on)
{
    if (on)
    {
        control.show();
        control.enable();
        control.activate();
    }
    else
    {
        control.hide();
        control.disable();
        control.deactivate();
    }
}

bool isReloadable(const RBS::String& file) { return file.endsWith(".ini") || file.endsWith(".curve"); }

} // namespace

LoadList Loop::getResources() { return getSceneResources(); }

void Loop::init()
{
    logStep("Scene loop start creation.");
    Fade::setValue(0.0f);
    iCursor::getInstance()->setMode(0);
    iCursor::getInstance()->show();
    setResult(iPlatform::getInstance()->hasCommandLineOption("-test-scene") ? 1 : 0);
    const RBS::String section = RBS::format("CUTSCENE_%1%", storedCutscene());
    const iIni& ini = *iResourceManager::getInstance()->getIni(kListFile);
    // The frame has to exist before load, which lays out its controls and, by starting the first
    // stage, shows or hides the two buttons.
    createFrame(ini);
    load(ini, section);
    if (cMusicPlayer* music = cMusicPlayer::getInstance())
        music->setMode(cMusicPlayer::MODE_CUTSCENE, true);
    if (iAmbientPlayer* ambient = iAmbientPlayer::getInstance())
        ambient->stop();
    Fade::fadeIn(0.0f);
    show();
    enable();
    activate();
    logStep("Scene loop created.");
    cCheatManager::getInstance()->registerCheat(kReloadCheat,
                                                new MethodDelegate0<Loop, void>(this, &Loop::onReloadCheat));
}

void Loop::createFrame(const iIni& ini)
{
    m_bottomPanel = UI::createControl<cGamePanel>(this);
    m_topPanel = UI::createControl<cGamePanel>(this);
    m_centerPanel = UI::createControl<cGamePanel>(this);
    m_leftRoll = UI::createControl<UI::cPicture>(this);
    m_rightRoll = UI::createControl<UI::cPicture>(this);
    m_screenFrame = UI::createControl<cScreenFrame>(this);
    m_nextButton = UI::iButton::create(m_bottomPanel, ini, "BUTTON_NEXT");
    m_nextButton->clicked.add(new MethodDelegate1<Loop, void, UI::iButton*>(this, &Loop::onNextClicked));
    m_skipButton = UI::iButton::create(m_topPanel, ini, "BUTTON_SKIP");
    m_skipButton->clicked.add(new MethodDelegate1<Loop, void, UI::iButton*>(this, &Loop::onSkipClicked));
}

void Loop::load(const iIni& ini, const RBS::String& section)
{
    UI::cControl::load(ini, section);
    m_bottomPanel->load(ini, "PANEL_BOTTOM");
    m_topPanel->load(ini, "PANEL_TOP");
    m_centerPanel->load(ini, "PANEL_CENTER");
    m_leftRoll->load(ini, "ROLL_LEFT");
    m_rightRoll->load(ini, "ROLL_RIGHT");
    if (iPrefs::getInstance()->hasKey("#cutscene_stage", iPrefs::kCurrentUser))
        addChosenStage(ini, section);
    else
        addAllStages(ini, section);
    // m_current is still 0 here, so it matches the started stage. With an empty list nothing
    // starts, and the first update with an active window finishes the loop.
    if (!m_stages.empty())
        startStage(0);
}

void Loop::addChosenStage(const iIni& ini, const RBS::String& section)
{
    // Text that is no number becomes 0, so "stage_0" is looked up and, unless the section has that
    // key, the exception below follows.
    const unsigned number = readUnsigned(getPrefString("#cutscene_stage", iPrefs::kCurrentUser)).value_or(0);
    const RBS::String key = RBS::format("stage_%1%", number);
    if (!ini.hasValue(section, key))
        throw Debug::Exception(
            RBS::format("%1%: the section %2% has no key %3%.", RBS::String(kListFile), section, key));
    addStage(ini, section, key);
}

void Loop::addAllStages(const iIni& ini, const RBS::String& section)
{
    // The numbers must have no gap: with stage_1, stage_2 and stage_4, the search stops at stage_3
    // and stage_4 is not played.
    for (unsigned number = 1;; ++number)
    {
        const RBS::String key = RBS::format("stage_%1%", number);
        if (!ini.hasValue(section, key))
            return;
        addStage(ini, section, key);
    }
}

void Loop::addStage(const iIni& ini, const RBS::String& section, const RBS::String& key)
{
    const RBS::String fileName = ini.getValue(section, key);
    auto* stage = UI::createControl<Stage>(this);
    try
    {
        stage->loadFile(fileName);
    }
    catch (const Debug::Exception& error)
    {
        throw Debug::Exception(RBS::format("%1%: the stage file \"%2%\" of key %3% in section %4% cannot be used: %5%",
                                           RBS::String(kListFile), fileName, key, section, error.getMessage()));
    }
    // A stage gets in only after its file has loaded, and the order of this list is the playing
    // order.
    m_stages.push_back(stage);
}

// Leaves m_current alone, so the caller must have set it to the same index. The index is not
// checked and must be below the number of stages.
void Loop::startStage(unsigned index)
{
    Stage& stage = *m_stages[index];
    stage.start();
    showIf(*m_nextButton, stage.hasNextButton());
    showIf(*m_skipButton, stage.hasSkipButton());
}

void Loop::update()
{
    // Returning before the children are updated is what stops the clock, because a stage adds up
    // its time in its own update.
    if (!iPlatform::getInstance()->isActive() || isFinished())
        return;
    if (hasCurrentStage())
    {
        Stage& stage = *m_stages[m_current];
        // Time is checked before the ending, so a stage that runs out of time is followed by the
        // next one in the same update. A stage ended by the next button is picked up by the same
        // check.
        if (stage.isTimeUp())
            stage.finishByTime();
        if (stage.isEnding())
        {
            // With three stages, index 2 becomes 3 after the last one. That fits no stage, so the
            // loop finishes and later clicks find nothing to end.
            if (++m_current < m_stages.size())
                startStage(m_current);
            else
                setFinished(true);
        }
    }
    else
        setFinished(true);
    // Stages left behind remain children, so one that is still disappearing goes on moving while
    // its successor already plays.
    UI::cControl::update();
}

bool Loop::isReady() const { return !Fade::getInstance()->isFading(); }

void Loop::onNextClicked(UI::iButton* button)
{
    if (!hasCurrentStage())
        return;
    Stage& stage = *m_stages[m_current];
    if (button->isActive())
    {
        // The index is not advanced here; the update does that once it sees the stage ending.
        stage.finishByNext();
        if (m_current + 1 == m_stages.size())
        {
            button->deactivate();
            if (cSoundPlayer* sounds = cSoundPlayer::getInstance())
                sounds->stopAll();
        }
    }
    // Nothing after the end above; an inactive button ends the stage without its curves.
    stage.finishAtOnce();
}

void Loop::onSkipClicked(UI::iButton* button)
{
    if (!hasCurrentStage())
        return;
    m_stages[m_current]->finishAtOnce();
    // Jumping past the end instead of to the next index drops the stages not yet started. The next
    // update then finds no current stage and finishes the loop.
    m_current = static_cast<unsigned>(m_stages.size());
    button->deactivate();
}

void Loop::onEnterKey()
{
    if (!iInput::getInstance()->isControlDown(eControl::Alt))
        m_nextButton->click();
}

void Loop::onEnable() { addKeyListener(eControl::Enter, new MethodDelegate0<Loop, void>(this, &Loop::onEnterKey)); }

// The listener to remove is given as a new delegate, so it has to be matched by object and method,
// not by pointer. Both lines must therefore name the same method.
void Loop::onDisable() { removeKeyListener(eControl::Enter, new MethodDelegate0<Loop, void>(this, &Loop::onEnterKey)); }

void Loop::onReloadCheat()
{
    std::list<RBS::String> files;
    getResources().collectFiles(files);
    iResourceManager& resources = *iResourceManager::getInstance();
    for (const RBS::String& file : files)
        if (isReloadable(file))
            resources.reload(file);
    reloadConfigResources();
    // The files are reread before this point, so the replay that result 1 asks for starts from the
    // new data.
    setResult(1);
    setFinished(true);
}

void Loop::deinit()
{
    // The registered delegate points to this object, so the cheat has to be let go before the loop
    // is gone.
    cCheatManager::getInstance()->unregisterCheat(kReloadCheat,
                                                  new MethodDelegate0<Loop, void>(this, &Loop::onReloadCheat));
    iCursor::getInstance()->hide();
    // 255 is the clear end of the fade scale and 0, set by init, the black one. Without this the
    // last stage's fade-out could leave the screen dark.
    Fade::setValue(255.0f);
    UI::cControl::deinit();
}

} // namespace Scene
