#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/ui/Control.h"

#include <vector>

class iIni;

namespace Game {

class Object;
class TutorialArrow;
class TutorialPanel;
class iWorkplace;

// One contextual hint: a tutorial window with a localized text and arrows, a child of the level's
// control. init shows it; close takes it down; once its window and arrows are hidden it fires
// finished (once, at the latest in its deinit) and deletes itself.
class TutorialHint : public UI::cControl
{
public:
    using Finished = DelegateList<iDelegate1<void, TutorialHint*>>;

    explicit TutorialHint(UI::cControl* parent) : UI::cControl(parent) {}

    // Window and arrows disappear, the click filter is cleared.
    virtual void close() = 0;
    // True while the level timer must stand still.
    virtual bool pausesTimer() const = 0;
    // The hint manager may replace it with a periodic hint.
    virtual bool isInterruptible() const = 0;
    // False while tutorial steps must not start.
    virtual bool allowsTutorial() const = 0;
    // Its window is shown and holds the mouse.
    bool isMouseOver() const;
    // Fires finished when it has not yet; stops watching the world.
    void deinit() override;

    bool isClosed() const { return m_closed; }
    TutorialPanel* getWindow() const { return m_window; }

    Finished finished;

protected:
    // The window under the hint, set up and appearing with sound; its button closes the hint and
    // its closed signal fires finished.
    void showWindow(const Vector2& position, const RBS::String& text, bool withButton);
    // The window disappears with sound (a running appear ends first); closed becomes true.
    void closeWindow();
    // Once closed, with the window and the other markers hidden: finished, then deleted.
    void deleteWhenHidden(bool markersHidden);
    void fireFinished();
    // Hears Location::objectRemoved until deinit.
    void watchWorld();
    virtual void onObjectRemoved(Object*) {}
    static void hideArrow(TutorialArrow& arrow);

    bool m_closed = false;

private:
    void onWindowButton();
    void onRemoved(Object* object) { onObjectRemoved(object); }

    TutorialPanel* m_window = nullptr;
    bool m_finishedFired = false;
    bool m_watchingWorld = false;
};

// The hints that read their settings from a section of a hints file: window, arrows on the
// workplaces the kind names and at fixed positions, the click filter, display time.
class TutorialHintStatic : public TutorialHint
{
public:
    explicit TutorialHintStatic(UI::cControl* parent) : TutorialHint(parent) {}

    // Loads its section, makes its arrows and shows; without any arrow it is closed at once.
    void init() override;
    // The control keys, then the hint's own.
    void load(const iIni& ini, const RBS::String& section) override;
    // The display time and dropped arrows while open; deleted once everything is hidden.
    void update() override;
    // A hint taken down while open (with the level) leaves no click filter behind.
    void deinit() override;
    void close() override;
    bool pausesTimer() const override { return m_pausesTimer; }
    bool isInterruptible() const override { return !m_windowButton; }
    bool allowsTutorial() const override { return !m_lockTutorial; }

    // Default: the current level's hints file.
    virtual RBS::String getHintsFile() const;
    virtual RBS::String getSection() const = 0;
    // Whether the workplace gets an arrow; asked again every frame.
    virtual bool isTarget(iWorkplace& workplace) const = 0;
    // The string-table key looked up for the window text.
    virtual RBS::String formatText(const RBS::String& key) const { return key; }

    struct sArrow
    {
        iWorkplace* target = nullptr; // none: a fixed position
        TutorialArrow* arrow = nullptr;
        bool done = false;
    };

    const std::vector<sArrow>& getArrows() const { return m_arrows; }
    int getRemainingArrows() const { return m_remainingArrows; }
    float getDisplayTime() const { return m_displayTime; }
    const Vector2& getWindowPosition() const { return m_windowPosition; }

protected:
    // An arrow whose target leaves the world is dropped.
    void onObjectRemoved(Object* object) override;

    // Appended by kinds that compute a position while loading.
    std::vector<Vector2> m_arrowPositions;
    Vector2 m_windowPosition;

private:
    void createArrows();
    void addArrow(iWorkplace* target, const Vector2& position);
    void setClickFilter();
    void checkArrows();
    void dropArrow(sArrow& entry);

    RBS::String m_windowText;
    bool m_windowButton = false;
    RBS::String m_lockedObjects;
    RBS::String m_unlockedObjects;
    bool m_lockTutorial = false;
    float m_displayTime = 5.0f;
    std::vector<sArrow> m_arrows;
    int m_remainingArrows = 0;
    bool m_pausesTimer = false;
};

// The current level's hints file, "levels/NN/hints.ini".
RBS::String levelHintsFile();

} // namespace Game
