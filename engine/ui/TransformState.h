#pragma once

#include "engine/base/String.h"
#include "engine/base/Vector2.h"

class iIni;

// The four channels a curve controller drives: the rest pose of a panel, the base values of a
// controller.
struct sTransformState
{
    Vector2 position;
    Vector2 scale{1.0f, 1.0f};
    // Degrees.
    float angle = 0.0f;
    // 0..1, read unscaled.
    float alpha = 1.0f;

    // "position", "scale" (x,y), "angle" and "alpha" (floats); absent keys leave their channel.
    void load(const iIni& ini, const RBS::String& section);
};
