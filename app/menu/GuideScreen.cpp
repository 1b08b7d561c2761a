/*
 * Keeps three things in step: the list of guide entries, the page shown and the previous and next
 * buttons. A click on an entry and a step button both end in that entry's select(), which fires
 * its selected event; the screen answers in showPage, which deselects the old entry, replaces the
 * page view and refreshes the buttons. An entry's page index is its place in m_items, so the
 * vector's order is the paging order. The controls and page patterns must be in place before the
 * list is filled, and the list before the first entry is selected.
 */
#include "app/menu/GuideScreen.h"

#include "app/LevelManager.h"
#include "app/menu/ExtrasScreen.h"
#include "app/menu/MenuAccess.h"
#include "app/menu/TrophyPopup.h"
#include "engine/base/Format.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScreenFrame.h"

namespace Menu {

namespace {

const char* const kItemSection = "LISTBOX_ITEM";
const char* const kButtonSection = "LISTBOX_ITEM_BUTTON";
const char* const kSelectionSection = "LISTBOX_ITEM_SELECTION";
const char* const kPopupSection = "LISTBOX_ITEM_POPUP";
const char* const kPageViewSection = "PAGE_VIEW";

using ButtonDelegate = MethodDelegate1<GuideScreen, void, UI::iButton*>;

} // namespace

GuideScreen::PageListItem::PageListItem(UI::cControl* parent, int pageIndex, eCampaign campaign, int level,
                                        const RBS::String& title)
    : UI::cListBox::iItem(parent), m_pageIndex(pageIndex), m_campaign(campaign), m_level(level), m_title(title)
{}

void GuideScreen::PageListItem::init()
{
    UI::cListBox::iItem::init();
    m_button = UI::createControl<UI::cButton>(this);
    m_selection = UI::createControl<UI::cPicture>(this);
    m_popup = UI::createControl<TrophyPopup>(this);
    // The click reaches the screen by way of select() and the selected event, so the entry needs
    // no pointer to the screen.
    m_button->clicked.add(new MethodDelegate1<PageListItem, void, UI::iButton*>(this, &PageListItem::onButtonClicked));
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->registerCheat(ExtrasScreen::kUnlockCheat, newUnlockCheat());
}

void GuideScreen::PageListItem::deinit()
{
    // This is a new delegate equal to the registered one, with the same object and method;
    // newUnlockCheat() builds both so that they cannot drift apart.
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(ExtrasScreen::kUnlockCheat, newUnlockCheat());
    UI::cListBox::iItem::deinit();
}

iDelegate0<void>* GuideScreen::PageListItem::newUnlockCheat()
{
    return new MethodDelegate0<PageListItem, void>(this, &PageListItem::onUnlockCheat);
}

void GuideScreen::PageListItem::load(const iIni& ini, const RBS::String& section)
{
    UI::cListBox::iItem::load(ini, section);
    UI::loadFromSection(*m_button, ini, kButtonSection);
    m_button->setText(m_title);
    // The order of the reads sets the precedence: "text_color_normal" overrides "text_color", and
    // the selected color starts as the normal one. A section with only "text_color" therefore uses
    // that one color for both states.
    UI::readKey(ini, kButtonSection, "text_color", m_normalColor);
    UI::readKey(ini, kButtonSection, "text_color_normal", m_normalColor);
    m_selectedColor = m_normalColor;
    UI::readKey(ini, kButtonSection, "text_color_selected", m_selectedColor);
    m_selection->load(ini, kSelectionSection);
    // The visibility follows m_selected, so loading a selected entry again does not lose its mark.
    m_selection->setVisible(m_selected);
    m_popup->loadPlacement(ini, kPopupSection);
    updateLock();
}

void GuideScreen::PageListItem::updateLock()
{
    // LEVEL_STATE_LOCKED alone locks the entry; every other state leaves it open.
    setLocked(LevelManager::getInstance()->getCampaignLevelState(m_campaign, m_level) == LEVEL_STATE_LOCKED);
}

void GuideScreen::PageListItem::setLocked(bool locked)
{
    m_locked = locked;
    m_button->setEnabled(!locked);
    m_button->setActive(!locked);
}

void GuideScreen::PageListItem::onUnlockCheat() { setLocked(false); }

void GuideScreen::PageListItem::onButtonClicked(UI::iButton*)
{
    if (!m_selected)
        select();
}

void GuideScreen::PageListItem::select()
{
    // Without this return a second select() would fire the event again for an entry already
    // selected.
    if (m_selected)
        return;
    m_button->setTextColorNormal(m_selectedColor);
    m_selection->show();
    // The flag is set before the event fires, so listeners find the entry selected and a select()
    // called from one of them returns at once.
    m_selected = true;
    selected.fire(this);
}

// Undoes the looks of select() but fires no event: the screen calls this from showPage and needs
// no answer.
void GuideScreen::PageListItem::deselect()
{
    if (!m_selected)
        return;
    m_button->setTextColorNormal(m_normalColor);
    m_selection->hide();
    m_selected = false;
}

void GuideScreen::PageListItem::update()
{
    UI::cListBox::iItem::update();
    // While the entry is hidden its popup is not updated, and m_hoverTime stays as it was.
    if (isVisibleInTree())
        updatePopup();
}

void GuideScreen::PageListItem::updatePopup()
{
    // Both conditions are needed: an open entry passes false even with the pointer on its button,
    // so unlocking also ends the reason for the popup.
    m_popup->followHover(m_locked && TrophyPopup::isPointerOver(*m_button), m_hoverTime, getAppDelta());
}

void GuideScreen::init()
{
    cGamePanel::init();
    m_frame = UI::createControl<cScreenFrame>(this);
    m_ini = resources().getIni(kFile);
    build();
    // With no entry, showPage never runs, so the page buttons have to be disabled here.
    if (m_items.empty())
    {
        updatePageButtons();
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("The guide found no page file by \"%1%\" or \"%2%\"; its list is empty.",
                                 m_pagePatterns[CAMPAIGN_NORMAL], m_pagePatterns[CAMPAIGN_EXTRA]));
        return;
    }
    // Goes through the same event as a click; m_currentItem is still null, so showPage has no old
    // entry to deselect.
    m_items.front()->select();
}

