/*
 * Fills the guide panel with the current level's page and, separately, lists the pictures that the
 * pages of all levels name. Both paths get the page file's name from getPageFile and check that
 * the file exists before opening it, because a level may have none. init sets up one panel, while
 * getAllPagePictures is static and needs no panel at all.
 */
#include "game/interface/GuidePanel.h"

#include "engine/base/Format.h"
#include "engine/base/iCampaigns.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/PageView.h"

#include <list>

namespace Game {

namespace {

const char* const kGuidePanelIni = "ce/config/game/panel_guide.ini";

} // namespace

void GuidePanel::init()
{
    cGamePanel::init();
    m_pageView = UI::createControl<PageView>(this);
    iResourceManager& resources = *iResourceManager::getInstance();
    const iIni& ini = *resources.getIni(kGuidePanelIni);
    load(ini, "COMMON");
    requireTransitionCurves();
    const UI::cControlLayout layout(this, ini);
    const RBS::String pageFile = getPageFile(ini, currentCampaign(), currentLevel());
    m_pageView->load(ini, "PAGE_VIEW");
    // A level without a page file leaves the view without a page and m_hasPages false; the OK
    // button below is connected either way.
    if (iFileManager::getInstance()->exists(pageFile))
    {
        m_pageView->loadPage(*resources.getIni(pageFile));
        m_hasPages = true;
    }
    layout.getButton("BUTTON_OK")
        ->clicked.add(new MethodDelegate1<GuidePanel, void, UI::iButton*>(this, &GuidePanel::onOk));
}

RBS::String GuidePanel::getPageFile(const iIni& ini, unsigned campaign, unsigned level)
{
    // Campaign 0 reads "normal_pages" and every other number "extra_pages"; campaign 0 with level
    // 3 puts 3 into the "normal_pages" pattern.
    return RBS::format(ini.getValue("PAGE_VIEW", campaign == 0 ? "normal_pages" : "extra_pages"), level);
}

std::vector<RBS::String> GuidePanel::getAllPagePictures()
{
    std::vector<RBS::String> pictures;
    iResourceManager* resources = iResourceManager::getInstance();
    iFileManager* files = iFileManager::getInstance();
    const iCampaigns* campaigns = iCampaigns::getInstance();
    if (!resources || !files || !campaigns || !files->exists(kGuidePanelIni))
        return pictures;
    const iIni& panel = *resources->getIni(kGuidePanelIni);
    // Campaigns count from 0 but levels from 1: with 10 levels the inner loop runs from 1 to 10
    // inclusive.
    for (unsigned campaign = 0; campaign < campaigns->getCampaignCount(); ++campaign)
        for (unsigned level = 1; level <= campaigns->getLevelCount(campaign); ++level)
        {
            const RBS::String pageFile = getPageFile(panel, campaign, level);
            if (!files->exists(pageFile))
                continue;
            const iIni& page = *resources->getIni(pageFile);
            std::list<RBS::String> sections;
            page.getSections(sections);
            // Sections without a picture are skipped. Duplicates are kept: a picture named by two
            // pages is listed twice.
            for (const RBS::String& section : sections)
                if (const RBS::String& picture = page.getValue(section, "picture"); !picture.isEmpty())
                    pictures.push_back(picture);
        }
    return pictures;
}

void GuidePanel::onOk(UI::iButton*) { disappear(true); }

} // namespace Game
