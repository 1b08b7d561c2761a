/*
 * Runs the in-level panel: the timer bar with its medals, the level and goals texts, and the goal
 * lines. init builds the controls, reads the ini, makes one waiting slot for each goal, picks a
 * common text scale and places the first lines. From then on update drives the timer, the medals,
 * the removal of finished lines and the slide, in that order. A slot starts in m_waiting, moves to
 * m_shown when its goal is active and there is room, and is deleted after it finishes. The
 * wrapping rule in wrapLine is shared by measuring, placing and sliding, so the three agree on
 * where a line stands.
 */
#include "game/interface/GoalPanel.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/graphics/DebugPrimitives.h"
#include "engine/platform/CheatManager.h"
#include "engine/platform/CounterText.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/PeriodicEvent.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "game/effects/FxFlyingScore.h"
#include "game/interface/GoalList.h"
#include "game/interface/GoalSlot.h"
#include "game/world/iLevel.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

const char* const kGoalPanelIni = "config/game/interface/panel_goal.ini";
// New lines enter this far below their place and rise into it.
const float kEntryDrop = 40.0f;
const uint32_t kOneShotCurves = cCurveController::FLAG_SET_END | cCurveController::FLAG_AUTO_DESTROY;

void playPanelSound(const RBS::String& sound)
{
    if (!sound.isEmpty())
        UI::getPlaySoundCallback()(sound);
}

// A one-shot run of the curves on the target; without a curve set it ends at its first update.
void runCurves(UI::cControl* target, const RBS::String& curveSet, const RBS::String& folder)
{
    auto* curves = UI::createControl<cCurveController>(target, kOneShotCurves);
    if (!curveSet.isEmpty())
        curves->setCurves(curveSet, folder);
}

} // namespace

GoalPanel::GoalPanel(UI::cControl* parent) : cGamePanel(parent) {}

void GoalPanel::init()
{
    cGamePanel::init();
    m_levelText = UI::createControl<UI::cText>(this);
    m_timerBar = UI::createControl<UI::cProgressBar>(this);
    m_timeText = UI::createControl<UI::cText>(this);
    m_titleText = UI::createControl<UI::cText>(this);
    for (UI::cPicture*& medal : m_medals)
        medal = UI::createControl<UI::cPicture>(this);
    if (const iIni* ini = iResourceManager::getInstance()->getIni(kGoalPanelIni))
    {
        // The layout comes first because loadMedals places the medals by the position and progress
        // points of the loaded timer bar.
        loadLayout(*ini);
        loadMedals(*ini);
        // The timer's hide and the medals' drop run mid-level: their sets are asked for now.
        for (const RBS::String* curveSet : {&m_hideCurve, &m_dropCurve})
            if (!curveSet->isEmpty())
                requireCurveSet(*curveSet);
    }
    // These three calls depend on their order: createSlots fills m_waiting, chooseTextScale
    // measures those slots, and placeSlots needs the final widths. The drop of 0 puts the first
    // lines straight in their places instead of letting them rise.
    createSlots();
    chooseTextScale();
    placeSlots(m_firstPosition.x, 0, 0.0f);
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->registerCheat(iLevel::kInterfaceOutlineCheat, newOutlineCheat());
}

void GoalPanel::deinit()
{
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(iLevel::kInterfaceOutlineCheat, newOutlineCheat());
    cGamePanel::deinit();
}

// Called once to register and once to unregister the cheat, so both calls name the same object and
// method.
iDelegate0<void>* GoalPanel::newOutlineCheat()
{
    return new MethodDelegate0<GoalPanel, void>(this, &GoalPanel::toggleDebugOutline);
}

