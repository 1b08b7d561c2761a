/*
 * Starts the run, drives each frame and ends it. Start-up goes from resources through the stage
 * switch and the managers to the first stage, then to the players and dialogs, and later steps use
 * what earlier ones made. Each frame passes through the switch, the statistics, the child controls
 * and the sound. The dialogs share a stack of cursor states and hand input down a chain of
 * credits, options and stage, so each opening needs its matching close. Progress calls are passed
 * on to the managers, which exchange their values with the preferences store.
 */
#include "app/GeneralLoop.h"

#include "app/CommandLineModes.h"
#include "app/LevelManager.h"
#include "app/LoadList.h"
#include "app/ResourceLoader.h"
#include "app/SceneManager.h"
#include "app/StageResources.h"
#include "app/StageSwitch.h"
#include "app/Statistics.h"
#include "app/Survey.h"
#include "app/TipManager.h"
#include "app/TrophyManager.h"
#include "app/UserData.h"
#include "app/scene/ScenePicture.h"
#include "engine/base/Delegate.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/iCursor.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iSettings.h"
#include "engine/base/iStringManager.h"
#include "engine/files/StringManager.h"
#include "engine/graphics/TextureCreator.h"
#include "engine/platform/CheatManager.h"
#include "engine/sound/AmbientPlayer.h"
#include "engine/sound/MusicPlayer.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ConfirmPanel.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/CreditsPanel.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Fade.h"
#include "engine/ui/ListBox.h"
#include "engine/ui/MessagePanel.h"
#include "engine/ui/OptionsPanel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PictureHL.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/QuitConfirm.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowManager.h"
#include "game/interface/GoalFactory.h"

namespace {

void logStep(const char* text) { writeLogLine("game", eLogLevel::Notice, text); }

// The control tree's sounds: through the sound-effect player while it exists.
void playUiSound(const RBS::String& sound)
{
    // The callback is set at the start of init, long before createPlayers makes the player, so a
    // sound asked for in between is dropped here.
    cSoundPlayer* player = cSoundPlayer::getInstance();
    if (player && !sound.isEmpty())
        player->play(sound);
}

void registerButtonControls()
{
    UI::registerControlCreator<UI::cButton>("button");
    UI::registerControlCreator<UI::cCheckButton>("check_button");
    UI::registerControlCreator<UI::cCloudButton>("cloud_button");
    UI::registerControlCreator<UI::cScrollBar>("scroll_bar");
}

void registerEntryControls()
{
    UI::registerControlCreator<UI::cEditBox>("edit_box");
    UI::registerControlCreator<UI::cListBox>("list_box");
}

iPrefs& prefs() { return *iPrefs::getInstance(); }

} // namespace

// Registration happens in the constructor, so the ids are known before init creates the first
// child control or loads a layout.
cGeneralLoop::cGeneralLoop(const StageTable& stages) : UI::cControl(nullptr), m_stages(stages)
{
    // In the factory's order of ids; the other classes join as they are built.
    UI::registerControlCreator<UI::cPicture>("picture");
    UI::registerControlCreator<UI::cProgressBar>("progress_bar");
    UI::registerControlCreator<UI::cText>("text");
    registerButtonControls();
    registerEntryControls();
    registerEffectControls();
    UI::registerControlCreator<Scene::Text>("scene_text");
    UI::registerControlCreator<Scene::Picture>("scene_picture");
    Game::registerGoalTypes();
}

void cGeneralLoop::registerEffectControls() { UI::registerControlCreator<cPictureHL>("picture_hl"); }

cGeneralLoop::~cGeneralLoop()
{
    // The explicit resets make these objects go before the common resources are unloaded below.
    // Left to the member destructors, they would go after this body and so outlive those
    // resources.
    m_statistics.reset();
    m_userData.reset();
    m_levelManager.reset();
    m_trophyManager.reset();
    m_tipManager.reset();
    m_sceneManager.reset();
    m_soundPlayer.reset();
    m_musicPlayer.reset();
    m_ambientPlayer.reset();
    m_cheatManager.reset();
    m_switch.reset();
    if (iResourceManager::getInstance())
        cResourceLoader::unload(m_commonResources);
}

