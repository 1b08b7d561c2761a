#pragma once

#include "engine/ui/GamePanel.h"

#include <vector>

class PageView;

namespace UI {
class iButton;
}

namespace Game {

// The level's guide (ce/config/game/panel_guide.ini): a page view showing the current level's page
// file, when there is one, and an OK button that makes the panel disappear.
class GuidePanel : public cGamePanel
{
public:
    explicit GuidePanel(UI::cControl* parent) : cGamePanel(parent) {}

    // The page view, the layout of the ini and the current level's page.
    void init() override;

    // The level's page file: PAGE_VIEW "normal_pages" (in the extra campaign "extra_pages") of the
    // panel's ini with the level number.
    static RBS::String getPageFile(const iIni& ini, unsigned campaign, unsigned level);
    // The pictures of every level's page in both campaigns, as their page files name them; nothing
    // while the panel's ini is not loaded. A page view loads the pictures of the page it shows, so
    // a stage's group need not hold them.
    static std::vector<RBS::String> getAllPagePictures();

    // The current level has a page file, shown in the view.
    bool hasPages() const { return m_hasPages; }
    PageView* getPageView() const { return m_pageView; }

private:
    void onOk(UI::iButton* button);

    PageView* m_pageView = nullptr;
    bool m_hasPages = false;
};

} // namespace Game