void GoalPanel::loadLayout(const iIni& ini)
{
    cGamePanel::load(ini, "PANEL");
    requireTransitionCurves();
    m_levelText->load(ini, "TEXT_LEVEL");
    m_timerBar->load(ini, "PROGRESS_TIMER");
    m_timeText->load(ini, "TEXT_TIME");
    UI::readKey(ini, "PROGRESS_TIMER", "hide_delay", m_hideDelay);
    UI::readKey(ini, "PROGRESS_TIMER", "hide_curve", m_hideCurve);
    UI::readKey(ini, "PROGRESS_TIMER", "hide_folder", m_hideFolder);
    m_titleText->load(ini, "TEXT_GOALS_TITLE");
    // The pattern is kept unformatted because updateGoals fills in the completed and active counts
    // anew at every update.
    m_titlePattern = getLocalizedText(ini.getValue("TEXT_GOALS_TITLE", "string"));
    const iUserData* user = iUserData::getInstance();
    m_levelText->setText(
        RBS::format(getLocalizedText(ini.getValue("TEXT_LEVEL", "string")), user ? user->getCurrentLevel() : 0u));
    UI::readKey(ini, "PANEL", "hit_poly", m_hitPoly);
    UI::readKey(ini, "SLOT_COMMON", "move_speed", m_moveSpeed);
    UI::readKey(ini, "SLOT_COMMON", "first_position", m_firstPosition);
    UI::readKey(ini, "SLOT_COMMON", "interval_width", m_intervalWidth);
    UI::readKey(ini, "SLOT_COMMON", "place_width", m_placeWidth);
    unsigned rows = 1;
    UI::readKey(ini, "SLOT_COMMON", "rows", rows);
    // A "rows" of 0 counts as one row.
    m_rows = std::max(1u, rows);
    UI::readKey(ini, "SLOT_COMMON", "row_step", m_rowStep);
    UI::readKey(ini, "SLOT_COMMON", "min_text_scale", m_minTextScale);
    // The lower bound keeps the scale positive and the upper one keeps it at full size or less, so
    // the loop in chooseTextScale, which starts at 100 percent, runs at least once.
    m_minTextScale = std::clamp(m_minTextScale, 0.01f, 1.0f);
}

void GoalPanel::loadMedals(const iIni& ini)
{
    const iLevel* level = iLevel::getInstance();
    const float bronze = level ? level->getMedalTime(MEDAL_BRONZE) : 0.0f;
    for (int medal = 0; medal < kMedals; ++medal)
    {
        const RBS::String section = "PICTURE_MEDAL_" + EnumRegistry<eMedal>::get().toName(eMedal(medal)).toUpper();
        m_medals[size_t(medal)]->load(ini, section);
        // Without a positive bronze time every medal stands at the empty end.
        const float time = level ? level->getMedalTime(eMedal(medal)) : 0.0f;
        // A medal stands where the bar's end will be when its time runs out. With a bronze time of
        // 120, a medal time of 60 gives 1 - 60 / 120 = 0.5, and updateTimer sets the progress to
        // 0.5 at 60 elapsed. Bronze itself gives 0, the empty end.
        const float fraction = bronze > 0 ? 1.0f - time / bronze : 0.0f;
        Vector2 point = m_timerBar->getProgressPoint(fraction);
        // Only the height can come from the ini; x stays on the bar so that the medal keeps
        // marking its time.
        UI::readKey(ini, section, "position_y", point.y);
        m_medals[size_t(medal)]->setPosition(m_timerBar->getPosition() + point);
    }
    UI::readKey(ini, "MEDAL_WARNING", "count", m_warningCount);
    UI::readKey(ini, "MEDAL_WARNING", "period", m_warningPeriod);
    UI::readKey(ini, "MEDAL_WARNING", "sound", m_warningSound);
    UI::readKey(ini, "MEDAL_DISAPPEAR", "sound", m_dropSound);
    UI::readKey(ini, "MEDAL_DISAPPEAR", "curve", m_dropCurve);
    UI::readKey(ini, "MEDAL_DISAPPEAR", "folder", m_dropFolder);
}

void GoalPanel::createSlots()
{
    iLevel* level = iLevel::getInstance();
    if (!level)
        return;
    for (Goal* goal : level->getGoals().getGoals())
    {
        GoalSlot* slot = UI::createControl<GoalSlot>(this, goal);
        // A waiting line neither shows nor moves on to its completion.
        slot->hide();
        slot->deactivate();
        m_waiting.push_back(slot);
    }
}

// Tries whole percents from 100 downwards and stops at the first one at which placeLines finds
// room for each line whose goal is active now. If none fits, the last scale tried, the least one,
// stays in force. With no active goal the first try succeeds and the scale is 1.
void GoalPanel::chooseTextScale()
{
    std::vector<GoalSlot*> starting;
    for (GoalSlot* slot : m_waiting)
        if (slot->isGoalActive())
            starting.push_back(slot);
    std::vector<float> rights(starting.size());
    // Rounded up so that the smallest scale tried does not fall below the configured limit: 0.755
    // gives 76, not 75.
    const int least = Math::clampToInt(std::ceil(m_minTextScale * 100.0f));
    for (int percent = 100; percent >= least; --percent)
    {
        m_textScale = float(percent) / 100.0f;
        for (size_t i = 0; i < starting.size(); ++i)
        {
            starting[i]->setTextScale(m_textScale);
            rights[i] = starting[i]->getWidestRight();
        }
        // placeLines stops at the first line without room, so fewer places than widths means that
        // this scale is still too large.
        if (placeLines(rights).size() == rights.size())
            break;
    }
    // Lines whose goals become active later take the same scale, though they were not measured and
    // may have to wait for room.
    for (GoalSlot* slot : m_waiting)
        slot->setTextScale(m_textScale);
}

