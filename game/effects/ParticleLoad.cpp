/*
 * Converts an effect's ini keys into the units its step code uses and looks up its curves. The
 * angle readers take a default in degrees, let the key replace it and return radians. The curve
 * lookup records a miss and carries on, so one load can report several.
 */
#include "game/effects/ParticleLoad.h"

#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/Polygon.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/IniKey.h"

namespace Game {

Range<float> readDegreeRange(const iIni& ini, const RBS::String& section, const char* key, Range<float> degrees)
{
    UI::readKey(ini, section, key, degrees);
    return Range<float>(degrees.min * Math::degToRad, degrees.max * Math::degToRad);
}

float readDegrees(const iIni& ini, const RBS::String& section, const char* key, float degrees)
{
    UI::readKey(ini, section, key, degrees);
    return degrees * Math::degToRad;
}

float densityRate(const Polygon& area, float density)
{
    if (area.isEmpty())
        return 0.0f;
    const Vector2 box = area.max() - area.min();
    // For example, a box of 200 x 100 at density 10 gives 20000 * 10 / 10000 = 20 particles a
    // second.
    return densityRate(box.x * box.y, density);
}

// Keeps references to ini and section, so both must outlive the lookup.
cParticleCurves::cParticleCurves(const iIni& ini, const RBS::String& section)
    : m_ini(ini), m_section(section), m_curveSet(ini.getValue(section, "curve_file"))
{}

const iCurve* cParticleCurves::fetch(const RBS::String& curveName)
{
    const iCurve* curve = iResourceManager::getInstance()->getCurve(m_curveSet, curveName);
    if (!curve)
    {
        // Never set back to true, so a later hit cannot hide this miss.
        m_complete = false;
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("'%1%' [%2%]: the curve '%3%' is not in '%4%'; the effect emits nothing.",
                                 m_ini.getName(), m_section, curveName, m_curveSet));
    }
    return curve;
}

const iCurve* cParticleCurves::fetchByKey(const char* key) { return fetch(m_ini.getValue(m_section, key)); }

} // namespace Game
