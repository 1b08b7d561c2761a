/*
 * Fills the four channels from one ini section, parsing each value straight into the field that
 * holds its default.
 */
#include "engine/ui/TransformState.h"

#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"

void sTransformState::load(const iIni& ini, const RBS::String& section)
{
    fromString(position, ini.getValue(section, "position"));
    fromString(scale, ini.getValue(section, "scale"));
    fromString(angle, ini.getValue(section, "angle"));
    fromString(alpha, ini.getValue(section, "alpha"));
}