std::vector<Vector2> GoalPanel::placeLines(const std::vector<float>& rights) const
{
    std::vector<Vector2> places;
    float x = m_firstPosition.x;
    size_t row = 0;
    for (const float right : rights)
    {
        // With a row from 10, a place width of 100, an interval of 5 and widths 60 and 50, the
        // first line stands at 10 and the next would start at 75. It would end at 125, past 110,
        // so it wraps to 10 on the second row; with a single row the places end after the first
        // line.
        wrapLine(x, row, right);
        if (m_firstPosition.x + m_placeWidth < x + right)
            break;
        places.emplace_back(x, rowY(row));
        x += right + m_intervalWidth;
    }
    return places;
}

bool GoalPanel::isTooWide(GoalSlot& slot)
{
    const float width = slot.getTextRight();
    if (width <= m_placeWidth)
        return false;
    // The slot hands out its warning once, so the repeated checks from placeSlots and
    // releaseStuckSlots do not fill the log.
    if (slot.takeWidthWarning())
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("The goal line \"%1%\" is %2% units wide, wider than the goal row (%3%).",
                                 slot.getText()->getText(), Math::clampToInt(width), Math::clampToInt(m_placeWidth)));
    return true;
}

void GoalPanel::wrapLine(float& x, size_t& row, float width) const
{
    // A line already at the row's start does not wrap, since the next row is no wider. When no row
    // is left, x and row stay as they are, so callers must check the room themselves afterwards.
    if (m_firstPosition.x + m_placeWidth < x + width && x > m_firstPosition.x && row + 1 < m_rows)
    {
        x = m_firstPosition.x;
        ++row;
    }
}

void GoalPanel::placeSlots(float x, size_t row, float drop)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end();)
    {
        GoalSlot* slot = *it;
        // A line with an inactive goal is passed over without holding up those behind it, and
        // keeps its place in m_waiting for a later call.
        if (!slot->isGoalActive())
        {
            ++it;
            continue;
        }
        const float right = slot->getTextRight();
        wrapLine(x, row, right);
        if (m_firstPosition.x + m_placeWidth < x + right)
        {
            isTooWide(*slot);
            // Stopping here, rather than trying the next slot, keeps a narrower line from
            // overtaking this one. The check before it is called only for its warning.
            return;
        }
        // erase returns the following slot, so the loop moves on without a further increment.
        it = m_waiting.erase(it);
        m_shown.push_back(slot);
        slot->show();
        slot->activate();
        slot->setPosition(Vector2(x, rowY(row) + drop));
        x += right + m_intervalWidth;
    }
}

// Works out each shown line's target afresh from the widths before it, so when a line is removed
// or changes its width the others slide to close up. Lines move straight towards their targets,
// also from one row to another.
void GoalPanel::slideSlots()
{
    float x = m_firstPosition.x;
    size_t row = 0;
    bool allArrived = true;
    const float step = m_moveSpeed * getAppDelta();
    for (GoalSlot* slot : m_shown)
    {
        const float right = slot->getTextRight();
        wrapLine(x, row, right);
        const Vector2 target(x, rowY(row));
        const Vector2 position = slot->getPosition();
        if (position.x != target.x || position.y != target.y)
        {
            const Vector2 distance = target - position;
            const float length = distance.length();
            if (length <= step)
                slot->setPosition(target);
            else
            {
                slot->setPosition(position + distance * (step / length));
                allArrived = false;
            }
        }
        x += right + m_intervalWidth;
    }
    // New lines enter only while the shown ones are at rest, starting at the x and row that follow
    // the last of them. Having entered below their places, they must themselves arrive before the
    // next can come.
    if (allArrived)
        placeSlots(x, row, kEntryDrop);
}

void GoalPanel::updateGoals()
{
    GoalList& goals = iLevel::getInstance()->getGoals();
    m_titleText->setText(
        RBS::format(m_titlePattern, unsigned(goals.getCompletedCount()), unsigned(goals.getActiveCount())));
    // Finished lines go before slideSlots runs in the same update, so their neighbours begin to
    // close the gap at once.
    for (auto it = m_shown.begin(); it != m_shown.end();)
    {
        if ((*it)->getState() == GoalSlot::STATE_FINISHED)
        {
            UI::deleteControl(*it);
            it = m_shown.erase(it);
        }
        else
            ++it;
    }
    releaseStuckSlots();
}