void cGeneralLoop::init()
{
    UI::setPlaySoundCallback(&playUiSound);
    m_beta = readBoolSetting("Game", "beta");
    m_extras = iFileManager::getInstance()->exists("ce/config/menu/button_extras.ini");
    logStep("Load common resources");
    // First of the loading steps, because later ones read files from this set, such as the audio
    // configuration used by createPlayers.
    loadCommonResources();
    m_loader = UI::createControl<cResourceLoader>(this);
    m_loader->deactivate();
    m_loader->hide();
    // Has to exist before chooseFirstLoop, which requests the first stage through it. The loop
    // passes itself twice, once as a control and once as the progress interface.
    m_switch = std::make_unique<cStageSwitch>(*this, *m_loader, *this, m_stages);
    iPlatform::getInstance()->createCursor(this);
    logStep("Load cursor modes");
    iCursor& cursor = *iCursor::getInstance();
    cursor.loadModes(CURSOR_MODE_NORMAL, EnumRegistry<eCursorMode>::get().toName(CURSOR_MODE_NORMAL));
    cursor.setMode(CURSOR_MODE_NORMAL);
    logStep("Create user data storages");
    // The managers come before the first stage is chosen: a normal run loads stored progress into
    // them, and a "-test" run checks its level against the level manager's counts.
    createProgressManagers();
    logStep("Load preferences & choose the necessary loop");
    chooseFirstLoop();
    m_statistics = std::make_unique<Statistics>();
    // Comes after chooseFirstLoop, because createPlayers asks the store for its number of users
    // and the store has been reloaded by then.
    createPlayers();
    logStep("Create cheat manager");
    // Made before the loop is enabled at the end of init: onEnable subscribes the speed keys by
    // the cheat manager's state at that moment, and without a manager it subscribes none.
    m_cheatManager = std::make_unique<cCheatManager>();
    createWindowManager();
    logStep("Create common dialogs");
    createCommonDialogs();
    logStep("Create fade");
    UI::createControl<Fade>(this);
    // The first stage fades the scene in once its group is loaded.
    Fade::setValue(0.0f);
    // The extra strings are optional, so a missing file is passed over and does not stop the
    // start-up.
    if (iFileManager::getInstance()->exists(cStringManager::kExtraFile))
        iStringManager::getInstance()->addFile(cStringManager::kExtraFile, false);
    logStep("Activate general loop");
    show();
    enable();
    activate();
}

void cGeneralLoop::update()
{
    m_switch->update();
    m_statistics->update();
    UI::cControl::update();
    // Last, so that the listener is placed after the stage switch and the child controls have had
    // their update for this frame.
    updateSound();
}

void cGeneralLoop::loadCommonResources()
{
    const std::vector<RBS::String> files = collectGroupFiles(getCommonResources());
    // The pictures among them decode on worker threads meanwhile.
    if (cTextureCreator* creator = cTextureCreator::getInstance())
        creator->decodeAhead(files);
    iResourceManager& resources = *iResourceManager::getInstance();
    for (const RBS::String& name : files)
    {
        resources.load(name);
        // Noted after the load has returned. If a file throws, the list holds just the files
        // loaded before it, and the destructor unloads exactly those.
        m_commonResources.push_back(name);
    }
}

void cGeneralLoop::createProgressManagers()
{
    m_userData = std::make_unique<UserData>();
    m_levelManager = std::make_unique<LevelManager>();
    m_trophyManager = std::make_unique<TrophyManager>();
    m_tipManager = std::make_unique<TipManager>();
    m_sceneManager = std::make_unique<SceneManager>();
}

void cGeneralLoop::chooseFirstLoop()
{
    const iPlatform& platform = *iPlatform::getInstance();
    // "-test" is looked at first, so it wins when both options are given.
    if (platform.hasCommandLineOption("-test"))
        startTestLevel();
    else if (platform.hasCommandLineOption("-test-scene"))
        startTestScene();
    else
    {
        prefs().setEnabled(true);
        prefs().reload();
        // The progress is read before the logo stage is requested, from the store reloaded just
        // above.
        loadProgress();
        requestLoop(LOOP_LOGO);
    }
}

void cGeneralLoop::startAnonymousRun()
{
    prefs().reload();
    // Saving goes off after the stored players are read and before "Anonymous" is added, so the
    // test player stays out of the saved file.
    prefs().setEnabled(false);
    prefs().setCurrentUser(prefs().addUser("Anonymous"));
}

