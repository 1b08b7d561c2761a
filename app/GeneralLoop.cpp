#include "app/GeneralLoop.h"

#include "app/LevelManager.h"
#include "app/TestScreen.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/iCursor.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
#include "engine/platform/CheatManager.h"
#include "engine/sound/AmbientPlayer.h"
#include "engine/sound/MusicPlayer.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListBox.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PictureHL.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"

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
    UI::createControl<cTestScreen>(this);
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

void cGeneralLoop::onClose()
{
    if (iPlatform* platform = iPlatform::getInstance())
        platform->quit();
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

void cGeneralLoop::updateSound()
{
    m_musicPlayer->update();
    m_soundPlayer->update(Vector2(0.0f, 0.0f));
}
