#pragma once

#include "engine/base/Range.h"
#include "engine/base/String.h"

class iCurve;
class iIni;
class Polygon;

namespace Game {

// A range key in degrees, as radians at both ends; the default (in degrees) when the key is absent.
Range<float> readDegreeRange(const iIni& ini, const RBS::String& section, const char* key, Range<float> degrees);
// A single angle key in degrees, as radians.
float readDegrees(const iIni& ini, const RBS::String& section, const char* key, float degrees);

// Particles a second of an "emit_density" (given per 100 x 100 pixels) over that many square pixels.
inline float densityRate(float squarePixels, float density) { return squarePixels * density / 10000.0f; }
// The same over the polygon's bounding box; 0 for an empty polygon.
float densityRate(const Polygon& area, float density);

// The curves of one effect's section, fetched once at load from the set named by "curve_file".
// A set that is not loaded throws the resource manager's error. A curve that the set lacks is a
// warning naming the ini, the section and the curve, and leaves the lookup incomplete: such an
// effect emits nothing, so no particle ever reads a missing curve.
class cParticleCurves
{
public:
    cParticleCurves(const iIni& ini, const RBS::String& section);

    // The curve of that name in the set.
    const iCurve* fetch(const RBS::String& curveName);
    // The curve named by the key's value.
    const iCurve* fetchByKey(const char* key);
    // Whether every curve asked for was found.
    bool isComplete() const { return m_complete; }

private:
    const iIni& m_ini;
    const RBS::String& m_section;
    RBS::String m_curveSet;
    bool m_complete = true;
};

} // namespace Game
