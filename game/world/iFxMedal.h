#pragma once

#include "engine/base/Polygon.h"
#include "engine/base/Vector2.h"

namespace Game {

// The stars over the medal of the level complete panel as the panel drives them (implementation:
// the medal effect, a control under the panel's medal group, made by Makers::medalStars).
class iFxMedal
{
public:
    virtual ~iFxMedal() = default;

    // The area stars are born in, relative to the effect; the bounds' surface sets the rate.
    virtual void setEmitRect(const Polygon& area) = 0;
    // Stars are born only while emitting; those born live on after it stops.
    virtual void setEmitting(bool emitting) = 0;
    virtual bool isEmitting() const = 0;
    // The effect's place relative to its parent.
    virtual void place(const Vector2& position) = 0;
    // Leaves the control tree through deferred deletion; the caller forgets it.
    virtual void remove() = 0;
};

} // namespace Game