void cGeneralLoop::startTestLevel()
{
    startAnonymousRun();
    const RBS::String value = iPlatform::getInstance()->getCommandLineValue("-test");
    // The level manager counted the level files in its constructor, so the value can be checked
    // although a test run loads no progress.
    const std::optional<sTestLevel> level = parseTestLevel(value, *m_levelManager);
    if (!level)
        throwBadOptionValue("-test", value);
    // Set even when the value names no campaign: "7" gives campaign 0 and level 7, if campaign 0
    // has that many levels.
    setCurrentCampaign(level->campaign);
    setCurrentLevel(level->level);
    requestLoop(LOOP_GAME);
}

void cGeneralLoop::startTestScene()
{
    // Comes before the loop below, which stores its values under the current user; that user has
    // to be "Anonymous" by then.
    startAnonymousRun();
    const iPlatform& platform = *iPlatform::getInstance();
    for (const char* option : {"-test-scene", "-stage"})
    {
        // Either option may be absent. "-stage" is optional, and without it no "#cutscene_stage"
        // value is written here.
        if (!platform.hasCommandLineOption(option))
            continue;
        const RBS::String value = platform.getCommandLineValue(option);
        // The number is parsed just as a check; the store receives the original text. An empty
        // value is refused too.
        if (!readUnsigned(value))
            throwBadOptionValue(option, value);
        // Making a String of one side compares the characters; two plain char pointers would
        // compare addresses.
        prefs().set(option == RBS::String("-stage") ? "#cutscene_stage" : "#cutscene", value, iPrefs::kCurrentUser);
    }
    setCurrentLevel(1);
    requestLoop(LOOP_SCENE);
}

void cGeneralLoop::deinit()
{
    // Set before anything is torn down, so code that runs during the stage's end already sees
    // isQuitting() as true.
    m_quitting = true;
    // The players exist unless the start-up failed.
    if (m_ambientPlayer)
    {
        // createPlayers makes the ambient player last, so finding it proves that the sound and
        // music players exist as well.
        m_soundPlayer->update(Vector2(0.0f, 0.0f));
        m_musicPlayer->update();
        m_ambientPlayer->update();
    }
    openSurveyIfBeta(m_beta);
    // The stage's deinit may save: every manager still lives now.
    if (m_switch)
        m_switch->destroyLoops();
    // The base class comes after destroyLoops, so the stage has ended before the rest of the
    // control is taken down.
    UI::cControl::deinit();
}

void cGeneralLoop::onEnable() { m_speedKeys.subscribe(*this); }

void cGeneralLoop::onDisable() { m_speedKeys.unsubscribe(*this); }

// This and the next two calls use the switch without a test, so they are valid once init has made
// it.
void cGeneralLoop::requestLoop(eLoop id) { m_switch->requestLoop(id); }

void cGeneralLoop::playCutsceneThen(int scene, eLoop next) { m_switch->playCutsceneThen(scene, next); }

void cGeneralLoop::advanceLevel() { m_switch->advanceLevel(); }

// Answers kNoLoop before init has made the switch, so it can be asked at any time in the loop's
// life.
int cGeneralLoop::getCurrentLoop() const { return m_switch ? m_switch->getCurrentLoop() : kNoLoop; }

void cGeneralLoop::saveProgress()
{
    m_userData->save();
    m_levelManager->save();
    m_trophyManager->save();
    m_tipManager->save();
    // Has to stay last: the managers put their keys into the store above, and a save before them
    // would leave their new values out of the file.
    prefs().save();
}

void cGeneralLoop::loadProgress()
{
    // Reads the store as it stands in memory. A caller that wants the file's latest content
    // reloads the store first, as chooseFirstLoop does.
    m_userData->load();
    m_levelManager->load();
    m_trophyManager->load();
    m_tipManager->load();
}

void cGeneralLoop::resetProgress()
{
    m_userData->reset();
    m_levelManager->reset();
    m_trophyManager->reset();
    m_tipManager->reset();
    // Saving at once replaces the old values in the store; without it a later loadProgress would
    // bring them back.
    saveProgress();
}

void cGeneralLoop::setCurrentCampaign(unsigned campaign) { m_userData->setCampaign(eCampaign(campaign)); }

void cGeneralLoop::setCurrentLevel(unsigned level) { m_userData->setCurrentLevel(int(level)); }

