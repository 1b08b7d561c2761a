#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"

namespace UI {
class cControl;
}

// The application shell as the rest of the program sees it (implementation: cPlatform): quitting,
// window activity, web pages, command-line queries, background throttling and the current language.
// Its three events are public lists: subscribers add and remove their delegates directly.
class iPlatform : public Singleton<iPlatform>
{
public:
    using Event = DelegateList<iDelegate0<void>>;

    // Fired when the window becomes active.
    Event onActivated;
    // Fired when the window becomes inactive.
    Event onDeactivated;
    // Fired once at the start of every frame, right after the clock update.
    Event onFrame;

    // Ends the main loop at its next message pump; the frame in progress runs to its end.
    virtual void quit() = 0;
    virtual bool isActive() const = 0;
    // Opens a web page in the user's browser; failures are ignored.
    virtual void openUrl(const RBS::String& address) = 0;
    // Makes the cursor (iCursor) as a child of the parent and initialises it; the window's mouse
    // moves reach it from then on, until it is deinitialised.
    virtual void createCursor(UI::cControl* parent) = 0;
    virtual bool hasCommandLineOption(const RBS::String& name) const = 0;
    // The option's value; empty when it is absent or has none.
    virtual RBS::String getCommandLineValue(const RBS::String& name) const = 0;
    // While throttling is on (the default), a minimized or inactive window runs at its own slower
    // frame rate; loading code switches it off for a while.
    virtual void enableBackgroundThrottling() = 0;
    virtual void disableBackgroundThrottling() = 0;
    // Keeps the first comma-separated piece of the list, trimmed (Language::firstOf).
    virtual void setLanguages(const RBS::String& list);
    // Empty until setLanguages runs.
    virtual RBS::String getLanguage() const { return m_language; }
    // The folder of the user folder into which this start's user-data check set aside the players'
    // store ("set-aside/2026-12-16-1.0.0"), so that the player is told once: take gives it and
    // forgets it; empty when none was set aside.
    void setSetAsideStore(const RBS::String& folder) { m_setAsideStore = folder; }
    RBS::String takeSetAsideStore();

private:
    RBS::String m_language;
    RBS::String m_setAsideStore;
};
