/*
 * Works out which part of which texture to draw, how large the quad is and whether it is filtered,
 * then hands a sprite to iGraphics. Setters mostly just store values and raise m_frameDirty or
 * m_autoFilterDirty. updateTransform and getTextureRect call refreshFrame when the frame is dirty,
 * and that brings the animation time into range and derives texture, rectangle and half size. The
 * filtering decision follows in updateTransform, since it depends on the world matrix.
 */
#include "engine/ui/Picture.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Sprite.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iIni.h"
#include "engine/base/iSettings.h"
#include "engine/base/iTexture.h"
#include "engine/ui/ControlFactory.h"

#include <cmath>

namespace UI {

namespace {

bool g_defaultAutoFiltering = false;

// The time moved into [0, length] by whole lengths, as a looped animation shows it. A looped
// animation of no length stays at 0.
float wrapLoopedTime(float time, float length)
{
    if (length == 0.0f)
        return 0.0f;
    // With a length of 2, a time of 5 becomes 1. A time equal to the length is left alone, so the
    // end itself can still be shown.
    if (time > length)
        return time - std::trunc(time / length) * length;
    // Truncation goes towards zero, hence the extra length: with a length of 2, -0.5 becomes 1.5.
    if (time < 0.0f)
        return time - (std::trunc(time / length) - 1.0f) * length;
    return time;
}

// Accepts -1 as well, so a mirrored picture still counts as unscaled.
bool isUnit(float value) { return std::fabs(value) >= 0.99999f && std::fabs(value) <= 1.00001f; }

} // namespace

void setDefaultAutoFiltering(bool on) { g_defaultAutoFiltering = on; }

void loadDefaultUiParams()
{
    g_defaultAutoFiltering = readBoolSetting("UI", "default_autofiltering", g_defaultAutoFiltering);
}

cPicture::cPicture(cControl* parent) : cControl(parent), m_autoFiltering(g_defaultAutoFiltering) {}

// The animationFinished delegates are not copied. Both dirty flags are raised so that the frame
// and the filtering are derived again for this picture.
cPicture& cPicture::operator=(const cPicture& other)
{
    if (&other == this)
        return *this;
    cControl::operator=(other);
    m_textureRect = other.m_textureRect;
    m_animation = other.m_animation;
    m_animationTime = other.m_animationTime;
    m_autoFiltering = other.m_autoFiltering;
    m_frameDirty = true;
    m_autoFilterDirty = true;
    return *this;
}

cControl* cPicture::clone(cControl* newParent)
{
    cPicture* copy = createControl<cPicture>(newParent);
    *copy = *this;
    copy->setAnimationTime(0.0f);
    return copy;
}

bool cPicture::isControlType(eControlType type) const
{
    return type == CONTROL_TYPE_PICTURE || cControl::isControlType(type);
}

void cPicture::load(const iIni& ini, const RBS::String& section)
{
    cControl::load(ini, section);
    fromString(m_textureRect, ini.getValue(section, "texture_rect"));
    m_animation.load(ini, section);
    m_frameDirty = true;
    invalidateLocalTransform();
    fromString(m_autoFiltering, ini.getValue(section, "auto_filtering"));
    m_autoFilterDirty = true;
}

void cPicture::setAutoFiltering(bool on)
{
    m_autoFiltering = on;
    m_autoFilterDirty = true;
}

void cPicture::setTexture(iTexture* texture)
{
    cControl::setTexture(texture);
    m_frameDirty = true;
}

void cPicture::setPicture(const RBS::String& name)
{
    cControl::setPicture(name);
    m_animation.setPicture(name);
    m_frameDirty = true;
    invalidateLocalTransform();
    // A rectangle whose max is zero tells refreshFrame to take the whole texture; keeping the old
    // one would cut the new picture to the previous size.
    m_textureRect = Rect();
}

void cPicture::invalidateTransform()
{
    cControl::invalidateTransform();
    m_frameDirty = true;
}

void cPicture::invalidateLocalTransform()
{
    cControl::invalidateLocalTransform();
    // Only auto filtering depends on the transform. With it off, the blend flag stays as it was
    // set.
    if (m_autoFiltering)
        m_autoFilterDirty = true;
}

void cPicture::invalidateWorldTransform()
{
    cControl::invalidateWorldTransform();
    if (m_autoFiltering)
        m_autoFilterDirty = true;
}

Rect cPicture::getTextureRect()
{
    if (m_frameDirty)
        refreshFrame();
    return m_textureRect;
}

void cPicture::setTextureRect(const Rect& rect)
{
    m_textureRect = rect;
    m_frameDirty = true;
    invalidateLocalTransform();
}

// The time is worked out before the new animation is copied in, because keeping the time needs the
// old animation's length and looping. An old loop of 2 seconds at time 5 starts the new animation
// at 1; 25 percent of a new length of 2 starts it at 0.5. A time outside the new animation is
// corrected at the next refresh.
void cPicture::setAnimation(const Animation& animation, int origin, float value)
{
    float time = 0.0f;
    switch (origin)
    {
    case ANIMATION_ORIGIN_START: break;
    case ANIMATION_ORIGIN_KEEP:
        time = m_animation.isLooped() ? wrapLoopedTime(m_animationTime, m_animation.getLength()) : m_animationTime;
        break;
    case ANIMATION_ORIGIN_END: time = animation.getLength(); break;
    case ANIMATION_ORIGIN_PERCENT: time = animation.getLength() * value / 100.0f; break;
    case ANIMATION_ORIGIN_TIME: time = value; break;
    default: throw Debug::Exception(getLocalizedText("error_control_bad_anim_origin"));
    }
    m_animation = animation;
    setAnimationTime(time);
}

// Lets the time run out of range; wrapping, clamping and the finished event wait until
// refreshFrame needs the frame.
void cPicture::advanceAnimation(float seconds)
{
    m_animationTime += seconds;
    m_frameDirty = true;
}

void cPicture::setAnimationLength(float seconds)
{
    m_animation.setLength(seconds);
    m_frameDirty = true;
}

void cPicture::setAnimationTime(float seconds)
{
    m_animationTime = seconds;
    m_frameDirty = true;
}

void cPicture::setFrameIndex(unsigned index)
{
    m_animationTime = m_animation.getTimeOfIndex(index);
    m_frameDirty = true;
    invalidateLocalTransform();
}

void cPicture::updateTransform()
{
    // The frame comes first because it sets the half size, and the filtering last because it reads
    // the world matrix.
    if (m_frameDirty)
        refreshFrame();
    cControl::updateTransform();
    if (m_autoFilterDirty)
        decideFiltering();
}

void cPicture::draw() { drawQuad(getFinalColor()); }

void cPicture::drawQuad(const Color& finalColor, unsigned addedBlendFlags)
{
    iGraphics* graphics = iGraphics::getInstance();
    if (!graphics)
        return;
    const Matrix3& world = getWorldMatrix();
    // A place or scale past float's range (huge values in the data) is not drawn.
    if (!world.isFinite())
        return;
    sSprite sprite;
    // Must come before the texture is read: this call may refresh the frame, and for an animation
    // that also replaces the texture.
    sprite.rect = getTextureRect();
    sprite.texture = getTexture();
    sprite.world = &world;
    sprite.color = finalColor;
    sprite.flags = getBlendFlags() | addedBlendFlags;
    sprite.addressU = getAddressModeU();
    sprite.addressV = getAddressModeV();
    graphics->drawSprite(sprite);
}

void cPicture::refreshFrame()
{
    const bool animated = m_animation.getSequenceSize() != 0;
    if (!getTexture() && !animated)
    {
        m_frameDirty = false;
        return;
    }
    // An animation overrides both texture and rectangle. Otherwise a rectangle set by hand or
    // loaded is kept, and only one with a zero max is filled from the texture's region.
    if (animated)
    {
        bringTimeIntoAnimation();
        setTexture(m_animation.getFrameTexture(m_animationTime));
        m_textureRect = m_animation.getFrameRect(m_animationTime);
    }
    else if (m_textureRect.max == Vector2(0.0f, 0.0f))
        m_textureRect = Rect(Vector2(0.0f, 0.0f), getTexture()->getRegion().pixelSize());
    // A rectangle from (10, 20) to (74, 52) gives a half size of (32, 16).
    setHalfSize((m_textureRect.max - m_textureRect.min) * 0.5f);
    // Cleared last, because setTexture above raises the flag again; clearing it earlier would
    // leave the frame dirty after every animated refresh.
    m_frameDirty = false;
}

void cPicture::bringTimeIntoAnimation()
{
    const float length = m_animation.getLength();
    if (m_animationTime <= length && m_animationTime >= 0.0f)
        return;
    if (m_animation.isLooped())
    {
        m_animationTime = wrapLoopedTime(m_animationTime, length);
        return;
    }
    // After clamping, the time is in range, so the event does not repeat until the time is moved
    // out again. The event fires before refreshFrame picks the frame, so a time set by a handler
    // already counts for this one.
    m_animationTime = m_animationTime > length ? length : 0.0f;
    animationFinished.fire();
}

void cPicture::decideFiltering()
{
    if (m_autoFiltering)
    {
        const Matrix3& m = getWorldMatrix();
        // The product is nonzero only when all four terms are, as in a turn by 45 degrees, where
        // its size is 0.25. A quarter turn gives 0 here but has zeros on the diagonal, so the
        // isUnit tests switch filtering on for it.
        const bool rotated = std::fabs(m.m[0][0] * m.m[0][1] * m.m[1][0] * m.m[1][1]) > 0.00001f;
        setBlendFlag(BLEND_USE_FILTERING, rotated || !isUnit(m.m[0][0]) || !isUnit(m.m[1][1]));
    }
    m_autoFilterDirty = false;
}

} // namespace UI
