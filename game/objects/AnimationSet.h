#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Range.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/ui/Animation.h"

#include <array>
#include <cstdint>
#include <memory>

class iIni;

namespace Game {

// How many directions a figure's animation has; the direction index runs over them.
enum eDirectionMode : int32_t
{
    DIRECTION_MODE_ONE = 0,   // 0: the only one
    DIRECTION_MODE_TWO = 1,   // 0 right, 1 left
    DIRECTION_MODE_FOUR = 2,  // 0 up-right, 1 down-right, 2 down-left, 3 up-left
    DIRECTION_MODE_EIGHT = 3, // 0 up, then clockwise to 7 up-left
};

// One direction of an animation: its frames, how the body picture is mirrored and placed while it
// plays, and the optional groups of cycles with pauses before each group.
struct DirectionAnimation
{
    UI::Animation frames;
    bool mirrorX = false; // upside down (picture transform flag 1)
    bool mirrorY = false; // left to right (picture transform flag 2)
    Vector2 offset;       // of the body picture from the figure
    Range<float> animDelay;
    Range<unsigned> countCycles; // a maximum of 0: no groups, no pauses
    float pauseLeft = 0.0f;
    unsigned cyclesLeft = 0;

    // The animation keys, then "mirror_x", "mirror_y", "anim_delay", "count_cycles", "offset";
    // an absent key leaves its value.
    void load(const iIni& ini, const RBS::String& section);
    // Flipped left to right: mirrorY inverted, the offset's x negated.
    DirectionAnimation mirrored() const;
};

// One named animation of a figure in one of the direction modes, read from a base section S and
// its direction sections (S + "_U", "_UR", ... by mode); directions a mode may leave out are
// mirrored copies of their opposites. An action handler may be bound to one frame.
class AnimationSet
{
public:
    using ActionHandler = iDelegate1<void, const RBS::String&>;
    static constexpr unsigned kNoActionFrame = 0xFFFFFFFFu;
    static constexpr size_t kDirectionCount = 8;

    // Reads the set; false when none of the sections the mode needs exists.
    bool load(eDirectionMode mode, const iIni& ini, const RBS::String& section);
    // Takes the directions, effect offsets and mode of a loaded set; the action frame and handler
    // stay as they are.
    void copyFramesFrom(const AnimationSet& loaded);

    eDirectionMode getMode() const { return m_mode; }
    DirectionAnimation& getDirection(size_t index) { return m_directions[index]; }
    const DirectionAnimation& getDirection(size_t index) const { return m_directions[index]; }
    // Where action effects appear from the figure, by direction index.
    Vector2 getFxOffset(size_t index) const { return m_fxOffsets[index]; }
    unsigned getActionFrame() const { return m_actionFrame; }
    ActionHandler* getActionHandler() const { return m_actionHandler.get(); }
    // Takes the handler (deleting the one it had).
    void setActionHandler(unsigned frame, ActionHandler* handler);

    // The direction index of a facing vector (y grows downwards), by mode.
    static size_t directionOf8(Vector2 facing);
    static size_t directionOf4(const Vector2& facing);
    static size_t directionOf2(const Vector2& facing);
    size_t directionOf(const Vector2& facing) const;
    // Whether the figure shows its front in the direction.
    bool isFacingViewer(size_t index) const;

private:
    bool load1(const iIni& ini, const RBS::String& section);
    bool load2(const iIni& ini, const RBS::String& section);
    bool load4(const iIni& ini, const RBS::String& section);
    bool load8(const iIni& ini, const RBS::String& section);
    void readFxOffsets(const iIni& ini, const RBS::String& section, std::initializer_list<const char*> keys);
    // The direction from S + suffix when that section exists, else the mirrored source.
    void loadOrMirror(size_t index, const iIni& ini, const RBS::String& section, const char* suffix, size_t source);

    std::array<DirectionAnimation, kDirectionCount> m_directions;
    std::array<Vector2, kDirectionCount> m_fxOffsets;
    eDirectionMode m_mode = DIRECTION_MODE_EIGHT;
    unsigned m_actionFrame = kNoActionFrame;
    std::unique_ptr<ActionHandler> m_actionHandler;
};

} // namespace Game
