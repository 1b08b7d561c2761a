#include "app/GeneralLoop.h"

#include "app/LevelManager.h"
#include "app/StartLoader.h"
#include "app/TestDialogButtons.h"
#include "app/TestScreen.h"
#include "engine/base/Delegate.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/iCursor.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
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

namespace {

// The folders whose files stay loaded for the whole run.
constexpr const char* kCommonFolders[] = {"config", "common", "fonts", "cursor"};

void logStep(const char* text) { writeLogLine("game", eLogLevel::Notice, text); }

// The control tree's sounds: through the sound-effect player while it exists.
void playUiSound(const RBS::String& sound)
{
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

} // namespace

cGeneralLoop::cGeneralLoop() : UI::cControl(nullptr)
{
    // In the factory's order of ids; the other classes join as they are built.
    UI::registerControlCreator<UI::cPicture>("picture");
    UI::registerControlCreator<UI::cProgressBar>("progress_bar");
    UI::registerControlCreator<UI::cText>("text");
    registerButtonControls();
    registerEntryControls();
    registerEffectControls();
}

void cGeneralLoop::registerEffectControls() { UI::registerControlCreator<cPictureHL>("picture_hl"); }

cGeneralLoop::~cGeneralLoop()
{
    m_cheatManager.reset();
    m_levelManager.reset();
    m_soundPlayer.reset();
    m_musicPlayer.reset();
    m_ambientPlayer.reset();
    if (iResourceManager* resources = iResourceManager::getInstance())
        for (const RBS::String& name : m_commonResources)
            resources->unload(name);
}

void cGeneralLoop::init()
{
    UI::setPlaySoundCallback(&playUiSound);
    m_levelManager = std::make_unique<LevelManager>();
    logStep("Load common resources");
    loadCommonResources();
    iPlatform::getInstance()->createCursor(this);
    logStep("Load cursor modes");
    iCursor& cursor = *iCursor::getInstance();
    cursor.loadModes(CURSOR_MODE_NORMAL, EnumRegistry<eCursorMode>::get().toName(CURSOR_MODE_NORMAL));
    cursor.setMode(CURSOR_MODE_NORMAL);
    createPlayers();
    logStep("Create cheat manager");
    m_cheatManager = std::make_unique<cCheatManager>();
    createWindowManager();
    logStep("Create common dialogs");
    createCommonDialogs();
    logStep("Create fade");
    UI::createControl<Fade>(this);
    startLoading();
    logStep("Activate general loop");
    show();
    enable();
    activate();
    // Until the menu stage sets it, the menu music plays from the start.
    m_musicPlayer->setMode(cMusicPlayer::MODE_MENU, true);
}

void cGeneralLoop::update()
{
    UI::cControl::update();
    updateSound();
}

void cGeneralLoop::loadCommonResources()
{
    std::list<RBS::String> files;
    for (const char* folder : kCommonFolders)
        iFileManager::getInstance()->listFiles(files, folder, true);
    // The pictures among them decode on worker threads meanwhile.
    if (cTextureCreator* creator = cTextureCreator::getInstance())
        creator->decodeAhead({files.begin(), files.end()});
    iResourceManager& resources = *iResourceManager::getInstance();
    for (const RBS::String& name : files)
    {
        resources.load(name);
        m_commonResources.push_back(name);
    }
}

void cGeneralLoop::deinit()
{
    m_quitting = true;
    // The players exist unless the start-up failed.
    if (m_ambientPlayer) {
        m_soundPlayer->update(Vector2(0.0f, 0.0f));
        m_musicPlayer->update();
        m_ambientPlayer->update();
    }
    UI::cControl::deinit();
}

void cGeneralLoop::onClose() { quit(); }

void cGeneralLoop::createCommonDialogs()
{
    using Handler = MethodDelegate0<cGeneralLoop, void>;
    m_quitConfirm = UI::createControl<cQuitConfirm>(this);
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
    if (m_options->isVisibleInTree())
        return;
    pushCursorState();
    showNormalCursor();
    m_options->appear(true);
    setStagesRunning(false);
}

void cGeneralLoop::onOptionsClosed()
{
    popCursorState();
    setStagesRunning(true);
}

void cGeneralLoop::openCredits()
{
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
    pushCursorState();
    showNormalCursor();
    m_quitConfirm->appear(true);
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
    if (iPlatform* platform = iPlatform::getInstance())
        platform->quit();
}

void cGeneralLoop::setStagesRunning(bool running)
{
    if (!m_testScreen)
        return;
    m_testScreen->setActive(running);
    m_testScreen->setEnabled(running);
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
    m_cursorStates.push_back({cursor.getMode(), cursor.isVisible(), cursor.isEnabled()});
}

bool cGeneralLoop::popCursorState()
{
    if (m_cursorStates.empty())
        return false;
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
    for (int mode : {cMusicPlayer::MODE_MENU, cMusicPlayer::MODE_CUTSCENE, cMusicPlayer::MODE_GAME})
        m_musicPlayer->load(mode);
    m_ambientPlayer->load("config/audio/ambient.ini");
    const iPrefs* prefs = iPrefs::getInstance();
    if (prefs && prefs->getUserCount() == 0)
        m_musicPlayer->nextTrack();
}

void cGeneralLoop::createWindowManager()
{
    m_windowManager = UI::createControl<cWindowManager>(this);
    m_windowManager->load(*iResourceManager::getInstance()->getIni("config/common/window_manager.ini"), "COMMON");
}

void cGeneralLoop::startLoading()
{
    // Made at once, so that a broken layout fails the start; it takes no input until it is opened.
    m_testScreen = UI::createControl<cTestScreen>(this);
    m_testScreen->disable();
    UI::createControl<cTestDialogButtons>(m_testScreen, *this);
    // The scene stays covered until the loading is over.
    Fade::setValue(0.0f);
    UI::createControl<cStartLoader>(this)->loaded.add(
        new MethodDelegate0<cGeneralLoop, void>(this, &cGeneralLoop::onStartLoaded));
}

void cGeneralLoop::onStartLoaded()
{
    openWindow(m_testScreen);
    Fade::fadeIn(0.0f);
}

void cGeneralLoop::openWindow(cGamePanel* panel) { m_windowManager->openWindow(panel, true, false, true); }

void cGeneralLoop::showConfirm(const RBS::String& text, iDelegate0<void>* onYes, iDelegate0<void>* onNo)
{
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

void cGeneralLoop::updateSound()
{
    m_musicPlayer->update();
    m_soundPlayer->update(Vector2(0.0f, 0.0f));
}