bool cGeneralLoop::isCampaignStarted() const { return m_userData->isCampaignStarted(); }

void cGeneralLoop::setCampaignStarted() { m_userData->setCampaignStarted(); }

void cGeneralLoop::setCampaignCompleted() { m_userData->setCampaignCompleted(true); }

int cGeneralLoop::getNewGameScene() const { return m_sceneManager->getNewGameScene(); }

int cGeneralLoop::getSceneBeforeLevel(unsigned level) const { return m_sceneManager->getSceneBeforeLevel(int(level)); }

int cGeneralLoop::getSceneAfterLevel(unsigned level) const { return m_sceneManager->getSceneAfterLevel(int(level)); }

void cGeneralLoop::onClose() { quit(); }

void cGeneralLoop::createCommonDialogs()
{
    using Handler = MethodDelegate0<cGeneralLoop, void>;
    m_quitConfirm = UI::createControl<cQuitConfirm>(this);
    // "Yes" goes straight to quit, so the dialog is not put away and the kept cursor state is not
    // restored; just "no" takes that way back.
    m_quitConfirm->onYes.add(new Handler(this, &cGeneralLoop::quit));
    m_quitConfirm->onNo.add(new Handler(this, &cGeneralLoop::onQuitCancelled));
    m_options = UI::createControl<cOptionsPanel>(this);
    m_options->onClosed.add(new Handler(this, &cGeneralLoop::onOptionsClosed));
    m_credits = UI::createControl<cCreditsPanel>(this);
    m_confirm = UI::createControl<ConfirmPanel>(this);
    m_message = UI::createControl<MessagePanel>(this);
}

void cGeneralLoop::openOptions()
{
    // A second call while the dialog shows would push another cursor state, but one closing pops
    // one state, and the stack would be left with an extra entry.
    if (m_options->isVisibleInTree())
        return;
    // The state is kept before the cursor changes; the other way round, the normal arrow itself
    // would be kept and brought back on closing.
    pushCursorState();
    showNormalCursor();
    m_options->appear(true);
    setStagesRunning(false);
}

void cGeneralLoop::onOptionsClosed()
{
    // Takes back the state pushed by openOptions, then gives input to the stage again.
    popCursorState();
    setStagesRunning(true);
}

void cGeneralLoop::openCredits()
{
    // The options panel is disabled but not hidden. openQuitConfirm and onQuitCancelled rely on
    // that: they look for visible options before they look for the credits.
    m_options->disable();
    m_credits->appear(true);
}

void cGeneralLoop::closeCredits()
{
    m_options->enable();
    m_credits->disappear(true);
}

void cGeneralLoop::openQuitConfirm()
{
    if (m_quitConfirm->isVisibleInTree())
        return;
    // States nest. With options open over a hidden cursor, the stack holds the hidden state; the
    // quit question adds the normal arrow. "No" pops the arrow, and closing the options later pops
    // the hidden state.
    pushCursorState();
    showNormalCursor();
    m_quitConfirm->appear(true);
    // Visible options mean that openOptions has already switched the stage off, so just the panels
    // above it need disabling.
    if (m_options->isVisibleInTree())
    {
        m_options->disable();
        if (m_credits->isVisibleInTree())
            m_credits->disable();
    }
    else
        setStagesRunning(false);
}

void cGeneralLoop::onQuitCancelled()
{
    m_quitConfirm->disappear(true);
    popCursorState();
    // Mirrors openQuitConfirm from the top down: credits get input back if they show, and the
    // options below them stay disabled until closeCredits. With neither showing, the stage runs
    // again.
    if (m_options->isVisibleInTree())
    {
        if (m_credits->isVisibleInTree())
            m_credits->enable();
        else
            m_options->enable();
    }
    else
        setStagesRunning(true);
}

void cGeneralLoop::quit()
{
    // Asks the platform and returns. Nothing is deleted here, so it can be called from a dialog's
    // own handler.
    if (iPlatform* platform = iPlatform::getInstance())
        platform->quit();
}

void cGeneralLoop::setStagesRunning(bool running)
{
    // There may be no switch yet, or no stage at the moment; then there is nothing to switch and
    // the call does nothing.
    UI::cControl* stage = m_switch ? m_switch->getStage() : nullptr;
    if (!stage)
        return;
    stage->setActive(running);
    stage->setEnabled(running);
}

