#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"

// The mouse cursor (implementation: cCursor, a control of the tree). It shows one of the modes the
// application loads, in the state the mouse is in (normal, over something active, pressed), or an
// arrow for a scrolling direction; in the system's hardware form or as a picture the renderer
// draws. Every change of mode, arrow direction or form takes effect at the cursor's next update.
class iCursor : public Singleton<iCursor>
{
public:
    // Reads the section of the upper-cased name from the cursor ini and keeps its three states
    // under the id. A state picture that cannot be loaded throws.
    virtual void loadModes(int mode, const RBS::String& name) = 0;
    // -1 until a mode is set: the system arrow then shows.
    virtual int getMode() const = 0;
    virtual void setMode(int mode) = 0;
    virtual const Vector2& getArrowDirection() const = 0;
    // Callers set it every frame they want an arrow; the cursor's update sets it back to (0, 0).
    virtual void setArrowDirection(const Vector2& direction) = 0;
    virtual bool isHardware() const = 0;
    virtual void setHardware(bool hardware) = 0;
    // Visible in the tree: its own switch and every ancestor's.
    virtual bool isVisible() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Active in the tree: while it is, the cursor follows the mouse every frame.
    virtual bool isEnabled() const = 0;
    virtual void enable() = 0;
    virtual void disable() = 0;
};
