/*
 * Holds the cursor state in public fields that the setters fill and the getters read back, so a
 * test can prepare it beforehand or check it afterwards; loading modes does nothing.
 */
#pragma once

#include "engine/base/iCursor.h"

#include <vector>

namespace test {

// The mouse cursor as a record: the modes set, whether it shows and is enabled, the arrow given.
class FakeCursor : public iCursor
{
public:
    void loadModes(int, const RBS::String&) override {}
    // The mode set last is the current one; -1 means none was set yet, or that the test has
    // cleared the list.
    int getMode() const override { return modes.empty() ? -1 : modes.back(); }
    void setMode(int mode) override { modes.push_back(mode); }
    const Vector2& getArrowDirection() const override { return arrow; }
    void setArrowDirection(const Vector2& direction) override { arrow = direction; }
    bool isHardware() const override { return hardware; }
    void setHardware(bool on) override { hardware = on; }
    bool isVisible() const override { return visible; }
    void show() override { visible = true; }
    void hide() override { visible = false; }
    bool isEnabled() const override { return enabled; }
    void enable() override { enabled = true; }
    void disable() override { enabled = false; }

    std::vector<int> modes;
    Vector2 arrow;
    bool hardware = false;
    bool visible = false;
    bool enabled = false;
};

} // namespace test