void cGeneralLoop::showNormalCursor()
{
    iCursor& cursor = *iCursor::getInstance();
    cursor.setMode(CURSOR_MODE_NORMAL);
    cursor.show();
    cursor.enable();
}

void cGeneralLoop::pushCursorState()
{
    const iCursor& cursor = *iCursor::getInstance();
    // A stack and not a single value, because the quit question can open over the options dialog,
    // and each keeps its own state.
    m_cursorStates.push_back({cursor.getMode(), cursor.isVisible(), cursor.isEnabled()});
}

bool cGeneralLoop::popCursorState()
{
    if (m_cursorStates.empty())
        return false;
    // Copied before pop_back, which destroys the element; a reference to it would be left
    // dangling.
    const sCursorState state = m_cursorStates.back();
    m_cursorStates.pop_back();
    iCursor& cursor = *iCursor::getInstance();
    cursor.setMode(state.mode);
    state.visible ? cursor.show() : cursor.hide();
    state.enabled ? cursor.enable() : cursor.disable();
    return true;
}

void cGeneralLoop::createPlayers()
{
    logStep("Create sound player");
    m_soundPlayer = std::make_unique<cSoundPlayer>();
    logStep("Create music player");
    m_musicPlayer = std::make_unique<cMusicPlayer>();
    logStep("Create ambient player");
    m_ambientPlayer = std::make_unique<cAmbientPlayer>();
    logStep("Load sounds & music");
    m_soundPlayer->loadSounds("config/audio/sounds.ini");
    // The sets for all three modes are loaded now, before the first of those stages needs its
    // music.
    for (int mode : {cMusicPlayer::MODE_MENU, cMusicPlayer::MODE_CUTSCENE, cMusicPlayer::MODE_GAME})
        m_musicPlayer->load(mode);
    m_ambientPlayer->load(cAmbientPlayer::kIniFile);
    // Applies to a store without players. Test runs have already added "Anonymous" in
    // startAnonymousRun, so they skip this.
    if (prefs().getUserCount() == 0)
        m_musicPlayer->nextTrack();
}

void cGeneralLoop::createWindowManager()
{
    // The plain pointer does not own the window manager; it is a child in the control tree and
    // goes with it.
    m_windowManager = UI::createControl<cWindowManager>(this);
    m_windowManager->load(*iResourceManager::getInstance()->getIni("config/common/window_manager.ini"), "COMMON");
}

void cGeneralLoop::openWindow(cGamePanel* panel) { m_windowManager->openWindow(panel, true, false, true); }

void cGeneralLoop::closeWindow(cGamePanel* panel) { m_windowManager->closeWindow(panel); }

void cGeneralLoop::showConfirm(const RBS::String& text, iDelegate0<void>* onYes, iDelegate0<void>* onNo)
{
    // The box gets its text and handlers before it is opened, so it does not appear with those of
    // an earlier question. showMessage keeps the same order.
    m_confirm->setup(text, onYes, onNo);
    openWindow(m_confirm);
}

void cGeneralLoop::showMessage(const RBS::String& text, const RBS::String& caption, iDelegate0<void>* onClose)
{
    m_message->setMessage(text, caption, onClose);
    openWindow(m_message);
}

void cGeneralLoop::showMessage(const RBS::String& text, iDelegate0<void>* onClose)
{
    m_message->setMessageDefault(text, onClose);
    openWindow(m_message);
}

// The events belong to the window manager, so this and the next two calls are valid after init has
// made it, and the references last no longer than that control.
iGeneralLoop::WindowEvent& cGeneralLoop::getFirstWindowOpenedEvent() { return m_windowManager->onFirstWindowOpened; }

iGeneralLoop::WindowEvent& cGeneralLoop::getAllWindowsClosedEvent() { return m_windowManager->onAllWindowsClosed; }

iGeneralLoop::WindowEvent& cGeneralLoop::getWindowsChangedEvent() { return m_windowManager->onWindowsChanged; }

void cGeneralLoop::closeAllWindows() { m_windowManager->closeAllWindows(); }

void cGeneralLoop::updateSound()
{
    m_musicPlayer->update();
    // False means that the listener was not placed for a stage; the sound player then gets its
    // update here, at the origin.
    if (!m_switch->updateListener())
        m_soundPlayer->update(Vector2(0.0f, 0.0f));
}
