#pragma once

#include "engine/base/iGeneralLoop.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// The application's root as the engine and the game ask it: quitting while `quitting` is set, in the
// stage `currentLoop`, beta while `beta` is set, with the extra content while `extras` is set. It
// counts the credits, options, quit-question, window-closing and progress requests and keeps the
// windows opened and closed and the questions and messages asked for with their delegates, which a
// test may call; its window events fire when the test fires them.
class FakeGeneralLoop : public iGeneralLoop
{
public:
    // A question or message asked for; the delegates are null where none was given.
    struct sDialog
    {
        std::string text;
        std::string caption;
        std::unique_ptr<iDelegate0<void>> onYes;
        std::unique_ptr<iDelegate0<void>> onNo;
    };

    bool isQuitting() const override { return quitting; }
    int getCurrentLoop() const override { return currentLoop; }
    void openCredits() override { ++creditsOpened; }
    void closeCredits() override { ++creditsClosed; }
    void openWindow(cGamePanel* panel) override { windows.push_back(panel); }
    void closeWindow(cGamePanel* panel) override { closedWindows.push_back(panel); }
    void openQuitConfirm() override { ++quitConfirmsOpened; }
    void showConfirm(const RBS::String& text, iDelegate0<void>* onYes, iDelegate0<void>* onNo) override
    {
        confirms.push_back({text.toUtf8(), std::string(), std::unique_ptr<iDelegate0<void>>(onYes),
                            std::unique_ptr<iDelegate0<void>>(onNo)});
    }
    // The close delegate is kept as onYes.
    void showMessage(const RBS::String& text, const RBS::String& caption, iDelegate0<void>* onClose) override
    {
        messages.push_back({text.toUtf8(), caption.toUtf8(), std::unique_ptr<iDelegate0<void>>(onClose), nullptr});
    }
    void showMessage(const RBS::String& text, iDelegate0<void>* onClose) override
    {
        messages.push_back({text.toUtf8(), std::string(), std::unique_ptr<iDelegate0<void>>(onClose), nullptr});
    }
    void openOptions() override { ++optionsOpened; }
    void saveProgress() override
    {
        ++progressSaves;
        tellProgress("save");
    }
    void loadProgress() override
    {
        ++progressLoads;
        tellProgress("load");
    }
    void resetProgress() override
    {
        ++progressResets;
        tellProgress("reset");
    }
    bool isBeta() const override { return beta; }
    WindowEvent& getFirstWindowOpenedEvent() override { return firstWindowOpened; }
    WindowEvent& getAllWindowsClosedEvent() override { return allWindowsClosed; }
    WindowEvent& getWindowsChangedEvent() override { return windowsChanged; }
    void closeAllWindows() override
    {
        ++allWindowsCloses;
        windows.clear();
    }
    bool hasExtras() const override { return extras; }

    bool quitting = false;
    bool beta = false;
    bool extras = false;
    int currentLoop = kNoLoop;
    int creditsOpened = 0;
    int creditsClosed = 0;
    int optionsOpened = 0;
    int progressSaves = 0;
    int allWindowsCloses = 0;
    int progressLoads = 0;
    int progressResets = 0;
    int quitConfirmsOpened = 0;
    // Called with "save", "load" or "reset" after each progress request is counted.
    std::function<void(const char*)> onProgress;
    std::vector<cGamePanel*> windows;
    std::vector<cGamePanel*> closedWindows;
    std::vector<sDialog> confirms;
    std::vector<sDialog> messages;
    WindowEvent firstWindowOpened;
    WindowEvent allWindowsClosed;
    WindowEvent windowsChanged;

private:
    void tellProgress(const char* request) const
    {
        if (onProgress)
            onProgress(request);
    }
};

} // namespace test
