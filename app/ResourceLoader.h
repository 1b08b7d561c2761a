#pragma once

#include "engine/base/String.h"
#include "engine/ui/Control.h"

#include <cstdint>
#include <deque>
#include <vector>

class cLoadVisualizer;
class iLoadVisualizer;

// Loads a batch of resource files over several frames behind an optional loading screen, so that
// the window keeps drawing while a stage's group comes in. One batch at a time: queued (idle), the
// screen shows (showing), it waits for startLoading (shown), loads within a budget per frame
// (loading), the screen hides (hiding), idle again. An empty batch passes every state too.
// A file that cannot be loaded throws from the resource manager out of update.
class cResourceLoader : public UI::cControl
{
public:
    enum eState
    {
        STATE_IDLE = 0,
        STATE_SHOWING = 1,
        STATE_SHOWN = 2,
        STATE_LOADING = 3,
        STATE_HIDING = 4,
    };
    // What a step's budget counts.
    enum eBudget
    {
        BUDGET_NONE = 0,
        // Microseconds read from the millisecond clock: a step loads until the reading moves.
        BUDGET_TIME = 1,
        BUDGET_BYTES = 2,
        BUDGET_FILES = 3,
    };

    explicit cResourceLoader(UI::cControl* parent) : UI::cControl(parent) {}

    // Makes the loader's own loading screen.
    void init() override;
    // One state change when the state's step is done, else a load step; then the children.
    void update() override;

    // Only while idle: every step of the next batches may spend the amount.
    void setBudget(eBudget mode, int64_t amount);
    // Only while idle: the names join the queue and the batch starts, its pictures decoding ahead
    // on the texture creator's workers while the screen shows. With showScreen the batch runs
    // behind the given screen, or the loader's own when none is given.
    void queue(const std::vector<RBS::String>& names, bool showScreen, iLoadVisualizer* screen);
    // Only once the screen is shown: the loading begins, at full frame rate in the background too.
    void startLoading();
    // Drops one reference of each name at once, in any state; the queue stays as it is.
    static void unload(const std::vector<RBS::String>& names);

    eState getState() const { return m_state; }
    cLoadVisualizer* getOwnScreen() const { return m_ownScreen; }

private:
    bool isStepDone() const;
    void advanceState();
    void loadStep();
    // Loads the first queued name and returns what it cost in the budget's unit.
    int64_t loadFirst();

    iLoadVisualizer* m_screen = nullptr;
    cLoadVisualizer* m_ownScreen = nullptr;
    eState m_state = STATE_IDLE;
    std::deque<RBS::String> m_queue;
    unsigned m_batchTotal = 0;
    bool m_startRequested = false;
    eBudget m_budgetMode = BUDGET_TIME;
    int64_t m_remainingBudget = 30;
    int64_t m_budgetPerStep = 30;
};
