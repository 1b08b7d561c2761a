/*
 * Reads the directions of one animation from an ini and maps a facing vector to a direction index.
 * load picks the reader for the mode; it loads the sections drawn for the right side first, then
 * fills the left side from its own sections or by mirroring. The order of indices is shared by the
 * readers, the effect offsets, directionOf and isFacingViewer, so they must change together.
 */
#include "game/objects/AnimationSet.h"

#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"

namespace Game {

void DirectionAnimation::load(const iIni& ini, const RBS::String& section)
{
    frames.load(ini, section);
    fromString(mirrorX, ini.getValue(section, "mirror_x"));
    fromString(mirrorY, ini.getValue(section, "mirror_y"));
    fromString(animDelay, ini.getValue(section, "anim_delay"));
    fromString(countCycles, ini.getValue(section, "count_cycles"));
    fromString(offset, ini.getValue(section, "offset"));
}

DirectionAnimation DirectionAnimation::mirrored() const
{
    DirectionAnimation copy = *this;
    // mirrorX stays as it is. An offset of (5, -3) becomes (-5, -3), and mirroring twice gives the
    // original back.
    copy.mirrorY = !mirrorY;
    copy.offset.x = -offset.x;
    return copy;
}

void AnimationSet::setActionHandler(unsigned frame, ActionHandler* handler)
{
    m_actionFrame = frame;
    m_actionHandler.reset(handler);
}

bool AnimationSet::load(eDirectionMode mode, const iIni& ini, const RBS::String& section)
{
    // Stored before reading, so the mode changes even when load returns false.
    m_mode = mode;
    switch (mode)
    {
    case DIRECTION_MODE_ONE:
        return load1(ini, section);
    case DIRECTION_MODE_TWO:
        return load2(ini, section);
    case DIRECTION_MODE_FOUR:
        return load4(ini, section);
    case DIRECTION_MODE_EIGHT:
        return load8(ini, section);
    }
    return false;
}

void AnimationSet::copyFramesFrom(const AnimationSet& loaded)
{
    // The records are copied, not shared, because their pause and cycle counters change while a
    // player runs them.
    m_directions = loaded.m_directions;
    m_fxOffsets = loaded.m_fxOffsets;
    m_mode = loaded.m_mode;
}

void AnimationSet::readFxOffsets(const iIni& ini, const RBS::String& section, std::initializer_list<const char*> keys)
{
    // The position of a key in the list is its direction index, so the lists must follow the order
    // of eDirectionMode.
    size_t index = 0;
    for (const char* key : keys)
        fromString(m_fxOffsets[index++], ini.getValue(section, key));
}

void AnimationSet::loadOrMirror(size_t index, const iIni& ini, const RBS::String& section, const char* suffix,
                                size_t source)
{
    // The source direction must be loaded before this call, or an unfilled record would be
    // mirrored.
    const RBS::String own = section + suffix;
    if (ini.hasSection(own))
        m_directions[index].load(ini, own);
    else
        m_directions[index] = m_directions[source].mirrored();
}

bool AnimationSet::load1(const iIni& ini, const RBS::String& section)
{
    if (!ini.hasSection(section))
        return false;
    m_directions[0].load(ini, section);
    return true;
}

bool AnimationSet::load2(const iIni& ini, const RBS::String& section)
{
    // Effect offsets come from the base section itself, not from the direction sections, and are
    // read before the check below.
    readFxOffsets(ini, section, {"fx_offset_r", "fx_offset_l"});
    if (!ini.hasSection(section + "_R"))
        return false;
    m_directions[0].load(ini, section + "_R");
    loadOrMirror(1, ini, section, "_L", 0);
    return true;
}

bool AnimationSet::load4(const iIni& ini, const RBS::String& section)
{
    readFxOffsets(ini, section, {"fx_offset_ur", "fx_offset_dr", "fx_offset_dl", "fx_offset_ul"});
    // Either right-hand section is enough to go on; left-hand sections alone are not.
    if (!ini.hasSection(section + "_UR") && !ini.hasSection(section + "_DR"))
        return false;
    m_directions[0].load(ini, section + "_UR");
    m_directions[1].load(ini, section + "_DR");
    // Up-left mirrors up-right (3 from 0) and down-left mirrors down-right (2 from 1).
    loadOrMirror(3, ini, section, "_UL", 0);
    loadOrMirror(2, ini, section, "_DL", 1);
    return true;
}

bool AnimationSet::load8(const iIni& ini, const RBS::String& section)
{
    readFxOffsets(ini, section,
                  {"fx_offset_u", "fx_offset_ur", "fx_offset_r", "fx_offset_dr", "fx_offset_d", "fx_offset_dl",
                   "fx_offset_l", "fx_offset_ul"});
    const char* const ownSuffixes[] = {"_U", "_UR", "_R", "_DR", "_D"};
    bool found = false;
    // Left-hand sections do not count here: a set with only "_L" is refused.
    for (const char* suffix : ownSuffixes)
        found = found || ini.hasSection(section + suffix);
    if (!found)
        return false;
    for (size_t index = 0; index < std::size(ownSuffixes); ++index)
        m_directions[index].load(ini, section + ownSuffixes[index]);
    // Mirrored pairs add up to 8: 5 from 3, 6 from 2, 7 from 1. Up (0) and down (4) have no
    // partner.
    loadOrMirror(5, ini, section, "_DL", 3);
    loadOrMirror(6, ini, section, "_L", 2);
    loadOrMirror(7, ini, section, "_UL", 1);
    return true;
}

size_t AnimationSet::directionOf8(Vector2 facing)
{
    // Works on a copy, so the caller's vector keeps its length. A zero vector gives 2, right.
    facing.safeNormalize();
    if (facing.x == 0.0f && facing.y == 0.0f)
        return 2;
    size_t index = 4;
    // y alone picks the band from up to down as if facing right. (-3, -3) normalises to about
    // (-0.707, -0.707), which gives 1, and the negative x below turns it into 7, up-left.
    if (facing.y < -0.923879f)
        index = 0;
    else if (facing.y < -0.382683f)
        index = 1;
    else if (facing.y < 0.382683f)
        index = 2;
    else if (facing.y < 0.923879f)
        index = 3;
    // Straight up and straight down are left alone, whatever the sign of x.
    if (facing.x < 0.0f && index >= 1 && index <= 3)
        index = 8 - index;
    return index;
}

size_t AnimationSet::directionOf4(const Vector2& facing)
{
    // A level facing counts as down, and x of 0 as right: (1, 0) gives 1, (-1, 0) gives 2 and (0,
    // -1) gives 0.
    if (facing.y < 0.0f)
        return facing.x >= 0.0f ? 0 : 3;
    return facing.x >= 0.0f ? 1 : 2;
}

size_t AnimationSet::directionOf2(const Vector2& facing) { return facing.x >= 0.0f ? 0 : 1; }

size_t AnimationSet::directionOf(const Vector2& facing) const
{
    switch (m_mode)
    {
    case DIRECTION_MODE_TWO:
        return directionOf2(facing);
    case DIRECTION_MODE_FOUR:
        return directionOf4(facing);
    case DIRECTION_MODE_EIGHT:
        return directionOf8(facing);
    case DIRECTION_MODE_ONE:
        break;
    }
    // A set of one direction uses index 0 whatever the facing.
    return 0;
}

bool AnimationSet::isFacingViewer(size_t index) const
{
    switch (m_mode)
    {
    case DIRECTION_MODE_FOUR:
        return index == 1 || index == 2;
    case DIRECTION_MODE_EIGHT:
        // Pure sideways, 2 and 6, counts as front; only the upward directions 0, 1 and 7 show the
        // back.
        return index >= 2 && index <= 6;
    case DIRECTION_MODE_ONE:
    case DIRECTION_MODE_TWO:
        break;
    }
    // Modes of one or two directions have no upward view, so they count as front.
    return true;
}

} // namespace Game
