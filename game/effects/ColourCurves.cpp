/*
 * Turns up to four curves into a colour for a given position. Loading resolves the curve pointers
 * once, and sampling only reads them, so a missing curve is reported at load and not on every
 * sample.
 */
#include "game/effects/ColourCurves.h"

#include "engine/base/Format.h"
#include "engine/base/iCurve.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"

namespace Game {

namespace {

const char* const kChannelNames[cColourCurves::kChannels] = {".red", ".green", ".blue", ".alpha"};
constexpr float kFullChannel = 255.0f;

float channelAt(const iCurve* curve, float position)
{
    // A missing curve gives 255 / 255 = 1, a full channel; a curve value of 51 gives 0.2. Nothing
    // is clamped.
    return (curve ? curve->getValue(position) : kFullChannel) / kFullChannel;
}

} // namespace

void cColourCurves::load(const iIni& ini, const RBS::String& section, const RBS::String& curveSet,
                         const RBS::String& prefix, bool withAlpha)
{
    m_withAlpha = withAlpha;
    // Clears the pointers of an earlier load, so a second load without alpha keeps no old alpha
    // curve.
    m_curves.fill(nullptr);
    const size_t count = withAlpha ? kChannels : kChannels - 1;
    for (size_t channel = 0; channel < count; ++channel)
    {
        const RBS::String name = prefix + kChannelNames[channel];
        m_curves[channel] = iResourceManager::getInstance()->getCurve(curveSet, name);
        if (!m_curves[channel])
            writeLogLine("game", eLogLevel::Warning,
                         RBS::format("'%1%' [%2%]: the curve '%3%' is not in '%4%'; that channel stays 255.",
                                     ini.getName(), section, name, curveSet));
    }
}

Color cColourCurves::at(float position) const
{
    return Color(channelAt(m_curves[0], position), channelAt(m_curves[1], position), channelAt(m_curves[2], position),
                 m_withAlpha ? channelAt(m_curves[3], position) : 1.0f);
}

} // namespace Game
