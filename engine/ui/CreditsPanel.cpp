/*
 * Shows the credits page by page, with buttons to turn the pages and one to close them. init makes
 * the child controls and loads them; load also counts the pages by asking the string manager for
 * numbered keys. setPage then keeps the page number, its text and the two page buttons in step.
 */
#include "engine/ui/CreditsPanel.h"

#include "engine/base/Format.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iStringManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr const char* kIniName = "config/common/credits.ini";

using ButtonDelegate = MethodDelegate1<cCreditsPanel, void, UI::iButton*>;

} // namespace

void cCreditsPanel::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(kIniName);
    m_title = UI::createControl<UI::cText>(this);
    m_pageText = UI::createControl<UI::cText>(this);
    m_prevButton = UI::iButton::create(this, ini, "BUTTON_PREV");
    m_nextButton = UI::iButton::create(this, ini, "BUTTON_NEXT");
    m_okButton = UI::iButton::create(this, ini, "BUTTON_OK");
    // Comes after the two texts are made, because load writes through m_title and m_pageText.
    load(ini, "COMMON");
    m_prevButton->clicked.add(new ButtonDelegate(this, &cCreditsPanel::onPrevClicked));
    m_nextButton->clicked.add(new ButtonDelegate(this, &cCreditsPanel::onNextClicked));
    m_okButton->clicked.add(new ButtonDelegate(this, &cCreditsPanel::onOkClicked));
}

void cCreditsPanel::load(const iIni& ini, const RBS::String& section)
{
    UI::requireSection(ini, section);
    cGamePanel::load(ini, section);
    UI::loadFromSection(*m_title, ini, "TEXT_TITLE");
    UI::loadFromSection(*m_pageText, ini, "TEXT_PAGE_TEXT");
    countPages();
}

void cCreditsPanel::onShow()
{
    setPage(1);
    cGamePanel::onShow();
}

RBS::String cCreditsPanel::pageKey(unsigned page) const { return RBS::format(m_pageKeyFormat, page); }

// Starts again from zero on every load and counts up to the first gap: with keys for pages 1, 2
// and 4 the count is 2.
void cCreditsPanel::countPages()
{
    iStringManager& strings = *iStringManager::getInstance();
    m_pageCount = 0;
    while (strings.hasString(pageKey(m_pageCount + 1)))
        ++m_pageCount;
}

void cCreditsPanel::setPage(unsigned n)
{
    if (m_pageCount == 0)
    {
        // No key to look up: an empty page rather than a key that cannot exist.
        m_page = 0;
        m_pageText->setText(RBS::String());
        m_prevButton->hide();
        m_nextButton->hide();
        return;
    }
    // std::clamp needs a lower bound not above the upper one, which the return for zero pages
    // ensures. With 3 pages, 0 gives page 1 and 9 gives page 3, where the next button is hidden.
    m_page = std::clamp(n, 1u, m_pageCount);
    m_pageText->setTextByKey(pageKey(m_page));
    m_prevButton->setVisible(m_page >= 2);
    m_nextButton->setVisible(m_page < m_pageCount);
}

void cCreditsPanel::onOkClicked(UI::iButton*)
{
    if (iGeneralLoop* loop = iGeneralLoop::getInstance())
        loop->closeCredits();
}
