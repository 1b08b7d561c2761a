/*
 * Parses text into the value types by moving one RBS::ValueReader over the numbers. Points,
 * vectors, rectangles and ranges pass their fields in text order to a shared recursive template,
 * which reads straight into the target, so a failure midway leaves the earlier fields changed.
 * Color and Polygon loop by hand, since one scales its numbers and the other has no fixed length.
 */
#include "engine/base/ValueTypeText.h"

namespace {

// Reads values in order, one separator character between two; stops at the first failure, so
// the targets after it keep their values.
template <class T, class... Rest>
void readSeparated(RBS::ValueReader& reader, T& first, Rest&... rest)
{
    if (!reader.read(first))
        return;
    if constexpr (sizeof...(Rest) > 0)
    {
        if (reader.skipSeparator())
            readSeparated(reader, rest...);
    }
}

template <class... T>
void readValues(const RBS::String& text, T&... targets)
{
    if (text.isEmpty())
        return;
    RBS::ValueReader reader(text);
    readSeparated(reader, targets...);
}

} // namespace

void fromString(Point& target, const RBS::String& text)
{
    readValues(text, target.x, target.y);
}

void fromString(Vector2& target, const RBS::String& text)
{
    readValues(text, target.x, target.y);
}

void fromString(Rect& target, const RBS::String& text)
{
    readValues(text, target.min.x, target.min.y, target.max.x, target.max.y);
}

void fromString(Color& target, const RBS::String& text)
{
    if (text.isEmpty())
        return;
    float* const channels[4] = {&target.r, &target.g, &target.b, &target.a};
    RBS::ValueReader reader(text);
    for (int i = 0; i < 4; ++i)
    {
        float value = 0.0f;
        // The text 255,128 sets r to 1 and g to about 0.502; no separator follows for b, so b and
        // a stay.
        if ((i > 0 && !reader.skipSeparator()) || !reader.read(value))
            return; // the channels not read keep their exact values
        *channels[i] = value / 255.0f;
    }
}

void fromString(Range<int>& target, const RBS::String& text)
{
    readValues(text, target.min, target.max);
}

void fromString(Range<unsigned>& target, const RBS::String& text)
{
    readValues(text, target.min, target.max);
}

void fromString(Range<float>& target, const RBS::String& text)
{
    readValues(text, target.min, target.max);
}

void fromString(Polygon& target, const RBS::String& text)
{
    if (text.isEmpty())
        return;
    // Cleared before anything is read, so text without a readable pair leaves no points.
    target.clear();
    target.beginUpdate();
    RBS::ValueReader reader(text);
    float x = 0.0f;
    float y = 0.0f;
    if (reader.read(x))
    {
        reader.skipSeparator();
        while (!reader.atEnd() && reader.read(y))
        {
            // After the last y this fails, yet the point is still added, as both numbers were
            // read. From 1,2,3 comes (1, 2) alone.
            reader.skipSeparator();
            target.addPoint(Vector2(x, y));
            if (reader.atEnd() || !reader.read(x))
                break;
            reader.skipSeparator();
        }
    }
    target.endUpdate();
}
