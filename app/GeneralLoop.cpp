#include "app/GeneralLoop.h"

#include "app/TestScreen.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ProgressBar.h"

namespace {

// The folders whose files stay loaded for the whole run.
constexpr const char* kCommonFolders[] = {"config", "common", "fonts"};

} // namespace

cGeneralLoop::cGeneralLoop() : UI::cControl(nullptr)
{
    // In the factory's order of ids; the other classes join as they are built.
    UI::registerControlCreator<UI::cPicture>("picture");
    UI::registerControlCreator<UI::cProgressBar>("progress_bar");
}

cGeneralLoop::~cGeneralLoop()
{
    if (iResourceManager* resources = iResourceManager::getInstance())
        for (const RBS::String& name : m_commonResources)
            resources->unload(name);
}

void cGeneralLoop::init()
{
    writeLogLine("game", eLogLevel::Notice, "Load common resources");
    loadCommonResources();
    UI::createControl<cTestScreen>(this);
    writeLogLine("game", eLogLevel::Notice, "Activate general loop");
    show();
    enable();
    activate();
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
    UI::cControl::deinit();
}

void cGeneralLoop::onClose()
{
    if (iPlatform* platform = iPlatform::getInstance())
        platform->quit();
}
