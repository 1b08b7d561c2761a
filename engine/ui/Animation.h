#pragma once

#include "engine/base/Rect.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"

#include <cstddef>
#include <vector>

class iIni;
class iTexture;

namespace UI {

// A picture that changes over time: frames cut from one sprite sheet (row by row from the top left)
// or taken from a frame folder ("name/01.png", "name/02.png", ...), a sequence of 1-based frame
// numbers in play order, a length in seconds and a loop switch. A plain value: copies carry the
// frames. The frames are built at the first query after the picture name or the keys changed.
class Animation
{
public:
    // More entries than this in a sequence is a malformed sequence.
    static constexpr std::size_t kMaxSequenceSize = 65536;
    // A sheet is cut into at most this many frames.
    static constexpr std::size_t kMaxFrameCount = 65536;

    Animation() = default;
    Animation(const Animation&) = default;
    Animation& operator=(const Animation&) = default;
    virtual ~Animation() = default;

    // Reads "picture", "anim_looped", "anim_length", "anim_frame_size", "anim_frame_delay",
    // "anim_sequence" and "anim_frame_count"; a malformed sequence throws.
    virtual void load(const iIni& ini, const RBS::String& section);

    // A sheet texture name or a frame-folder name; another name rebuilds the frames.
    void setPicture(const RBS::String& name);

    // The frame number shown at a time (1 when there is no sequence or no length).
    unsigned getFrameNumber(float time) const;
    // The 1-based position in the sequence at a time.
    unsigned getFrameIndex(float time) const;
    // The time at which a 1-based position starts.
    float getTimeOfIndex(unsigned index) const;
    // The frame shown at a time; none and the empty rectangle without a picture name or for a
    // frame number that names no built frame.
    iTexture* getFrameTexture(float time);
    Rect getFrameRect(float time);

    float getLength() const { return m_length; }
    void setLength(float length) { m_length = length; }
    bool isLooped() const { return m_looped; }
    void setLooped(bool looped) { m_looped = looped; }
    Vector2 getFrameSize() const { return m_frameSize; }
    const std::vector<unsigned>& getSequence() const { return m_sequence; }
    std::size_t getSequenceSize() const { return m_sequence.size(); }
    // How many frames the picture gave (builds them first).
    std::size_t getBuiltFrameCount();

    // Parses the frame-sequence text ("1-4:2, 7, 9-8") into out; throws the sequence error naming
    // the text for a malformed one or one of more than kMaxSequenceSize entries.
    static void parseSequence(const RBS::String& text, std::vector<unsigned>& out);

private:
    void buildFrames();
    void buildFolderFrames();
    void buildSheetFrames(iTexture& sheet);
    // The built frame of a time's frame number, or none.
    std::size_t frameSlot(float time);
    // The sequence position k of a time (t / L × n truncated), for a sequence of two or more.
    long long sequencePosition(float time) const;

    std::vector<iTexture*> m_frameTextures;
    std::vector<Rect> m_frameRects;
    RBS::String m_pictureName;
    std::vector<unsigned> m_sequence;
    float m_length = 1.0f;
    bool m_looped = true;
    Vector2 m_frameSize{2.0f, 2.0f};
    bool m_framesBuilt = false;
};

// The picture of frame number (from 1) in a frame folder: "folder/01.png", "folder/02.png", ...
RBS::String folderFrameName(const RBS::String& folder, unsigned number);

} // namespace UI
