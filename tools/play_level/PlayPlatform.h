#pragma once

#include "engine/base/iPlatform.h"

#include <memory>

namespace os {
class cSystemCursor;
class cWindow;
} // namespace os

// The application shell for a headless play: the window is always active, the command line holds
// no option, no web page opens, and a quit request is only remembered. The cursor is the engine's,
// on the play's window.
class PlayPlatform : public iPlatform
{
public:
    explicit PlayPlatform(const os::cWindow& window);
    ~PlayPlatform() override;

    void quit() override { m_quitRequested = true; }
    bool isActive() const override { return true; }
    void openUrl(const RBS::String&) override {}
    void createCursor(UI::cControl* parent) override;
    bool hasCommandLineOption(const RBS::String&) const override { return false; }
    RBS::String getCommandLineValue(const RBS::String&) const override { return RBS::String(); }
    void enableBackgroundThrottling() override {}
    void disableBackgroundThrottling() override {}

    bool isQuitRequested() const { return m_quitRequested; }

private:
    const os::cWindow& m_window;
    std::unique_ptr<os::cSystemCursor> m_systemCursor;
    bool m_quitRequested = false;
};