void GoalPanel::releaseStuckSlots()
{
    iLevel* level = iLevel::getInstance();
    if (!level->isFinished())
        return;
    for (auto it = m_waiting.begin(); it != m_waiting.end();)
    {
        GoalSlot* slot = *it;
        // Waiting slots are deactivated and cannot report their completion, so it is reported here
        // for them. A completed line that is active and fits the row is left alone, as it can
        // still be placed and show its completion itself. The width is tested only for active
        // goals, so an inactive one logs no warning.
        if (slot->isGoalCompleted() && (!slot->isGoalActive() || isTooWide(*slot)))
        {
            level->getGoals().onGoalShown();
            UI::deleteControl(slot);
            it = m_waiting.erase(it);
        }
        else
            ++it;
    }
}

void GoalPanel::updateTimer()
{
    const iLevel* level = iLevel::getInstance();
    const float bronze = level->getMedalTime(MEDAL_BRONZE);
    const float elapsed = level->getElapsed();
    // Held at 0 once the bronze time has passed, so neither the bar nor the text goes negative.
    // With bronze 90 and 30 elapsed, 60 is left and the bar stands at two thirds.
    const float left = std::max(bronze - elapsed, 0.0f);
    m_timerBar->setProgress(bronze > 0 ? left / bronze : 0.0f);
    m_timeText->setText(formatTime(unsigned(Math::clampToInt(Math::round(left)))));
    // The condition stays true once met, so the flag keeps the hide curves from being started
    // again at each update.
    if (!m_timerHidden && bronze + m_hideDelay < elapsed)
    {
        runCurves(m_timerBar, m_hideCurve, m_hideFolder);
        m_timerHidden = true;
    }
}

void GoalPanel::updateMedals()
{
    const iLevel* level = iLevel::getInstance();
    const float elapsed = level->getElapsed();
    // The warning begins this long before a medal's time: 5 ticks of period 1 and a medal time of
    // 60 start it once more than 55 has elapsed.
    const float lead = float(m_warningCount) * m_warningPeriod;
    for (int medal = 0; medal < kMedals; ++medal)
    {
        const float time = level->getMedalTime(eMedal(medal));
        // A medal without a time has nothing to count down to.
        if (time <= 0)
            continue;
        // Warning and drop have separate flags because each must happen once per medal, at
        // different times. If the elapsed time jumps past both limits, both happen in the same
        // update.
        if (!m_warned[size_t(medal)] && time - lead < elapsed)
        {
            auto* ticks = UI::createControl<cPeriodicEvent>(this, m_warningPeriod, int32_t(m_warningCount),
                                                            cPeriodicEvent::FLAG_FIRE_AT_START |
                                                                cPeriodicEvent::FLAG_AUTO_DELETE);
            ticks->onTick.add(
                new MethodDelegate1<GoalPanel, void, cPeriodicEvent*>(this, &GoalPanel::onMedalWarningTick));
            ticks->activate();
            m_warned[size_t(medal)] = true;
        }
        if (!m_dropped[size_t(medal)] && time < elapsed)
            dropMedal(medal);
    }
}

void GoalPanel::dropMedal(int medal)
{
    runCurves(m_medals[size_t(medal)], m_dropCurve, m_dropFolder);
    playPanelSound(m_dropSound);
    m_dropped[size_t(medal)] = true;
}

void GoalPanel::onMedalWarningTick(cPeriodicEvent*)
{
    const iLevel* level = iLevel::getInstance();
    // The ticker runs on by itself after it was started, so a level finished during the countdown
    // must be silenced here.
    if (level && !level->isFinished())
        playPanelSound(m_warningSound);
}

void GoalPanel::update()
{
    cGamePanel::update();
    // The timer, medal and goal steps below use the level without a check of their own and rely on
    // this return.
    if (!iLevel::getInstance())
        return;
    updateTimer();
    updateMedals();
    updateGoals();
    slideSlots();
    if (m_debugOutline)
        drawDebugOutline();
}

void GoalPanel::drawDebugOutline() const { drawPolygon(m_hitPoly, getWorldPosition(), Color(0, 0, 0, 1)); }

GoalSlot* GoalPanel::findSlot(const Goal* goal) const
{
    for (GoalSlot* slot : m_shown)
        if (slot->getGoal() == goal)
            return slot;
    return nullptr;
}

bool GoalPanel::isMouseOver() const { return containsPoint(getMousePosition()); }

void GoalPanel::flyMedalScore()
{
    const iLevel* level = iLevel::getInstance();
    if (!level)
        return;
    const eMedal medal = level->getMedal();
    // A level without a medal has no picture to fly from, and the check also keeps the index
    // within m_medals.
    if (medal < MEDAL_GOLD || medal >= MEDAL_NONE)
        return;
    UI::cPicture* picture = m_medals[size_t(medal)];
    auto* score = UI::createControl<FxFlyingScore>(this, picture->getPosition(), level->getMedalBonus());
    score->setDepth(picture->getDepth() + 1);
}

} // namespace Game
