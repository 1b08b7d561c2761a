#pragma once

#include <algorithm>
#include <cmath>

// WCAG 2's measures of how a text stands out from what lies under it.
namespace test {

// The relative luminance of an sRGB colour of channels 0..1.
inline double relativeLuminance(double r, double g, double b)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The same of channels 0..255.
inline double relativeLuminance255(double r, double g, double b)
{
    return relativeLuminance(r / 255.0, g / 255.0, b / 255.0);
}

// The contrast ratio of two relative luminances, 1 to 21.
inline double contrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// WCAG AA for text.
constexpr double kMinTextContrast = 4.5;

} // namespace test
