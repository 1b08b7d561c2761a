#pragma once

#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

namespace UI {
class cText;
class iButton;
} // namespace UI

// The paged credits: the string-table texts "credits_page_01", "credits_page_02", ... as far as
// the numbering runs without a gap, one page at a time with previous, next and OK buttons. OK asks
// the application to close the panel. The ini "config/common/credits.ini": the panel in "COMMON",
// the texts in "TEXT_TITLE" and "TEXT_PAGE_TEXT", the buttons in "BUTTON_PREV", "BUTTON_NEXT" and
// "BUTTON_OK". The pages are counted when the panel loads.
class cCreditsPanel : public cGamePanel
{
public:
    explicit cCreditsPanel(UI::cControl* parent) : cGamePanel(parent) {}

    // Builds the texts and the buttons, loads from "COMMON" and subscribes to the buttons.
    void init() override;
    // The panel from the section, the two texts, then the page count.
    void load(const iIni& ini, const RBS::String& section) override;
    // Every showing starts on the first page.
    void onShow() override;

    // Page n, held to 1 .. the count; the previous button shows from page 2 on, the next button
    // below the last page. Without pages the text is empty and both buttons are hidden.
    void setPage(unsigned n);
    void nextPage() { setPage(m_page + 1); }
    void previousPage() { setPage(m_page > 0 ? m_page - 1 : 0); }

    // 0 without pages.
    unsigned getPage() const { return m_page; }
    unsigned getPageCount() const { return m_pageCount; }
    UI::cText* getTitle() const { return m_title; }
    UI::cText* getPageText() const { return m_pageText; }
    UI::iButton* getNextButton() const { return m_nextButton; }
    UI::iButton* getPrevButton() const { return m_prevButton; }
    UI::iButton* getOkButton() const { return m_okButton; }

private:
    RBS::String pageKey(unsigned page) const;
    void countPages();
    void onPrevClicked(UI::iButton*) { previousPage(); }
    void onNextClicked(UI::iButton*) { nextPage(); }
    void onOkClicked(UI::iButton*);

    UI::cText* m_title = nullptr;
    UI::cText* m_pageText = nullptr;
    UI::iButton* m_nextButton = nullptr;
    UI::iButton* m_prevButton = nullptr;
    UI::iButton* m_okButton = nullptr;
    RBS::String m_pageKeyFormat = "credits_page_%02d";
    unsigned m_page = 1;
    unsigned m_pageCount = 1;
};
