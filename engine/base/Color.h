/*
 * Defines a colour value with its conversion from and to packed ARGB, exact comparison, a tint
 * product and a palette of named constants. Work is done on floats: a colour comes in as four
 * channels or one ARGB word, may be combined with operator*, and leaves through toARGB. Neither
 * the constructors nor the product clamp, so channels may lie outside 0..1 in between, and the
 * limit is applied when packing. The ARGB constructor is explicit, so a plain integer does not
 * turn into a colour unnoticed.
 */
#pragma once

#include <cstdint>

// A colour of four float channels, each 0 (none) to 1 (full); a is the opacity. Plain value type.
// Sprite tints, text colours, fades and effect colours; the renderer takes it back as 32-bit ARGB.
struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    // Straight alpha: nothing here multiplies r, g or b by it, so a colour with a = 0 still keeps
    // its other channels, as Transparent does.
    float a = 1.0f;

    constexpr Color() = default; // opaque white, the neutral tint
    // Stores the values as given, without clamping: 1.5 stays 1.5, so multiplying it later by 0.5
    // gives 0.75, where clamping first would have given 0.5.
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // r = bits 16-23, g = bits 8-15, b = bits 0-7, a = bits 24-31, each divided by 255.
    constexpr explicit Color(uint32_t argb)
        : r(float((argb >> 16) & 0xFFu) / 255.0f), g(float((argb >> 8) & 0xFFu) / 255.0f),
          b(float(argb & 0xFFu) / 255.0f), a(float(argb >> 24) / 255.0f)
    {
    }

    // Each channel clamped to 0..1, times 255, truncated; a << 24 | r << 16 | g << 8 | b.
    // Color(argb).toARGB() == argb for every value.
    uint32_t toARGB() const;

    // Exact float comparison with no tolerance. Two colours that pack to the same ARGB can differ
    // here: 0.5 and 0.499 both become byte 127 yet are not equal. A NaN channel makes a colour
    // unequal even to itself.
    constexpr bool operator==(const Color& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    // Defined as the negation so the two operators cannot disagree, NaN included.
    constexpr bool operator!=(const Color& c) const { return !(*this == c); }

    // The named colours: Transparent is white with alpha 0; the others are opaque and carry the
    // extended colour keywords of CSS 3 (gray spellings only), except DarkSeaGreen 0xFF8FBC8B.
    // Constant-initialized, so they are usable from any other static initializer.
    static const Color Transparent;
    // These are declarations, because Color is still incomplete inside its own body and cannot
    // hold a constexpr member of its own type. A new colour needs a line here and a definition in
    // Color.cpp, or code that uses it fails to link. The constants are not constexpr, so they
    // cannot initialize a constexpr value.
    static const Color AliceBlue;
    static const Color AntiqueWhite;
    // Aqua and Cyan are separate objects with one value, as are Fuchsia and Magenta; compare by
    // value, since their addresses differ.
    static const Color Aqua;
    static const Color Aquamarine;
    static const Color Azure;
    static const Color Beige;
    static const Color Bisque;
    static const Color Black;
    static const Color BlanchedAlmond;
    static const Color Blue;
    static const Color BlueViolet;
    static const Color Brown;
    static const Color BurlyWood;
    static const Color CadetBlue;
    static const Color Chartreuse;
    static const Color Chocolate;
    static const Color Coral;
    static const Color CornflowerBlue;
    static const Color Cornsilk;
    static const Color Crimson;
    static const Color Cyan;
    static const Color DarkBlue;
    static const Color DarkCyan;
    static const Color DarkGoldenrod;
    static const Color DarkGray;
    static const Color DarkGreen;
    static const Color DarkKhaki;
    static const Color DarkMagenta;
    static const Color DarkOliveGreen;
    static const Color DarkOrange;
    static const Color DarkOrchid;
    static const Color DarkRed;
    static const Color DarkSalmon;
    static const Color DarkSeaGreen;
    static const Color DarkSlateBlue;
    static const Color DarkSlateGray;
    static const Color DarkTurquoise;
    static const Color DarkViolet;
    static const Color DeepPink;
    static const Color DeepSkyBlue;
    static const Color DimGray;
    static const Color DodgerBlue;
    static const Color Firebrick;
    static const Color FloralWhite;
    static const Color ForestGreen;
    static const Color Fuchsia;
    static const Color Gainsboro;
    static const Color GhostWhite;
    static const Color Gold;
    static const Color Goldenrod;
    static const Color Gray;
    static const Color Green;
    static const Color GreenYellow;
    static const Color Honeydew;
    static const Color HotPink;
    static const Color IndianRed;
    static const Color Indigo;
    static const Color Ivory;
    static const Color Khaki;
    static const Color Lavender;
    static const Color LavenderBlush;
    static const Color LawnGreen;
    static const Color LemonChiffon;
    static const Color LightBlue;
    static const Color LightCoral;
    static const Color LightCyan;
    static const Color LightGoldenrodYellow;
    static const Color LightGray;
    static const Color LightGreen;
    static const Color LightPink;
    static const Color LightSalmon;
    static const Color LightSeaGreen;
    static const Color LightSkyBlue;
    static const Color LightSlateGray;
    static const Color LightSteelBlue;
    static const Color LightYellow;
    static const Color Lime;
    static const Color LimeGreen;
    static const Color Linen;
    static const Color Magenta;
    static const Color Maroon;
    static const Color MediumAquamarine;
    static const Color MediumBlue;
    static const Color MediumOrchid;
    static const Color MediumPurple;
    static const Color MediumSeaGreen;
    static const Color MediumSlateBlue;
    static const Color MediumSpringGreen;
    static const Color MediumTurquoise;
    static const Color MediumVioletRed;
    static const Color MidnightBlue;
    static const Color MintCream;
    static const Color MistyRose;
    static const Color Moccasin;
    static const Color NavajoWhite;
    static const Color Navy;
    static const Color OldLace;
    static const Color Olive;
    static const Color OliveDrab;
    static const Color Orange;
    static const Color OrangeRed;
    static const Color Orchid;
    static const Color PaleGoldenrod;
    static const Color PaleGreen;
    static const Color PaleTurquoise;
    static const Color PaleVioletRed;
    static const Color PapayaWhip;
    static const Color PeachPuff;
    static const Color Peru;
    static const Color Pink;
    static const Color Plum;
    static const Color PowderBlue;
    static const Color Purple;
    static const Color Red;
    static const Color RosyBrown;
    static const Color RoyalBlue;
    static const Color SaddleBrown;
    static const Color Salmon;
    static const Color SandyBrown;
    static const Color SeaGreen;
    static const Color SeaShell;
    static const Color Sienna;
    static const Color Silver;
    static const Color SkyBlue;
    static const Color SlateBlue;
    static const Color SlateGray;
    static const Color Snow;
    static const Color SpringGreen;
    static const Color SteelBlue;
    static const Color Tan;
    static const Color Teal;
    static const Color Thistle;
    static const Color Tomato;
    static const Color Turquoise;
    static const Color Violet;
    static const Color Wheat;
    static const Color White;
    static const Color WhiteSmoke;
    static const Color Yellow;
    static const Color YellowGreen;
};

// Channel-wise product; how a control's colour combines with its parent's.
constexpr Color operator*(const Color& x, const Color& y)
{
    // Alpha is multiplied like the rest, so opacity falls through nested controls: 0.5 under a
    // parent of 0.5 gives 0.25. Factors within 0..1 keep the result within 0..1 and can darken but
    // not brighten. The order of the two factors does not matter.
    return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a);
}
