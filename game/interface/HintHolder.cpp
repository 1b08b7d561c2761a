/*
 * Times two popups, one for hovering and one for messages, and decides which may show. Callers
 * pass in state through setHovered, setHint and showMessage; update then advances the timers,
 * hover step first, and popups come and go through showPopup and hidePopup. The static s_current
 * is shared by all holders and lets a holder that is about to show close the popups of the one
 * before it. init must run before load and update, which use the popups and the bar unchecked.
 */
#include "game/interface/HintHolder.h"

#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/ProgressBar.h"
#include "game/interface/HintMarkup.h"
#include "game/interface/HintPopup.h"

namespace Game {

namespace {

HintPopup* makePopup(UI::cControl* parent)
{
    auto* popup = new HintPopup(parent);
    popup->init();
    return popup;
}

} // namespace

void HintHolder::init()
{
    m_hoverPopup = makePopup(this);
    m_messagePopup = makePopup(this);
    m_progressContainer = new UI::cControl(this);
    // The container follows the hover popup and the bar inside it follows showProgress, so the bar
    // is seen when both are on.
    m_progressContainer->hide();
    m_progressContainer->activate();
    m_progressContainer->enable();
    m_progressBar = UI::createControl<UI::cProgressBar>(m_progressContainer);
    const iIni& ini = *iResourceManager::getInstance()->getIni(HintMarkup::kIni);
    m_progressBar->load(ini, "PROGRESS_BAR");
    m_progressBar->hide();
    UI::readKey(ini, "COMMON", "hint_show_delay", m_showDelay);
    UI::readKey(ini, "COMMON", "warning_min_time", m_messageMinTime);
    show();
    enable();
    activate();
}

void HintHolder::load(const iIni& ini, const RBS::String& section)
{
    UI::cControl::load(ini, section);
    Vector2 progressPosition = m_progressBar->getPosition();
    UI::readKey(ini, section, "progress_pos", progressPosition);
    m_progressBar->setPosition(progressPosition);
    UI::readKey(ini, section, "hint_hide_delay", m_hideDelay);
    m_hoverPopup->loadAnchors(ini, section);
    m_messagePopup->loadAnchors(ini, section);
}

void HintHolder::deinit()
{
    // s_current is static and would otherwise still point to this holder after it is gone.
    if (s_current == this)
        s_current = nullptr;
    UI::cControl::deinit();
}

void HintHolder::update()
{
    UI::cControl::update();
    const float step = getGameDelta();
    hoverStep(step);
    messageStep(step);
}

void HintHolder::hoverStep(float step)
{
    // A pending message blocks the hover popup. messageStep ends the pending state once the
    // pointer is off the owner, so a new hover may then replace the message even before its
    // minimum time is over.
    if (!m_hoverData || (m_messagePopup->isVisibleInTree() && m_messagePending))
        return;
    if (m_hoverPopup->isVisibleInTree())
    {
        // With setHint called every frame, this timer is zeroed as long as the owner is hovered,
        // so the hide delay counts from the moment the pointer leaves.
        m_hoverTimer += step;
        if (!m_hovered && m_hoverTimer >= m_hideDelay && m_hoverPopup->isReady())
            closeHover();
    }
    else if (m_hovered && !m_suppressed)
    {
        m_hoverTimer += step;
        if (m_hoverTimer < m_showDelay)
            return;
        if (m_messagePopup->isVisibleInTree())
            hidePopup(*m_messagePopup);
        showPopup(*m_hoverPopup, m_hoverData, false);
        m_hoverTimer = 0.0f;
    }
}

void HintHolder::messageStep(float step)
{
    // Time under the pointer counts too: with a minimum of 3, a message hovered for 5 can close on
    // the first step after the pointer leaves, if the popup is ready.
    if (m_messagePopup->isVisibleInTree())
        m_messageTimer += step;
    if (m_hovered)
        return;
    m_messagePending = false;
    if (m_messagePopup->isVisibleInTree() && m_messageTimer >= m_messageMinTime && m_messagePopup->isReady())
        hidePopup(*m_messagePopup);
}

void HintHolder::showPopup(HintPopup& popup, iHintData* data, bool owned)
{
    if (&popup == m_hoverPopup)
        m_progressContainer->show();
    if (HintHolder* previous = s_current; previous && previous != this)
    {
        // hideHint, unlike closeHover, also suppresses the other holder, so its hover popup does
        // not come back while the pointer is still on its owner.
        previous->hideHint();
        previous->closeMessage();
    }
    s_current = this;
    popup.finishAnimation();
    popup.setData(data, owned);
    popup.appear(false);
}

void HintHolder::hidePopup(HintPopup& popup)
{
    const bool hover = &popup == m_hoverPopup;
    if (hover)
        m_progressContainer->hide();
    // The holder stays current while its other popup shows, so the next holder to show hides it.
    if (s_current == this && !(hover ? m_messagePopup : m_hoverPopup)->isVisibleInTree())
        s_current = nullptr;
    popup.finishAnimation();
    popup.disappear(false);
}

void HintHolder::closeHover()
{
    hidePopup(*m_hoverPopup);
    m_hoverTimer = 0.0f;
}

void HintHolder::closeMessage()
{
    hidePopup(*m_messagePopup);
    m_messagePending = false;
}

void HintHolder::setHovered(bool hovered)
{
    m_hovered = hovered;
    if (!hovered)
        m_suppressed = false;
}

void HintHolder::setHint(iHintData* data)
{
    if (!m_hoverData)
        m_hoverData = data;
    if (m_hovered && data && m_hoverPopup->isVisibleInTree())
        m_hoverTimer = 0.0f;
}

void HintHolder::showMessage(iHintData* data)
{
    if (m_hoverPopup->isVisibleInTree())
        closeHover();
    if (m_messagePopup->isVisibleInTree())
        hidePopup(*m_messagePopup);
    if (!data)
        return;
    m_messageTimer = 0.0f;
    m_messagePending = true;
    showPopup(*m_messagePopup, data, true);
}

void HintHolder::hideHint()
{
    closeHover();
    m_suppressed = true;
}

void HintHolder::hideAll()
{
    closeHover();
    closeMessage();
}

void HintHolder::setProgress(float progress) { m_progressBar->setProgress(progress); }

void HintHolder::showProgress(bool show) { m_progressBar->setVisible(show); }

} // namespace Game
