/*
 * Builds a screen from a layout file and keeps it moving. init loads the card, creates the
 * controls and connects the button and scroll bar to handlers that write into two texts; after
 * that, update drives the animations and the progress bar from the same time step. update uses the
 * control pointers unchecked, so init must have succeeded before the first update.
 */
#include "app/TestScreen.h"

#include "engine/base/Format.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

constexpr const char* kLayout = "config/test_screen.ini";
// The card is no common resource: the screen loads it itself.
constexpr const char* kCardPicture = "pictures/test_card.png";
// Seconds for the bar to fill.
constexpr float kSweepPeriod = 4.0f;

} // namespace

cTestScreen::~cTestScreen()
{
    // The flag is set only after the load has returned, so a screen whose init failed there, or
    // never ran, unloads nothing.
    if (iResourceManager* resources = iResourceManager::getInstance(); resources && m_cardLoaded)
        resources->unload(kCardPicture);
}

void cTestScreen::init()
{
    iResourceManager& resources = *iResourceManager::getInstance();
    // Comes before the layout, whose controls include the card.
    resources.load(kCardPicture);
    m_cardLoaded = true;
    const UI::cControlLayout layout(this, *resources.getIni(kLayout));
    m_sheetAnimation = layout.getPicture("SHEET_ANIMATION");
    m_folderAnimation = layout.getPicture("FOLDER_ANIMATION");
    m_progress = layout.getProgressBar("PROGRESS");
    bindButtons(layout);
    show();
    enable();
    activate();
}

void cTestScreen::update()
{
    const float step = getAppDelta();
    m_sheetAnimation->advanceAnimation(step);
    m_folderAnimation->advanceAnimation(step);
    // The remainder is carried over, so the sweep keeps its pace: 3.9 plus 0.2 seconds leaves 0.1,
    // and the bar restarts at 0.025 rather than 0.
    m_sweepTime = std::fmod(m_sweepTime + step, kSweepPeriod);
    m_progress->setProgress(m_sweepTime / kSweepPeriod);
    UI::cControl::update();
}

void cTestScreen::bindButtons(const UI::cControlLayout& layout)
{
    m_clicksText = layout.getText("CLICKS");
    m_valueText = layout.getText("SCROLL_VALUE");
    layout.getButton("BUTTON")->clicked.add(
        new MethodDelegate1<cTestScreen, void, UI::iButton*>(this, &cTestScreen::onButtonClicked));
    UI::cScrollBar* bar = layout.getScrollBar("SCROLL");
    bar->onChange.add(new MethodDelegate1<cTestScreen, void, UI::cScrollBar*>(this, &cTestScreen::onScrollChanged));
    m_clicksText->setText(toString(m_clicks));
    // Calls the handler directly to show the starting value, as the text would otherwise wait for
    // the first change.
    onScrollChanged(bar);
}

void cTestScreen::onButtonClicked(UI::iButton*) { m_clicksText->setText(toString(++m_clicks)); }

void cTestScreen::onScrollChanged(UI::cScrollBar* bar) { m_valueText->setText(toString(bar->getValue())); }