void GuideScreen::build()
{
    const iIni& ini = *m_ini;
    load(ini, "COMMON");
    m_frame->load(ini, "FRAME");
    const UI::cControlLayout layout(this, ini);
    m_listBox = layout.getListBox("LISTBOX");
    m_previousButton = layout.getButton("BUTTON_PREV_PAGE");
    m_nextButton = layout.getButton("BUTTON_NEXT_PAGE");
    UI::iButton* back = layout.getButton("BUTTON_BACK");
    // The patterns must be read before fillList, since addPage builds every file name from them.
    for (unsigned campaign = 0; campaign < CAMPAIGN_COUNT; ++campaign)
        m_pagePatterns[campaign] = readPagePattern(ini, eCampaign(campaign));
    fillList();
    m_previousButton->clicked.add(new ButtonDelegate(this, &GuideScreen::onPrevious));
    m_nextButton->clicked.add(new ButtonDelegate(this, &GuideScreen::onNext));
    back->clicked.add(new ButtonDelegate(this, &GuideScreen::onBack));
}

void GuideScreen::appear(bool withSound)
{
    // A refused appear (shown, or mid-transition) opens nothing: the looks stay.
    const bool taken = !isVisibleInTree() && isReady();
    cGamePanel::appear(withSound);
    if (!taken)
        return;
    // Levels may have been unlocked since the last time the screen was shown. This also takes back
    // what the unlock cheat opened.
    for (PageListItem* item : m_items)
        item->updateLock();
}

RBS::String GuideScreen::pageFile(eCampaign campaign, int level) const
{
    // For example, the pattern "page_%02d.ini" and level 3 give "page_03.ini".
    return RBS::format(m_pagePatterns[size_t(campaign)], level);
}

RBS::String GuideScreen::readPagePattern(const iIni& ini, eCampaign campaign)
{
    RBS::String pattern;
    UI::readKey(ini, kPageViewSection, LevelManager::getInstance()->getCampaignName(campaign) + "_pages", pattern);
    return pattern;
}

