/*
 * Assembles the test screen from its layout, a set of effects and several self-contained test
 * controls, and animates it. init loads the card picture, finds the layout's controls, binds the
 * buttons and adds the rest; it has to finish before update, which uses the found controls without
 * checks. Each frame moves two animations, a looping progress bar and a hover highlight by the
 * app's time step and the mouse. Clicks and scrolling come in through delegates and end in texts.
 */
#include "tests/app/showcase/screen/TestScreen.h"

#include "engine/base/Delegate.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/PanelFX.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PictureFX.h"
#include "engine/ui/PictureHL.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureScroller.h"
#include "tests/app/showcase/screen/TestActionIcons.h"
#include "tests/app/showcase/screen/TestEntries.h"
#include "tests/app/showcase/screen/TestHints.h"
#include "tests/app/showcase/screen/TestPage.h"

#include <cmath>

namespace {

constexpr const char* kScreenLayout = "config/test_screen.ini";
constexpr const char* kEffects = "config/test_effects.ini";
constexpr const char* kEffectPictures[] = {"FX_1", "FX_2", "FX_3"};

using ScreenButtonClick = MethodDelegate1<cTestScreen, void, UI::iButton*>;

// A control of the class made under the parent from a section of the ini.
template <class T>
T* loadControl(UI::cControl* parent, const iIni& ini, const char* section)
{
    T* control = UI::createControl<T>(parent);
    control->load(ini, section);
    return control;
}

// The card is no common resource: the screen loads it itself.
constexpr const char* kCardPicture = "pictures/test_card.png";
// Seconds for the bar to fill.
constexpr float kSweepPeriod = 4.0f;

} // namespace

cTestScreen::~cTestScreen()
{
    // The resource manager may already be gone when the screen is deleted, and m_cardLoaded keeps
    // a card that failed to load from being unloaded.
    if (iResourceManager* resources = iResourceManager::getInstance(); resources && m_cardLoaded)
        resources->unload(kCardPicture);
}

void cTestScreen::init()
{
    iResourceManager& resources = *iResourceManager::getInstance();
    // Loaded before the layout is built, so that the card is there for any control that shows it.
    resources.load(kCardPicture);
    m_cardLoaded = true;
    const UI::cControlLayout layout(this, *resources.getIni(kScreenLayout));
    m_sheetAnimation = layout.getPicture("SHEET_ANIMATION");
    m_folderAnimation = layout.getPicture("FOLDER_ANIMATION");
    m_progress = layout.getProgressBar("PROGRESS");
    // The glow button's handler needs m_effects, which buildEffects makes further down; that is
    // early enough, as the handler runs only on a click.
    bindButtons(layout);
    m_hover = layout.getControl<cPictureHL>("HOVER");
    buildEffects();
    UI::createControl<cScreenFrame>(this);
    cTestPage::create(this);
    UI::createControl<cTestEntries>(this);
    UI::createControl<cTestHints>(this);
    UI::createControl<cTestActionIcons>(this);
    load(*resources.getIni(kEffects), "SCREEN");
}

void cTestScreen::buildEffects()
{
    const iIni& ini = *iResourceManager::getInstance()->getIni(kEffects);
    loadControl<cGamePanel>(this, ini, "RIGHT_PANEL");
    loadControl<cGamePanel>(this, ini, "NORMALIZED_PANEL");
    loadControl<cTextureScroller>(this, ini, "SCROLLER");
    m_effects = UI::createControl<cPanelFX>(this);
    for (const char* section : kEffectPictures)
        m_effects->addPicture(loadControl<cPictureFX>(this, ini, section));
    // Comes after the loop, since it acts on the pictures added so far.
    m_effects->showAll();
    m_effects->setRandomPhase();
}

void cTestScreen::toggleEffects(UI::iButton*)
{
    // The first picture speaks for the whole group, because they are shown and hidden together.
    // front needs at least one picture, and buildEffects adds three.
    if (m_effects->getPictures().front()->getShowState() == cPictureFX::SHOW_STATE_HIDDEN)
        m_effects->showAllAnimated();
    else
        m_effects->hideAllAnimated();
}

void cTestScreen::update()
{
    const float step = getAppDelta();
    m_sheetAnimation->advanceAnimation(step);
    m_folderAnimation->advanceAnimation(step);
    // The remainder keeps the overshoot, so the sweep does not drift. At 3.9 seconds a step of 0.2
    // gives 4.1, which becomes 0.1, and the bar restarts at 0.1 / 4 = 0.025.
    m_sweepTime = std::fmod(m_sweepTime + step, kSweepPeriod);
    m_progress->setProgress(m_sweepTime / kSweepPeriod);
    const Vector2 offset = getMousePosition() - m_hover->getWorldPosition();
    const Vector2 half = m_hover->getHalfSize();
    // The left and lower limits count as inside and the opposite ones do not. With a half width of
    // 20, an offset of -20 is lit and 20 is not.
    m_hover->highlight = offset.x >= -half.x && offset.x < half.x && offset.y >= -half.y && offset.y < half.y;
    cGamePanel::update();
}

void cTestScreen::bindButtons(const UI::cControlLayout& layout)
{
    m_clicksText = layout.getText("CLICKS");
    m_valueText = layout.getText("SCROLL_VALUE");
    layout.getButton("BUTTON")->clicked.add(new ScreenButtonClick(this, &cTestScreen::onButtonClicked));
    layout.getButton("GLOWS_BUTTON")->clicked.add(new ScreenButtonClick(this, &cTestScreen::toggleEffects));
    UI::cScrollBar* bar = layout.getScrollBar("SCROLL");
    bar->onChange.add(new MethodDelegate1<cTestScreen, void, UI::cScrollBar*>(this, &cTestScreen::onScrollChanged));
    m_clicksText->setText(toString(m_clicks));
    // Called by hand so that the text shows the bar's starting value before anyone has moved it.
    // m_valueText must be set by then.
    onScrollChanged(bar);
}

// The count goes up before it is turned into text, so the click just made is included.
void cTestScreen::onButtonClicked(UI::iButton*) { m_clicksText->setText(toString(++m_clicks)); }

void cTestScreen::onScrollChanged(UI::cScrollBar* bar) { m_valueText->setText(toString(bar->getValue())); }
