#pragma once

#include "engine/base/Polygon.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/ui/GamePanel.h"
#include "game/world/Vocabulary.h"

#include <array>
#include <list>
#include <vector>

class cPeriodicEvent;
class iIni;

namespace UI {
class cPicture;
class cProgressBar;
class cText;
} // namespace UI

namespace Game {

class Goal;
class GoalSlot;

// The in-level panel of the level number, the timer bar running down to the bronze time with the
// medals standing on it, the time left, the goals title and a row of goal lines, one per active
// goal. From config/game/interface/panel_goal.ini, over the level (Game::iLevel).
//
// Lines slide into the row left to right; a line that does not fit waits, and so do all after it.
// The lines' texts shrink, within a stated limit, so that the goals a level starts with fit the rows.
// Once the level is finished, a completed goal's line that can never be placed (its goal inactive,
// or wider than the row) reports its completion shown at once, so the won level never waits for it.
// Medal times at or below 0 get no warning and no drop; a bronze time at or below 0 leaves the bar
// empty, the time 0 and the medals at the bar's empty end.
class GoalPanel : public cGamePanel
{
public:
    explicit GoalPanel(UI::cControl* parent);

    // The panel, then the timer, the medals, the goal lines and their slide; the debug outline.
    void update() override;
    // Children, layout, medals and goal lines; the cheat code "DI".
    void init() override;
    void deinit() override;

    // Where lines whose texts end at the rights (in the lines' coordinates) stand, in order, from
    // the start of the first row: a line that would run past a row's end starts the next row while
    // there is one. The places end before the first line that finds no room.
    std::vector<Vector2> placeLines(const std::vector<float>& rights) const;
    // The scale of the goal lines' texts: the largest, down to "min_text_scale" of "SLOT_COMMON"
    // in hundredths, at which every line active at the level's start has its place at its widest.
    float getTextScale() const { return m_textScale; }

    // The shown line of the goal; null while it waits or after it went.
    GoalSlot* findSlot(const Goal* goal) const;
    // The pointer lies on the visible panel.
    bool isMouseOver() const;
    // The won level's medal bonus flies from the medal's picture.
    void flyMedalScore();
    void toggleDebugOutline() { m_debugOutline = !m_debugOutline; }

    UI::cText* getLevelText() const { return m_levelText; }
    UI::cProgressBar* getTimerBar() const { return m_timerBar; }
    UI::cText* getTimeText() const { return m_timeText; }
    UI::cText* getTitleText() const { return m_titleText; }
    UI::cPicture* getMedalPicture(eMedal medal) const { return m_medals[medal]; }
    bool isTimerHidden() const { return m_timerHidden; }
    bool isMedalDropped(eMedal medal) const { return m_dropped[medal]; }
    bool isDebugOutlineOn() const { return m_debugOutline; }
    const std::list<GoalSlot*>& getShownSlots() const { return m_shown; }
    const std::list<GoalSlot*>& getWaitingSlots() const { return m_waiting; }

private:
    static constexpr int kMedals = 3;

    void loadLayout(const iIni& ini);
    void loadMedals(const iIni& ini);
    void createSlots();
    void chooseTextScale();
    // Places waiting lines from x on the row, `drop` below their place (they slide up into it).
    void placeSlots(float x, size_t row, float drop);
    // A line of the width that would run past the row's end goes to the start of the next row,
    // while there is one ("rows" of "SLOT_COMMON", "row_step" apart).
    void wrapLine(float& x, size_t& row, float width) const;
    float rowY(size_t row) const { return m_firstPosition.y + float(row) * m_rowStep; }
    // A slot that would not fit even at the row's start; warns once about it.
    bool isTooWide(GoalSlot& slot);
    void slideSlots();
    void updateGoals();
    void releaseStuckSlots();
    void updateTimer();
    void updateMedals();
    void dropMedal(int medal);
    void onMedalWarningTick(cPeriodicEvent* event);
    void drawDebugOutline() const;
    iDelegate0<void>* newOutlineCheat();

    UI::cText* m_levelText = nullptr;
    UI::cProgressBar* m_timerBar = nullptr;
    UI::cText* m_timeText = nullptr;
    bool m_timerHidden = false;
    float m_hideDelay = 0.0f;
    RBS::String m_hideCurve;
    RBS::String m_hideFolder;
    std::array<UI::cPicture*, kMedals> m_medals{};
    std::array<bool, kMedals> m_warned{};
    std::array<bool, kMedals> m_dropped{};
    unsigned m_warningCount = 1;
    float m_warningPeriod = 1.0f;
    RBS::String m_warningSound;
    RBS::String m_dropSound;
    RBS::String m_dropCurve;
    RBS::String m_dropFolder;
    UI::cText* m_titleText = nullptr;
    std::list<GoalSlot*> m_shown;
    std::list<GoalSlot*> m_waiting;
    float m_moveSpeed = 90.0f;
    Vector2 m_firstPosition;
    float m_intervalWidth = 0.0f;
    float m_placeWidth = 0.0f;
    size_t m_rows = 1;
    float m_rowStep = 0.0f;
    float m_minTextScale = 1.0f;
    float m_textScale = 1.0f;
    RBS::String m_titlePattern;
    Polygon m_hitPoly;
    bool m_debugOutline = false;
};

} // namespace Game
