/*
 * Helpers that read effect settings and start curve animations. Each one checks what it got,
 * writes a "game" warning when the check fails and still hands back a result, so a bad key costs a
 * log line and not the effect.
 */
#include "game/effects/EffectKeys.h"

#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/IniKey.h"

#include <cmath>

namespace Game {

float readPositiveKey(const iIni& ini, const RBS::String& section, const char* key, float fallback)
{
    float value = fallback;
    UI::readKey(ini, section, key, value);
    // NaN fails the comparison and positive infinity the second test, so both take the fallback
    // just as 0 and -1 do.
    if (value > 0.0f && std::isfinite(value))
        return value;
    writeLogLine("game", eLogLevel::Warning,
                 RBS::format("'%1%' [%2%]: %3% = %4% is not above 0; %5% is taken.", ini.getName(), section, key,
                             ini.getValue(section, key), fallback));
    return fallback;
}

cCurveController* animate(UI::cControl* target, unsigned flags, const iIni& ini, const RBS::String& section,
                          const RBS::String& curveSet, const RBS::String& folder)
{
    auto* controller = UI::createControl<cCurveController>(target, uint32_t(flags));
    controller->setCurves(curveSet, folder);
    // The length is tested after setCurves because it depends on the curves found there.
    if (controller->getLength() == cCurveController::kNoLength)
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("'%1%' [%2%]: the curve folder '%3%' is not in '%4%'; its animation ends at once.",
                                 ini.getName(), section, folder, curveSet));
    return controller;
}

} // namespace Game
