#pragma once

#include "engine/base/Exception.h"
#include "engine/files/CurveSet.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fuzz {

// The curve at its ends and at fixed positions on both sides of them.
inline void evaluateCurve(const iCurve& curve, std::vector<float>& out)
{
    out.push_back(curve.getValue(curve.getMinPosition()));
    out.push_back(curve.getValue(curve.getMaxPosition()));
    for (float position : {-1000.5f, -1.0f, 0.0f, 0.25f, 1.0f, 2.5f, 1000.5f})
        out.push_back(curve.getValue(position));
}

// The curves of every key, each found again by its upper-case key; their values appended.
inline void readCurves(const cCurveSet& set, std::vector<const iCurve*>& curves, std::vector<float>& values)
{
    std::vector<RBS::String> keys;
    set.getKeys(keys);
    for (const RBS::String& key : keys) {
        const iCurve* curve = set.getCurve(key);
        if (!curve || set.getCurve(key.toUpper()) != curve)
            std::abort();
        curves.push_back(curve);
        evaluateCurve(*curve, values);
    }
}

inline bool sameValues(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0 && !(std::isnan(a[i]) && std::isnan(b[i])))
            return false;
    return true;
}

// Reads the bytes as a curve set. A set that reads must read the same bytes again in place: the
// same curve objects under the same keys, with the same values; every curve evaluates without fault.
inline void checkCurveSet(const char* bytes, uint32_t size)
{
    cCurveSet set("fuzz.curve", false);
    try {
        set.parse(bytes, size);
    } catch (const Debug::Exception&) {
        return;
    }
    std::vector<const iCurve*> curves;
    std::vector<float> values;
    readCurves(set, curves, values);

    try {
        set.parse(bytes, size);
    } catch (const Debug::Exception&) {
        std::abort();
    }
    std::vector<const iCurve*> curvesAgain;
    std::vector<float> valuesAgain;
    readCurves(set, curvesAgain, valuesAgain);
    if (curvesAgain != curves || !sameValues(values, valuesAgain))
        std::abort();
}

} // namespace fuzz