RBS::String GuideScreen::getPageTitleKey(const iIni& page) { return page.getValue("COMMON", "title"); }

void GuideScreen::fillList()
{
    // The list box and m_items are emptied together, as page indexes are counted from the size of
    // m_items and must start at 0 again.
    m_listBox->clearItems();
    m_items.clear();
    const LevelManager& levels = *LevelManager::getInstance();
    for (int campaign = 0; campaign < CAMPAIGN_COUNT; ++campaign)
    {
        const int count = int(levels.getLevelCount(unsigned(campaign)));
        // Levels count from 1, page indexes from 0 without gaps. If the normal campaign has three
        // levels and the second has no page file, levels 1 and 3 get indexes 0 and 1, and the
        // first extra page gets 2.
        for (int level = 1; level <= count; ++level)
            addPage(*m_ini, int(m_items.size()), eCampaign(campaign), level);
    }
}

void GuideScreen::addPage(const iIni& ini, int pageIndex, eCampaign campaign, int level)
{
    const RBS::String file = pageFile(campaign, level);
    // Returning before m_items grows leaves the same index for the next level that has a file.
    if (!iFileManager::getInstance()->exists(file))
        return;
    const RBS::String title = getLocalizedText(getPageTitleKey(*resources().getIni(file)));
    auto* item = UI::createControl<PageListItem>(m_listBox, pageIndex, campaign, level, title);
    item->load(ini, kItemSection);
    item->selected.add(new MethodDelegate1<GuideScreen, void, PageListItem*>(this, &GuideScreen::onPageSelected));
    m_listBox->addItem(item);
    // Added at the end, the entry stands at the index it was given, which selectPage relies on.
    m_items.push_back(item);
}

void GuideScreen::onPageSelected(PageListItem* item) { showPage(item); }

void GuideScreen::showPage(PageListItem* item)
{
    // Keeps the page view from being rebuilt when the current entry is selected again.
    if (item == m_currentItem)
        return;
    if (m_currentItem)
        m_currentItem->deselect();
    m_currentItem = item;
    m_pageIndex = item->getPageIndex();
    // Each page gets a new view; the pointer to the deleted one is replaced on the next line.
    UI::deleteControl(m_pageView);
    m_pageView = UI::createControl<PageView>(this);
    // The view's own settings come from the guide's ini, its content from the level's page file.
    m_pageView->load(*m_ini, kPageViewSection);
    m_pageView->loadPage(*resources().getIni(pageFile(item->getCampaign(), item->getLevel())));
    updatePageButtons();
}

void GuideScreen::updatePageButtons()
{
    // With five entries, index 0 has no previous page and index 4 no next one (4 < 4 is false).
    // The test of m_currentItem covers the empty list, where m_pageIndex is 0 without a page
    // behind it.
    const bool hasPrevious = m_currentItem && m_pageIndex > 0;
    const bool hasNext = m_currentItem && m_pageIndex < int(m_items.size()) - 1;
    m_previousButton->setEnabled(hasPrevious);
    m_previousButton->setActive(hasPrevious);
    m_nextButton->setEnabled(hasNext);
    m_nextButton->setActive(hasNext);
}

void GuideScreen::selectPage(int pageIndex)
{
    // The step functions pass index - 1 or + 1 unchecked; a step past either end is dropped here.
    if (pageIndex < 0 || pageIndex >= int(m_items.size()))
        return;
    m_listBox->clearSelection();
    // select() does not look at the lock, which is how stepping reaches entries whose buttons are
    // disabled.
    m_items[size_t(pageIndex)]->select();
}

void GuideScreen::showPreviousPage() { selectPage(m_pageIndex - 1); }

void GuideScreen::showNextPage() { selectPage(m_pageIndex + 1); }

void GuideScreen::onPrevious(UI::iButton*) { showPreviousPage(); }

void GuideScreen::onNext(UI::iButton*) { showNextPage(); }

void GuideScreen::onBack(UI::iButton*) { disappear(true); }

} // namespace Menu
