#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Point.h"
#include "engine/base/iCursor.h"
#include "engine/os/SystemCursor.h"
#include "engine/ui/Control.h"

#include <array>
#include <map>
#include <memory>

class iIni;

namespace UI {
class cPicture;
}

// The mouse cursor: a control that follows the mouse in game units, not inheriting its parent's
// transform. Each mode of "config/common/cursor.ini" (a section named by the mode in upper case)
// has three states, normal, active and pressed, with the keys, for each state name s:
//   software_picture_s   the picture the renderer draws; also the hardware form's picture when the
//                        system draws alpha cursors (32 x 32 A8R8G8B8 PNG then)
//   software_hotspot_s   the point of the picture that points; empty: half its logical size
//   hardware_picture_s   the hardware form's picture on systems without alpha cursors
//   hardware_hotspot_s   the hardware form's hot spot
// The optional section ARROWS holds eight arrows for scrolling directions under the names "u", "ur",
// "r", "dr", "d", "dl", "l", "ul"; section COMMON the control keys.
//
// The hardware form shows the system cursor in the state's shape; the software form hides the
// system cursor and shows a picture child placed at minus the hot spot. What shows is worked out
// again at the first update after a change of mode, state, arrow direction or form, and after a
// mouse move over the active window. While the window is active in full screen the mouse is kept
// in the game area.
class cCursor : public UI::cControl, public iCursor
{
public:
    // The states; -1 shows an arrow.
    static constexpr int kArrowState = -1;
    static constexpr int kNormalState = 0;
    static constexpr int kActiveState = 1;
    static constexpr int kPressedState = 2;

    // The system cursor must outlive the control.
    cCursor(UI::cControl* parent, os::iSystemCursor& system);
    ~cCursor() override;

    // Fired when the cursor is deinitialised: whoever keeps a pointer to it forgets it here.
    DelegateList<iDelegate0<void>> deinitialised;

    void loadModes(int mode, const RBS::String& name) override;
    int getMode() const override { return m_mode; }
    void setMode(int mode) override;
    const Vector2& getArrowDirection() const override { return m_arrowDirection; }
    void setArrowDirection(const Vector2& direction) override;
    bool isHardware() const override { return m_hardware; }
    void setHardware(bool hardware) override;
    // In the iCursor sense: visible in the tree; enabled means active in the tree, and enable and
    // disable switch the control's activity (its per-frame update).
    bool isVisible() const override { return isVisibleInTree(); }
    void show() override { UI::cControl::show(); }
    void hide() override { UI::cControl::hide(); }
    bool isEnabled() const override { return isActiveInTree(); }
    void enable() override { activate(); }
    void disable() override { deactivate(); }

    // The control keys, then the arrows of section ARROWS when the ini has one. An arrow picture
    // that cannot be loaded throws.
    void load(const iIni& ini, const RBS::String& section) override;
    // Follows the mouse and shows the state it is in; resets the input's cursor-active flag and
    // the arrow direction for the next frame.
    void update() override;
    // Makes the picture child, loads section COMMON of the cursor ini and reads Input/hardware_cursor.
    void init() override;
    // Releases the mouse, hides the system cursor and lets its shapes go.
    void deinit() override;
    void onShow() override;
    void onEnable() override;
    void onDisable() override;

    // The window saw the mouse move.
    void onMouseMove();
    // Keeps the mouse in the game area while the window is active in full screen, else frees it.
    void updateClip();

    // The state shown (kArrowState to kPressedState).
    int getState() const { return m_state; }
    UI::cPicture* getPicture() const { return m_picture; }

private:
    struct sHardwareState
    {
        std::unique_ptr<os::iCursorShape> shape;
        Point hotSpot;
    };
    struct sSoftwareState
    {
        RBS::String picture;
        Vector2 hotSpot;
    };
    using HardwareStates = std::array<sHardwareState, 3>;
    using SoftwareStates = std::array<sSoftwareState, 3>;
    static constexpr std::size_t kArrowCount = 8;

    void loadHardwareState(const iIni& ini, const RBS::String& section, const char* state, sHardwareState& out);
    void loadSoftwareState(const iIni& ini, const RBS::String& section, const char* state, sSoftwareState& out);
    // Throws "Can't load cursor from file <name>" when the file does not exist.
    std::unique_ptr<os::iCursorShape> loadCursorFile(const RBS::String& file, Point hotSpot);
    int chooseState() const;
    void apply();
    void applyArrow();
    void showSystemArrow();
    void showHardware(const sHardwareState& state);
    void showSoftware(const sSoftwareState& state);
    void subscribeClipUpdates();
    void unsubscribeClipUpdates();
    void onLeftDown() { m_pressed = true; }
    void onLeftUp() { m_pressed = false; }
    void onRightDown() { setMouseWireframe(1); }
    void onRightUp() { setMouseWireframe(0); }
    // With Debug/enable_debug_features and Debug/mouse_wireframe.
    static void setMouseWireframe(int mode);

    os::iSystemCursor& m_system;
    std::map<int, HardwareStates> m_hardwareModes;
    std::array<sHardwareState, kArrowCount> m_hardwareArrows;
    std::array<sSoftwareState, kArrowCount> m_softwareArrows;
    std::map<int, SoftwareStates> m_softwareModes;
    UI::cPicture* m_picture = nullptr;
    Vector2 m_arrowDirection;
    bool m_arrowsLoaded = false;
    bool m_hardware = false;
    bool m_alphaCursors;
    bool m_pressed = false;
    int m_state = kNormalState;
    int m_mode = -1;
    bool m_applied = false;
    const iIni* m_ini = nullptr;
};
