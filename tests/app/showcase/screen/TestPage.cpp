/*
 * Makes a hidden page window beside the test screen and a button on the screen that opens it.
 * create ties the two together, init fills the panel with its page view and close button, and the
 * general loop shows it as a window until the close handler makes it disappear.
 */
#include "tests/app/showcase/screen/TestPage.h"

#include "engine/base/Delegate.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/PageView.h"

namespace {

constexpr const char* kIni = "config/test_page.ini";
constexpr const char* kPage = "config/pages/test_page.ini";

using PageButtonClick = MethodDelegate1<cTestPage, void, UI::iButton*>;

const iIni& pageIni() { return *iResourceManager::getInstance()->getIni(kIni); }

} // namespace

cTestPage* cTestPage::create(UI::cControl* screen)
{
    // The page is made before the button because the click delegate needs it as its target.
    auto* page = UI::createControl<cTestPage>(screen->getParent());
    UI::iButton::create(screen, pageIni(), "PAGE_BUTTON")->clicked.add(new PageButtonClick(page, &cTestPage::open));
    return page;
}

void cTestPage::init()
{
    cGamePanel::init();
    const iIni& ini = pageIni();
    load(ini, "PANEL");
    auto* view = UI::createControl<PageView>(this);
    view->load(ini, "PAGE");
    // The view takes its own settings from one ini and the page it shows from another.
    view->loadPage(*iResourceManager::getInstance()->getIni(kPage));
    UI::iButton::create(this, ini, "CLOSE")->clicked.add(new PageButtonClick(this, &cTestPage::close));
}

void cTestPage::open(UI::iButton*) { iGeneralLoop::getInstance()->openWindow(this); }

void cTestPage::close(UI::iButton*) { disappear(true); }
