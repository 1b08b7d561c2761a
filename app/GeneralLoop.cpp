#include "app/GeneralLoop.h"

#include "app/TestCard.h"
#include "engine/base/Format.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlTree.h"

namespace {

constexpr const char* kTestScreen = "config/test_screen.ini";
constexpr const char* kTestCardSection = "TEST_CARD";
constexpr const char* kTestCardPicture = "pictures/test_card.png";

} // namespace

void cGeneralLoop::init()
{
    show();
    enable();
    activate();
    showTestScreen();
}

void cGeneralLoop::showTestScreen()
{
    iResourceManager* resources = iResourceManager::getInstance();
    if (!resources)
        return;
    cTestCard* card = nullptr;
    try
    {
        for (const char* name : {kTestScreen, kTestCardPicture})
        {
            resources->load(name);
            m_resources.emplace_back(name);
        }
        card = new cTestCard(this);
        card->init();
        card->load(*resources->getIni(kTestScreen), kTestCardSection);
    }
    catch (const Debug::Exception& error)
    {
        writeLogLine("game", eLogLevel::Warning, RBS::format("No test screen from '%1%': %2%", kTestScreen, error.getMessage()));
        UI::deleteControl(card);
    }
}

void cGeneralLoop::deinit()
{
    m_quitting = true;
    UI::cControl::deinit();
    if (iResourceManager* resources = iResourceManager::getInstance())
        for (const RBS::String& name : m_resources)
            resources->unload(name);
    m_resources.clear();
}

void cGeneralLoop::onClose()
{
    if (iPlatform* platform = iPlatform::getInstance())
        platform->quit();
}
