#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Rect.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Control.h"

namespace UI {

// Where setAnimation starts the new animation.
enum eAnimationOrigin : int
{
    ANIMATION_ORIGIN_START = 0,
    ANIMATION_ORIGIN_KEEP = 1,    // the current time, wrapped into the current animation when it loops
    ANIMATION_ORIGIN_END = 2,
    ANIMATION_ORIGIN_PERCENT = 3, // value percent of the new length
    ANIMATION_ORIGIN_TIME = 4,    // value seconds
};

// The control that draws: one textured, coloured quad, the size of its texture rectangle, placed
// by the world matrix. The texture and rectangle come from the picture (a texture name with an
// optional rectangle) or from the embedded animation at the animation time. The picture does not
// advance its animation itself: its owner calls advanceAnimation or sets the time.
//
// With auto filtering on it keeps its use_filtering blend flag up to date: off while drawn at
// scale ±1 without rotation (pixel-exact), on otherwise. The frame (texture, rectangle, half
// size) and the filtering are brought up to date lazily, when drawn or asked for.
class cPicture : public cControl
{
public:
    using FinishedEvent = DelegateList<iDelegate0<void>>;

    // Fired when a drawn non-looped animation runs past its end or before its start.
    FinishedEvent animationFinished;

    // Auto filtering starts from the program-wide default.
    explicit cPicture(cControl* parent);
    // The control copy, then rectangle, animation, its time and auto filtering.
    cPicture& operator=(const cPicture& other);

    // A picture under the new parent with this one's state; its animation starts at time 0.
    cControl* clone(cControl* newParent) override;
    eControlType getControlType() const override { return CONTROL_TYPE_PICTURE; }
    bool isControlType(eControlType type) const override;
    // The control keys, "texture_rect", the animation keys, "auto_filtering".
    void load(const iIni& ini, const RBS::String& section) override;
    void updateTransform() override;
    void draw() override;
    void setTexture(iTexture* texture) override;
    // The control's picture and the animation's; the rectangle is taken afresh at the next
    // refresh (the whole texture or the animation frame).
    void setPicture(const RBS::String& name) override;
    void invalidateTransform() override;
    void invalidateLocalTransform() override;
    void invalidateWorldTransform() override;

    // Refreshes the frame first.
    virtual Rect getTextureRect();
    virtual void setTextureRect(const Rect& rect);
    // Copies the animation in and starts it at the origin's time (eAnimationOrigin); another
    // origin throws "error_control_bad_anim_origin" and changes nothing.
    virtual void setAnimation(const Animation& animation, int origin, float value);
    virtual void advanceAnimation(float seconds);
    virtual float getAnimationLength() const { return m_animation.getLength(); }
    virtual void setAnimationLength(float seconds);
    virtual float getAnimationTime() const { return m_animationTime; }
    virtual void setAnimationTime(float seconds);
    virtual bool isAnimationLooped() const { return m_animation.isLooped(); }
    virtual void setAnimationLooped(bool looped) { m_animation.setLooped(looped); }
    virtual Vector2 getFrameSize() const { return m_animation.getFrameSize(); }
    virtual unsigned getFrameNumber() const { return m_animation.getFrameNumber(m_animationTime); }
    virtual unsigned getFrameCount() const { return static_cast<unsigned>(m_animation.getSequenceSize()); }
    // 1-based position in the sequence.
    virtual unsigned getFrameIndex() const { return m_animation.getFrameIndex(m_animationTime); }
    virtual void setFrameIndex(unsigned index);

    bool isAutoFiltering() const { return m_autoFiltering; }
    // The decision is taken again at the next transform update.
    void setAutoFiltering(bool on);
    const Animation& getAnimation() const { return m_animation; }

protected:
    // Draws the quad once in that final colour, with these blend flags added to the picture's own,
    // leaving the picture's colour and flags as they are (a highlight drawn over the picture).
    void drawQuad(const Color& finalColor, unsigned addedBlendFlags = 0);

private:
    // Texture, rectangle and half size from the picture or the animation frame.
    void refreshFrame();
    // Brings the time into the animation: wrapped when looped, else clamped with the finished event.
    void bringTimeIntoAnimation();
    void decideFiltering();

    Rect m_textureRect;
    Animation m_animation;
    float m_animationTime = 0.0f;
    bool m_autoFiltering;
    bool m_frameDirty = false;
    bool m_autoFilterDirty = true;
};

// The auto filtering every picture made afterwards starts with; off until set.
void setDefaultAutoFiltering(bool on);
// Reads the default from the setting UI/"default_autofiltering" (unchanged when it is not set).
void loadDefaultUiParams();

} // namespace UI
