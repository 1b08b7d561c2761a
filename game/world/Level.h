#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/ui/Control.h"
#include "engine/ui/Loop.h"
#include "game/interface/GoalList.h"
#include "game/world/iLevel.h"

#include <array>
#include <cstdint>

class iIni;
class iXml;

namespace Game {

class Goal;

// The rules of the level being played: its goals, the level time used, the medal time limits, the
// score and the win. Made by the level loop before the world, so the goals exist before any object
// is loaded; the loop watches it through iLoop (finished, result 1 at the win, ready once every
// goal's completion has been shown and no flying ship is in the air). A level has no failure: it
// ends only when every goal is completed.
class Level : public iLoop, public UI::cControl, public Singleton<Level>, public iLevel
{
public:
    explicit Level(UI::cControl* parent);
    ~Level() override;

    // The level itself (the face's singleton is the same object).
    using Singleton<Level>::getInstance;

    // Reads the scoring file, the win sounds and the level file, registers the cheat codes, then
    // shows, enables and activates the control.
    void init() override;
    // Unregisters the cheat codes, deletes every goal, then the control's own deinit.
    void deinit() override;
    // The children; until the win the level time, the goals and the win check; after it the wait
    // for the shown goals and the landed ships.
    void update() override;

    // iLoop: not waiting for the goals to be shown and the ships to land.
    bool isReady() const override { return !m_winPending; }
    bool isFinished() const override { return iLoop::isFinished(); }

    // The medal times from params, then the goals from goals (each linked to its next).
    void loadLevel(const iXml& root);
    // The first goal of exactly that name; null for an empty name or when none matches.
    Goal* findGoal(const RBS::String& name) const;
    // A goal's completion has been shown by the goal panel.
    void onGoalShown() { m_goals.onGoalShown(); }
    // Medal by the level time, the level's and the medal's points, the result recorded, the trophy,
    // the win sound; then finished with result 1, waiting to be ready.
    void win();

    // iLevel
    void changeFlyingShips(int delta) override { m_flyingShips += delta; }
    int getFlyingShips() const override { return m_flyingShips; }
    // Adds to the score; score_changed follows, also for 0. Once the level is won the score stays
    // the one the win recorded: nothing is added and no event fires.
    void addScore(uint32_t amount) override;
    // addScore, and a flying score at the level position when the amount is not 0 and the level is
    // not won.
    void addScoreAt(uint32_t amount, const Vector2& position) override;
    uint32_t getScore() const override { return m_score; }
    // The key of the scoring file read as an unsigned decimal number; the default when empty or
    // absent, and with a warning when it is not such a number.
    uint32_t getScoring(const RBS::String& section, const RBS::String& key, uint32_t defaultValue) const override;
    void runScript(const RBS::String& script) override;
    bool setGoalActive(const RBS::String& name, bool active) override;
    GoalList& getGoals() override { return m_goals; }
    float getElapsed() const override { return m_elapsed; }
    // For tools and tests: the level time so far, seconds.
    void setElapsed(float seconds) { m_elapsed = seconds; }
    float getMedalTime(eMedal medal) const override;
    eMedal getMedal() const override { return m_medal; }
    // 0 without a medal, else the medal's bonus.
    uint32_t getMedalBonus() const override;
    UI::cControl* getControl() override { return this; }

    int getLevelNumber() const { return m_levelNumber; }
    uint32_t getLevelPoints() const { return m_levelPoints; }

private:
    void readScoring();
    void readSounds();
    // Calls the function with each cheat code and its method.
    template <class Function>
    void forEachCheat(Function&& function);
    // The level time advances by the loop's step unless the tutorial or the shown hint holds it.
    void advanceTime();
    bool isTimerRunning() const;
    // The best medal whose limit the level time is within; a limit at or below 0 is never met.
    eMedal medalForTime() const;
    void recordResult() const;
    void playWinSound() const;

    // Cheats: the level time set, or set with play started and every goal completed so the next
    // update wins.
    void cheatResetTime();
    void cheatBronzeTime();
    void cheatWinGold();
    void cheatWinSilver();
    void cheatWinBronze();
    void cheatWinNone();
    void completeAllAt(float elapsed);

    int m_levelNumber = 0;
    bool m_winPending = false;
    int m_flyingShips = 0;
    float m_elapsed = 0.0f;
    // Gold, silver, bronze; 0 when the level file gives none.
    std::array<float, 3> m_timeLimits{};
    eMedal m_medal = MEDAL_NONE;
    uint32_t m_score = 0;
    GoalList m_goals;
    const iIni* m_scoringIni = nullptr;
    std::array<uint32_t, 3> m_medalBonus{};
    uint32_t m_levelPoints = 0;
    RBS::String m_soundWin;
    RBS::String m_soundWinMedal;
};

} // namespace Game
