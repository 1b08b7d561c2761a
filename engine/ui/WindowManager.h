#pragma once

#include "engine/base/DelegateList.h"
#include "engine/ui/Control.h"

#include <vector>

class cGamePanel;

// Keeps the open windows (panels) on a stack, bottom first: a window appears when it is opened,
// the stacked windows get rising depths so that the newest draws on top, only the top window takes
// input and only once it has finished appearing, covered windows may disappear until they are
// uncovered, and a window that has disappeared is popped (at most one per frame), bringing the one
// below back. The panels are not owned: they stay children of whoever made them. A panel
// deinitialised while on the stack leaves it at once. A control without a picture.
class cWindowManager : public UI::cControl
{
public:
    using Event = DelegateList<iDelegate0<void>>;

    struct sWindow
    {
        cGamePanel* panel = nullptr;
        float savedDepth = 0.0f;
        float savedParentDepth = 0.0f;
        bool savedRelativeDepth = true;
        // Plays the panel's sound when the manager makes it disappear.
        bool withSound = false;
        // The manager assigns the panel's depth while it is on the stack.
        bool setDepth = false;
        // Disappears while another window lies on top, appears again when uncovered.
        bool hideWhenCovered = false;
    };

    explicit cWindowManager(UI::cControl* parent) : UI::cControl(parent) {}

    // Active at once, so that it is updated before its ini is loaded.
    void init() override;
    // Forgets every window without touching it.
    void deinit() override;
    // The control's keys, then "start_deep" and "deep_step" (absent: unchanged).
    void load(const iIni& ini, const RBS::String& section) override;
    // The children, then pops the top window once it has disappeared.
    void update() override;

    // Pushes the panel and makes it appear. A panel already on the stack is left as it is.
    void openWindow(cGamePanel* panel, bool setDepth, bool hideWhenCovered, bool withSound);
    // The panel's own depth settings come back and it disappears. A covered window leaves the
    // stack at once (an appear still running is finished first); the top one is popped by update
    // once it has disappeared. Nothing for a panel not on the stack.
    void closeWindow(cGamePanel* panel);
    // Every window gets its depth settings back and disappears (appears still running are
    // finished first) and the stack is forgotten at once, without arrangement.
    void closeAllWindows();
    // The panel of the last record, or none.
    cGamePanel* getTopWindow() const { return m_windows.empty() ? nullptr : m_windows.back().panel; }
    const std::vector<sWindow>& getWindows() const { return m_windows; }
    // Assigns the depths, hides covered windows that ask for it, and lets the top window alone
    // take input once it is ready.
    void arrangeWindows();

    float getStartDeep() const { return m_startDeep; }
    float getDeepStep() const { return m_deepStep; }

    // A window pushed onto an empty stack.
    Event onFirstWindowOpened;
    // The stack became empty.
    Event onAllWindowsClosed;
    // A window was opened, or popped with others left.
    Event onWindowsChanged;

private:
    std::vector<sWindow>::iterator find(const cGamePanel* panel);
    void watch(cGamePanel* panel);
    void unwatch(cGamePanel* panel);
    // Removes the last record and brings the window below back, or tells that none is left.
    void popTop();
    // A window that ended its appear enabled itself: only the top one may stay so.
    void onPanelAppeared(cGamePanel* panel);
    void onPanelDeinit(cGamePanel* panel);

    std::vector<sWindow> m_windows;
    float m_startDeep = 8500.0f;
    float m_deepStep = 100.0f;
};
