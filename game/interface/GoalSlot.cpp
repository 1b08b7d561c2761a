/*
 * Shows one goal as a mark and a line of text, and follows it until it is completed and faded out.
 * init builds the controls, reads their ini and subscribes to the goal; after that update polls
 * the goal, while onGoalChanged just starts the progress animation. m_state moves one way, to
 * fading in showCompletion and to finished in onFadeFinished; hovering, text refresh and new
 * progress animations need the first state. init has to run before update, which uses the text
 * control unchecked.
 */
#include "game/interface/GoalSlot.h"

#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/interface/GoalList.h"
#include "game/world/iLevel.h"

namespace Game {

namespace {

const char* const kGoalSlotIni = "config/game/interface/panel_goal.ini";

using ChangeDelegate = MethodDelegate0<GoalSlot, void>;
using CurveDelegate = MethodDelegate1<GoalSlot, void, cCurveController*>;

} // namespace

GoalSlot::GoalSlot(UI::cControl* parent, Goal* goal) : UI::cControl(parent), m_goal(goal)
{
    if (m_goal)
        m_goal->addWatcher(this);
}

GoalSlot::~GoalSlot() { releaseGoal(); }

void GoalSlot::releaseGoal()
{
    if (!m_goal)
        return;
    // m_listening is set at the end of init, so a slot destroyed before init does not try to
    // remove a delegate it never added.
    if (m_listening)
        m_goal->changed.remove(new ChangeDelegate(this, &GoalSlot::onGoalChanged));
    m_goal->removeWatcher(this);
    m_goal = nullptr;
}

void GoalSlot::onGoalDestroyed(Goal& goal)
{
    if (&goal != m_goal)
        return;
    // The goal's change list dies with it, our delegate included.
    m_goal = nullptr;
    m_listening = false;
    m_hovered = false;
}

void GoalSlot::init()
{
    m_content = UI::createControl<UI::cControl>(this);
    m_content->show();
    m_content->enable();
    m_content->activate();
    m_mark = UI::createControl<UI::cPicture>(m_content);
    m_text = UI::createControl<UI::cText>(m_content);
    if (const iIni* ini = iResourceManager::getInstance()->getIni(kGoalSlotIni))
        load(*ini);
    // Taken after load has placed the text. setTextScale starts from this stored top each time, so
    // repeated calls do not add up their shifts.
    m_textTop = m_text->getPosition().y;
    if (!m_goal)
        return;
    // The widest text is set just long enough to be measured; the current text then replaces it.
    m_text->setText(m_goal->getWidestText());
    m_widestWidth = m_text->getTextSize().x;
    m_text->setText(m_goal->getText(true));
    m_goal->changed.add(new ChangeDelegate(this, &GoalSlot::onGoalChanged));
    m_listening = true;
}

void GoalSlot::load(const iIni& ini)
{
    UI::cControl::load(ini, "SLOT_COMMON");
    m_mark->load(ini, "SLOT_MARK");
    m_text->load(ini, "SLOT_TEXT");
    UI::readKey(ini, "SLOT_MARK", "picture_complete", m_pictureComplete);
    UI::readKey(ini, "SLOT_COMMON", "hover_offset", m_hoverOffset);
    UI::readKey(ini, "SLOT_COMMON", "curve_file", m_curveFile);
    UI::readKey(ini, "SLOT_COMMON", "fade_folder", m_fadeFolder);
    RBS::String progressFolder;
    UI::readKey(ini, "SLOT_COMMON", "progress_folder", progressFolder);
    // This controller is kept and replayed for each progress step, so it starts deactivated. The
    // fade gets its own controller at completion, which is why the curve file and the fade folder
    // are members while progressFolder is local.
    m_progressCurves = UI::createControl<cCurveController>(this, cCurveController::FLAG_SET_END);
    if (!m_curveFile.isEmpty())
        m_progressCurves->setCurves(m_curveFile, progressFolder);
    m_progressCurves->deactivate();
    m_progressCurves->finished.add(new CurveDelegate(this, &GoalSlot::onProgressFinished));
}

float GoalSlot::getTextRight() const
{
    if (!m_text)
        return 0.0f;
    return m_text->getTextSize().x * m_text->getScale().x + m_text->getPosition().x;
}

float GoalSlot::getWidestRight() const
{
    if (!m_text)
        return 0.0f;
    return m_widestWidth * m_text->getScale().x + m_text->getPosition().x;
}

void GoalSlot::setTextScale(float scale)
{
    if (!m_text)
        return;
    const float height = m_text->getTextSize().y;
    m_text->setScale(Vector2(scale, scale));
    // Moves the text down by half the height it loses: at height 20 and scale 0.5 it is 10 high
    // and moves 20 * 0.5 / 2 = 5, so its middle stays 10 below m_textTop.
    m_text->setPosition(Vector2(m_text->getPosition().x, m_textTop + height * (1.0f - scale) / 2));
}

bool GoalSlot::isGoalActive() const { return m_goal && m_goal->isActive(); }

bool GoalSlot::isGoalCompleted() const { return m_goal && m_goal->isCompleted(); }

bool GoalSlot::isMouseOver() const
{
    if (!m_text || !isVisibleInTree() || !isEnabledInTree() || m_state != STATE_IN_PROGRESS)
        return false;
    // Measured from the slot, not from m_content, so the hover offset given to m_content does not
    // move the band under the mouse and make the hover flicker.
    const Vector2 point = getMousePosition() - getWorldPosition();
    const float halfHeight = m_text->getTextSize().y / 2;
    return point.x >= 0 && point.x <= getTextRight() && point.y >= -halfHeight && point.y <= halfHeight;
}

void GoalSlot::updateHover()
{
    const bool over = m_goal && isMouseOver();
    // Returns unless the hover changed, so startBlink runs once when the mouse enters and not on
    // every update.
    if (over == m_hovered)
        return;
    m_hovered = over;
    if (m_content)
        m_content->setPosition(over ? m_hoverOffset : Vector2());
    if (!m_goal)
        return;
    if (over)
        m_goal->startBlink();
    else
        m_goal->stopBlink();
}

void GoalSlot::onEnable() { updateHover(); }

void GoalSlot::onDisable() { updateHover(); }

void GoalSlot::update()
{
    UI::cControl::update();
    updateHover();
    if (!m_goal || m_state != STATE_IN_PROGRESS)
        return;
    if (m_goal->isCompleted())
        showCompletion();
    else
        m_text->setText(m_goal->getText(true));
}

void GoalSlot::showCompletion()
{
    if (m_progressPlaying)
        m_progressCurves->finish();
    m_mark->setPicture(m_pictureComplete);
    m_text->setText(m_goal->getText(true));
    auto* fade =
        UI::createControl<cCurveController>(this, cCurveController::FLAG_SET_END | cCurveController::FLAG_AUTO_DESTROY);
    if (!m_curveFile.isEmpty())
        fade->setCurves(m_curveFile, m_fadeFolder);
    fade->finished.add(new CurveDelegate(this, &GoalSlot::onFadeFinished));
    m_goal->stopBlink();
    // Leaving the in-progress state keeps update from coming here again and creating a second
    // fade.
    m_state = STATE_FADING;
}

void GoalSlot::onGoalChanged()
{
    // Changes that come while the animation plays are dropped, not queued: three quick changes
    // give one run. m_progressCurves is null when the ini was not loaded.
    if (m_state != STATE_IN_PROGRESS || m_progressPlaying || !m_progressCurves)
        return;
    m_progressCurves->activate();
    m_progressPlaying = true;
}

void GoalSlot::onProgressFinished(cCurveController*)
{
    // Rewound and stopped, so the next change plays the same controller from its start.
    m_progressCurves->restart();
    m_progressCurves->deactivate();
    m_progressPlaying = false;
}

void GoalSlot::onFadeFinished(cCurveController*)
{
    if (iLevel* level = iLevel::getInstance())
        level->getGoals().onGoalShown();
    m_state = STATE_FINISHED;
}

bool GoalSlot::takeWidthWarning()
{
    const bool first = !m_widthWarned;
    m_widthWarned = true;
    return first;
}

} // namespace Game
