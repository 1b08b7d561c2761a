#pragma once

// The text forms of the value types, read as numbers separated by exactly one character each
// (usually a comma) through RBS::ValueReader: '3,4', '3;4' and '3, 4' all give (3, 4), while
// '3 ,4' reads x only. Empty text leaves the target unchanged, and so does every number that
// cannot be read, together with all the numbers after it. Includes Format.h, so this header
// brings every fromString overload and the typed split.

#include "engine/base/Color.h"
#include "engine/base/Format.h"
#include "engine/base/Point.h"
#include "engine/base/Polygon.h"
#include "engine/base/Range.h"
#include "engine/base/Rect.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"

// int x, int y.
void fromString(Point& target, const RBS::String& text);
// float x, float y.
void fromString(Vector2& target, const RBS::String& text);
// Four floats: left, top, right, bottom (the min corner, then the max corner).
void fromString(Rect& target, const RBS::String& text);
// Red, green, blue and alpha, each 0 to 255 (floats), divided by 255; missing channels keep
// their value.
void fromString(Color& target, const RBS::String& text);
// Min, then max.
void fromString(Range<int>& target, const RBS::String& text);
void fromString(Range<unsigned>& target, const RBS::String& text);
void fromString(Range<float>& target, const RBS::String& text);
// x and y pairs, one separator character after every number. The old points are removed and
// the bounds recomputed from the new ones; reading stops at the end of the text or at the first
// number that cannot be read, and a trailing x without its y is dropped.
void fromString(Polygon& target, const RBS::String& text);
