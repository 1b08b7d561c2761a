/*
 * Wires the extras screen's buttons to the menu loop and keeps its own copy of the extra
 * campaign's lock. The copy is refreshed at each accepted appear and read on a click, so the cheat
 * can clear it for one showing without touching the player's data. The handlers use the menu loop
 * unchecked, so they need it to exist.
 */
#include "app/menu/ExtrasScreen.h"

#include "app/UserData.h"
#include "app/menu/MenuLoop.h"
#include "engine/base/Delegate.h"
#include "engine/base/iResourceManager.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/ScreenFrame.h"

namespace Menu {

namespace {

using ExtrasClick = MethodDelegate1<ExtrasScreen, void, UI::iButton*>;
using CheatDelegate = MethodDelegate0<ExtrasScreen, void>;

Loop& menu() { return *Loop::getInstance(); }

} // namespace

void ExtrasScreen::init()
{
    cGamePanel::init();
    m_frame = UI::createControl<cScreenFrame>(this);
    const iIni& ini = *iResourceManager::getInstance()->getIni(kFile);
    load(ini, "COMMON");
    m_frame->load(ini, "FRAME");
    // The layout object is needed only for the lookups here; the controls it made hang under this
    // screen and outlive it.
    const UI::cControlLayout layout(this, ini);
    const std::pair<const char*, void (ExtrasScreen::*)(UI::iButton*)> actions[] = {
        {"BUTTON_GUIDE", &ExtrasScreen::onGuide},
        {"BUTTON_MAKING", &ExtrasScreen::onMaking},
        {"BUTTON_EXTRA_LEVELS", &ExtrasScreen::onExtraLevels},
        {"BUTTON_BACK", &ExtrasScreen::onBack},
    };
    for (const auto& [name, action] : actions)
        layout.getButton(name)->clicked.add(new ExtrasClick(this, action));
    // Comes last: a missing button throws above, before the cheat manager has been given a
    // delegate to this screen.
    cCheatManager::getInstance()->registerCheat(kUnlockCheat, new CheatDelegate(this, &ExtrasScreen::onUnlockCheat));
}

void ExtrasScreen::deinit()
{
    cCheatManager::getInstance()->unregisterCheat(kUnlockCheat, new CheatDelegate(this, &ExtrasScreen::onUnlockCheat));
    cGamePanel::deinit();
}

void ExtrasScreen::appear(bool withSound)
{
    // A refused appear (shown, or mid-transition) shows nothing again: the look stays.
    const bool taken = !isVisibleInTree() && isReady();
    // The test for a taken appear has to come before this call, which changes visibility and
    // readiness.
    cGamePanel::appear(withSound);
    if (taken)
        m_campaignLocked = UserData::getInstance()->isCampaignLocked(CAMPAIGN_EXTRA);
}

void ExtrasScreen::onGuide(UI::iButton*) { menu().openGuide(); }

void ExtrasScreen::onMaking(UI::iButton*) { menu().openMaking(); }

void ExtrasScreen::onExtraLevels(UI::iButton*)
{
    if (m_campaignLocked)
        menu().openLockedMap();
    else
        menu().play(CAMPAIGN_EXTRA);
}

void ExtrasScreen::onBack(UI::iButton*) { disappear(true); }

void ExtrasScreen::onUnlockCheat() { m_campaignLocked = false; }

} // namespace Menu
