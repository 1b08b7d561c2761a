#pragma once

#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/ui/Control.h"
#include "game/interface/Goal.h"

class cCurveController;
class iIni;

namespace UI {
class cPicture;
class cText;
} // namespace UI

namespace Game {

// One goal's line on the goal panel: a mark and the goal's text with its counter. It plays a short
// animation when the goal progresses, shows the completed mark and fades out when the goal is
// completed, and makes the goal's objects blink while hovered. The slot keeps its goal's address
// only while the goal lives: a goal destroyed first leaves the slot idle.
class GoalSlot : public UI::cControl, public GoalWatcher
{
public:
    enum eState
    {
        STATE_IN_PROGRESS = 0,
        STATE_FADING = 1,
        STATE_FINISHED = 2,
    };

    GoalSlot(UI::cControl* parent, Goal* goal);
    // Leaves the goal's change list and its watchers when the goal still lives.
    ~GoalSlot() override;

    void update() override;
    // Content, mark and text from config/game/interface/panel_goal.ini; the goal's text; listens
    // to the goal's changes.
    void init() override;
    void onEnable() override;
    void onDisable() override;
    void onGoalDestroyed(Goal& goal) override;

    // Where the goal text ends, in the slot's coordinates.
    float getTextRight() const;
    // Where the goal's widest text (Goal::getWidestText) ends at the text's scale.
    float getWidestRight() const;
    // The text drawn at the scale, its middle row kept.
    void setTextScale(float scale);
    // The goal is alive and active.
    bool isGoalActive() const;
    // The goal is alive and completed.
    bool isGoalCompleted() const;
    // Visible and enabled in the tree, in progress, and the mouse over the text's band.
    bool isMouseOver() const;

    Goal* getGoal() const { return m_goal; }
    int getState() const { return m_state; }
    bool isHovered() const { return m_hovered; }
    bool isProgressPlaying() const { return m_progressPlaying; }
    UI::cControl* getContent() const { return m_content; }
    UI::cPicture* getMark() const { return m_mark; }
    UI::cText* getText() const { return m_text; }

    // The panel warns once about a line too wide for its row.
    bool takeWidthWarning();

private:
    void load(const iIni& ini);
    void updateHover();
    void showCompletion();
    void onGoalChanged();
    void onProgressFinished(cCurveController* controller);
    void onFadeFinished(cCurveController* controller);
    void releaseGoal();

    Goal* m_goal;
    int m_state = STATE_IN_PROGRESS;
    UI::cControl* m_content = nullptr;
    UI::cPicture* m_mark = nullptr;
    UI::cText* m_text = nullptr;
    RBS::String m_pictureComplete;
    float m_widestWidth = 0.0f;
    float m_textTop = 0.0f;
    bool m_hovered = false;
    Vector2 m_hoverOffset;
    bool m_progressPlaying = false;
    cCurveController* m_progressCurves = nullptr;
    RBS::String m_curveFile;
    RBS::String m_fadeFolder;
    bool m_listening = false;
    bool m_widthWarned = false;
};

} // namespace Game
