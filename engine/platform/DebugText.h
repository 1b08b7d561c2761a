#pragma once

#include "engine/base/Color.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/ui/ControlTree.h"

#include <cstdint>

namespace UI {
class cPicture;
class cText;
} // namespace UI

namespace Debug {

// The developer overlay: a block of text over a translucent background with the frame rate, the
// mouse position, the renderer's triangle and batch counts and the lines printed during the frame
// (printLine). Its picture and text stand outside the control tree: the platform's frame updates
// them through update, and they are drawn like every other control. Only with the setting
// Debug/enable_debug_features does it hear keys: F1 with Alt shows or hides it, with Ctrl cycles the
// background (translucent, opaque, none), with Shift switches the printed lines on or off; the
// middle mouse button shows or hides it too. What it shows: Debug/show_fps, show_cursor_pos,
// show_triangles and show_custom_info. Files: "config/common/debug_text.ini" (sections BACK, a
// picture whose key "picture" names the background, and TEXT, a text whose font's files it loads).
class DebugText : public Singleton<DebugText>
{
public:
    // Background modes.
    static constexpr int kNoBackground = 0;
    static constexpr int kTranslucent = 1;
    static constexpr int kOpaque = 2;

    // Loads its files (a missing one throws) and makes its two controls, hidden.
    DebugText();
    // Unsubscribes from the input and schedules both controls for deletion.
    ~DebugText() override;
    DebugText(const DebugText&) = delete;
    DebugText& operator=(const DebugText&) = delete;

    // The frame's refresh while shown: builds the text, runs the function on the text and on the
    // background (the background only grows to the text), then forgets the printed lines.
    void update(UI::ControlFunction run);
    // While shown with show_custom_info on, the text is a line of the next refresh.
    void addLine(const RBS::String& text);
    // Shows or hides both controls, whatever the background mode; the background starts small.
    void toggle();
    void cycleBackground();
    // F1 pressed: Alt toggles; while shown, Ctrl cycles the background and Shift switches the
    // printed lines.
    void onKey();
    // The renderer's counts of the frame drawn.
    void setFrameStatistics(uint32_t triangles, uint32_t batches);

    bool isShown() const { return m_shown; }
    int getBackgroundMode() const { return m_backgroundMode; }
    const Vector2& getBackgroundExtent() const { return m_backgroundExtent; }
    UI::cPicture* getBackground() const { return m_background; }
    UI::cText* getText() const { return m_text; }

private:
    RBS::String buildText() const;
    void subscribeKeys();
    void unsubscribeKeys();

    UI::cPicture* m_background = nullptr;
    UI::cText* m_text = nullptr;
    Color m_backgroundColor;
    Vector2 m_backgroundExtent;
    RBS::String m_customText;
    bool m_shown = false;
    int m_backgroundMode = kTranslucent;
    uint32_t m_triangles = 0;
    uint32_t m_batches = 0;
    bool m_showFps = false;
    bool m_showCursorPosition = false;
    bool m_showTriangles = false;
    bool m_showCustomInfo = false;
};

// A line of the overlay's next refresh; nothing without an overlay.
void printLine(const RBS::String& text);

} // namespace Debug
