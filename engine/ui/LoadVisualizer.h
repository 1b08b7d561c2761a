#pragma once

#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

#include <cstddef>
#include <vector>

namespace UI {
class cProgressBar;
class cText;
}

// What a loader shows while it loads over several frames: it shows the screen, waits until it is
// shown, reports (done, total) after each step, hides it and waits until it is hidden.
class iLoadVisualizer
{
public:
    virtual ~iLoadVisualizer() = default;
    // done / total of the bar; a full bar for a total of 0.
    virtual void setProgress(unsigned done, unsigned total) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Visible and its appear ended.
    virtual bool isShown() const = 0;
    // Not visible and its disappear ended.
    virtual bool isHidden() const = 0;
};

// The loading screen: a panel from config/common/loader.ini (panel keys in "COMMON", a control
// layout whose "PROGRESS_LOADING" must be a progress bar). The bar's two pictures keep one more
// reference for the screen's lifetime, so that unloading the groups being loaded never takes them
// away from the screen. A text "TIP_LOADING" with a key "strings" (string-table keys, comma
// separated) shows the next of them each time the screen is shown, round and round.
class cLoadVisualizer : public iLoadVisualizer, public cGamePanel
{
public:
    explicit cLoadVisualizer(UI::cControl* parent) : cGamePanel(parent) {}

    // Loads the panel keys, holds the bar's pictures and builds the layout under itself. A layout
    // without the progress bar throws the layout's lookup error; a missing picture, the resource
    // manager's.
    void init() override;
    // Lets go of the bar's pictures.
    void deinit() override;

    void setProgress(unsigned done, unsigned total) override;
    // Appears without its sound, the bar empty, the next tip on its text.
    void show() override;
    // Disappears without its sound.
    void hide() override;
    bool isShown() const override;
    bool isHidden() const override;

    UI::cProgressBar* getProgressBar() const { return m_progressBar; }
    // The tip text, none without one; the keys it goes through.
    UI::cText* getTipText() const { return m_tipText; }
    const std::vector<RBS::String>& getTipKeys() const { return m_tipKeys; }
    // The tip the next show takes (its index modulo the keys' count).
    void setNextTip(size_t index) { m_nextTip = index; }

private:
    // Loads the picture and keeps its name to unload; nothing for an empty name.
    void hold(RBS::String& field, const RBS::String& picture);

    UI::cProgressBar* m_progressBar = nullptr;
    RBS::String m_pictureBackground;
    RBS::String m_pictureProgress;
    UI::cText* m_tipText = nullptr;
    std::vector<RBS::String> m_tipKeys;
    size_t m_nextTip = 0;
};
