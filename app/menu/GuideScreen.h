#pragma once

#include "engine/base/Color.h"
#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"
#include "engine/ui/ListBox.h"
#include "game/world/Vocabulary.h"

#include <array>
#include <vector>

class cScreenFrame;
class iIni;
class PageView;

namespace UI {
class cButton;
class iButton;
} // namespace UI

namespace Menu {

class TrophyPopup;

// The guide: one page per level of both campaigns that has a page file, listed in campaign and
// level order, the selected page shown in a page view, previous and next stepping through every
// page (locked ones too). Entries of levels still locked for the player are disabled and explain
// themselves in a popup while the pointer rests on them. Built from "ce/config/menu/screen_guide.ini";
// the page files are those "normal_pages" and "extra_pages" of PAGE_VIEW name for a level number.
class GuideScreen : public cGamePanel
{
public:
    static constexpr const char* kFile = "ce/config/menu/screen_guide.ini";

    // One entry of the list: the page title on a button, a selection picture and the locked popup.
    class PageListItem : public UI::cListBox::iItem
    {
    public:
        using SelectEvent = DelegateList<iDelegate1<void, PageListItem*>>;

        PageListItem(UI::cControl* parent, int pageIndex, eCampaign campaign, int level, const RBS::String& title);

        // Makes the button, the selection picture and the popup; registers "O", which unlocks the
        // entry until its next lock update.
        void init() override;
        void deinit() override;
        // The control keys of the section, then LISTBOX_ITEM_BUTTON, LISTBOX_ITEM_SELECTION and
        // LISTBOX_ITEM_POPUP of the same file, then the lock.
        void load(const iIni& ini, const RBS::String& section) override;
        // The control update, then the locked popup while visible.
        void update() override;

        void select() override;
        void deselect() override;
        bool isSelected() const override { return m_selected; }

        // Locked while the level is locked for the current player: the button disabled.
        void updateLock();

        SelectEvent selected;

        int getPageIndex() const { return m_pageIndex; }
        eCampaign getCampaign() const { return m_campaign; }
        int getLevel() const { return m_level; }
        bool isLocked() const { return m_locked; }
        UI::cButton* getButton() const { return m_button; }
        UI::cPicture* getSelectionPicture() const { return m_selection; }
        TrophyPopup* getPopup() const { return m_popup; }
        float getHoverTime() const { return m_hoverTime; }

    private:
        void updatePopup();
        void setLocked(bool locked);
        void onButtonClicked(UI::iButton* button);
        void onUnlockCheat();
        iDelegate0<void>* newUnlockCheat();

        UI::cButton* m_button = nullptr;
        UI::cPicture* m_selection = nullptr;
        TrophyPopup* m_popup = nullptr;
        bool m_selected = false;
        bool m_locked = false;
        int m_pageIndex;
        eCampaign m_campaign;
        int m_level;
        RBS::String m_title;
        Color m_normalColor;
        Color m_selectedColor;
        float m_hoverTime = 0.0f;
    };

    explicit GuideScreen(UI::cControl* parent) : cGamePanel(parent) {}

    // The panel, its frame and layout, the list, and the first page selected. Without any page
    // file the list stays empty, both page buttons disabled, and a warning names the patterns.
    void init() override;
    // The panel's appear, then every entry's lock again when the appear was taken.
    void appear(bool withSound) override;

    // The list made again: an entry for each level of both campaigns with a page file.
    void fillList();
    // An entry for the level when its page file exists; its page index is the given one.
    void addPage(const iIni& ini, int pageIndex, eCampaign campaign, int level);
    // The entry becomes current and its page replaces the shown one; the page buttons follow.
    void showPage(PageListItem* item);
    void showPreviousPage();
    void showNextPage();

    // The level's page file name by the campaign's pattern.
    RBS::String pageFile(eCampaign campaign, int level) const;
    // PAGE_VIEW "<campaign name>_pages" of the guide's ini: the campaign's page file pattern, "%02d"
    // standing for the level's number.
    static RBS::String readPagePattern(const iIni& ini, eCampaign campaign);
    // COMMON "title" of a page file: the string-table key of the page's title in the list.
    static RBS::String getPageTitleKey(const iIni& page);

    int getPageIndex() const { return m_pageIndex; }
    UI::cListBox* getListBox() const { return m_listBox; }
    const std::vector<PageListItem*>& getItems() const { return m_items; }
    PageListItem* getCurrentItem() const { return m_currentItem; }
    // Null while no page is shown.
    PageView* getPageView() const { return m_pageView; }
    UI::iButton* getPreviousButton() const { return m_previousButton; }
    UI::iButton* getNextButton() const { return m_nextButton; }
    cScreenFrame* getScreenFrame() const { return m_frame; }

private:
    void build();
    void selectPage(int pageIndex);
    void updatePageButtons();
    void onPageSelected(PageListItem* item);
    void onPrevious(UI::iButton* button);
    void onNext(UI::iButton* button);
    void onBack(UI::iButton* button);

    const iIni* m_ini = nullptr;
    int m_pageIndex = 0;
    std::array<RBS::String, CAMPAIGN_COUNT> m_pagePatterns;
    UI::cListBox* m_listBox = nullptr;
    std::vector<PageListItem*> m_items;
    PageListItem* m_currentItem = nullptr;
    PageView* m_pageView = nullptr;
    UI::iButton* m_previousButton = nullptr;
    UI::iButton* m_nextButton = nullptr;
    cScreenFrame* m_frame = nullptr;
};

} // namespace Menu
