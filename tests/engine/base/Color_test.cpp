/*
 * Checks Color as four float channels and as a packed number with alpha in the top byte, then red,
 * green and blue. Unpacking divides each byte by 255, and packing clamps to the range 0 to 1 and
 * drops the fraction. The kNamed table lets the tests run over the named constants, while a few of
 * them are also compared with literal values. Many comparisons are exact, so a change in the
 * arithmetic can fail them even when the colours look the same.
 */
#include "engine/base/Color.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Keeps the address of the constant and not a copy. The table then does not depend on the
// constants being initialised before it, and a test can recognise Transparent by its address.
struct NamedColor
{
    const char* name;
    const Color* color;
};

// Every named colour, in table order.
// clang-format off
#define NAMED(name) {#name, &Color::name}
// The macro makes the text and the address from one token, so a label in a failure message cannot
// name a different colour. A colour added here also changes the counts 141 and 139 expected below.
const NamedColor kNamed[] = {
    NAMED(Transparent), NAMED(AliceBlue), NAMED(AntiqueWhite), NAMED(Aqua), NAMED(Aquamarine), NAMED(Azure),
    NAMED(Beige), NAMED(Bisque), NAMED(Black), NAMED(BlanchedAlmond), NAMED(Blue), NAMED(BlueViolet), NAMED(Brown),
    NAMED(BurlyWood), NAMED(CadetBlue), NAMED(Chartreuse), NAMED(Chocolate), NAMED(Coral), NAMED(CornflowerBlue),
    NAMED(Cornsilk), NAMED(Crimson), NAMED(Cyan), NAMED(DarkBlue), NAMED(DarkCyan), NAMED(DarkGoldenrod),
    NAMED(DarkGray), NAMED(DarkGreen), NAMED(DarkKhaki), NAMED(DarkMagenta), NAMED(DarkOliveGreen),
    NAMED(DarkOrange), NAMED(DarkOrchid), NAMED(DarkRed), NAMED(DarkSalmon), NAMED(DarkSeaGreen),
    NAMED(DarkSlateBlue), NAMED(DarkSlateGray), NAMED(DarkTurquoise), NAMED(DarkViolet), NAMED(DeepPink),
    NAMED(DeepSkyBlue), NAMED(DimGray), NAMED(DodgerBlue), NAMED(Firebrick), NAMED(FloralWhite), NAMED(ForestGreen),
    NAMED(Fuchsia), NAMED(Gainsboro), NAMED(GhostWhite), NAMED(Gold), NAMED(Goldenrod), NAMED(Gray), NAMED(Green),
    NAMED(GreenYellow), NAMED(Honeydew), NAMED(HotPink), NAMED(IndianRed), NAMED(Indigo), NAMED(Ivory),
    NAMED(Khaki), NAMED(Lavender), NAMED(LavenderBlush), NAMED(LawnGreen), NAMED(LemonChiffon), NAMED(LightBlue),
    NAMED(LightCoral), NAMED(LightCyan), NAMED(LightGoldenrodYellow), NAMED(LightGray), NAMED(LightGreen),
    NAMED(LightPink), NAMED(LightSalmon), NAMED(LightSeaGreen), NAMED(LightSkyBlue), NAMED(LightSlateGray),
    NAMED(LightSteelBlue), NAMED(LightYellow), NAMED(Lime), NAMED(LimeGreen), NAMED(Linen), NAMED(Magenta),
    NAMED(Maroon), NAMED(MediumAquamarine), NAMED(MediumBlue), NAMED(MediumOrchid), NAMED(MediumPurple),
    NAMED(MediumSeaGreen), NAMED(MediumSlateBlue), NAMED(MediumSpringGreen), NAMED(MediumTurquoise),
    NAMED(MediumVioletRed), NAMED(MidnightBlue), NAMED(MintCream), NAMED(MistyRose), NAMED(Moccasin),
    NAMED(NavajoWhite), NAMED(Navy), NAMED(OldLace), NAMED(Olive), NAMED(OliveDrab), NAMED(Orange),
    NAMED(OrangeRed), NAMED(Orchid), NAMED(PaleGoldenrod), NAMED(PaleGreen), NAMED(PaleTurquoise),
    NAMED(PaleVioletRed), NAMED(PapayaWhip), NAMED(PeachPuff), NAMED(Peru), NAMED(Pink), NAMED(Plum),
    NAMED(PowderBlue), NAMED(Purple), NAMED(Red), NAMED(RosyBrown), NAMED(RoyalBlue), NAMED(SaddleBrown),
    NAMED(Salmon), NAMED(SandyBrown), NAMED(SeaGreen), NAMED(SeaShell), NAMED(Sienna), NAMED(Silver),
    NAMED(SkyBlue), NAMED(SlateBlue), NAMED(SlateGray), NAMED(Snow), NAMED(SpringGreen), NAMED(SteelBlue),
    NAMED(Tan), NAMED(Teal), NAMED(Thistle), NAMED(Tomato), NAMED(Turquoise), NAMED(Violet), NAMED(Wheat),
    NAMED(White), NAMED(WhiteSmoke), NAMED(Yellow), NAMED(YellowGreen),
};
#undef NAMED
// clang-format on

} // namespace

TEST(Color, NamedColorsAreOpaqueExceptTransparent)
{
    EXPECT_EQ(std::size(kNamed), 141u);
    // Collects the packed values, so names that share a colour count once: 141 names less two
    // duplicates leave 139.
    std::set<uint32_t> distinct;
    for (const NamedColor& n : kNamed)
    {
        distinct.insert(n.color->toARGB());
        // Exact comparison works because the alpha bytes 0 and 255 become exactly 0.0 and 1.0.
        EXPECT_EQ(n.color->a, n.color == &Color::Transparent ? 0.0f : 1.0f) << n.name;
        // Each is made from an ARGB number, so it reads back the same.
        EXPECT_EQ(Color(n.color->toARGB()), *n.color) << n.name;
    }
    // Transparent is white with zero alpha, not zero in all channels.
    EXPECT_EQ(Color::Transparent.toARGB(), 0x00FFFFFFu);
    // Aqua = Cyan and Fuchsia = Magenta share their values; every other name has its own.
    EXPECT_EQ(distinct.size(), 139u);
}

TEST(Color, TheNeutralColoursAreGreysFromDarkToLight)
{
    // The order follows brightness and not the names: DarkGray is lighter than Gray.
    const Color* const neutral[] = {&Color::Black,     &Color::DimGray,    &Color::Gray,
                                    &Color::DarkGray,  &Color::Silver,     &Color::LightGray,
                                    &Color::Gainsboro, &Color::WhiteSmoke, &Color::White};
    // Starts below 0 so that Black, whose channels are 0, passes the strict comparison.
    float previous = -1.0f;
    for (const Color* color : neutral)
    {
        EXPECT_EQ(color->r, color->g);
        EXPECT_EQ(color->g, color->b);
        EXPECT_GT(color->r, previous);
        previous = color->r;
    }
}

TEST(Color, KeyValues)
{
    EXPECT_EQ(Color::DarkSeaGreen.toARGB(), 0xFF8FBC8Bu);
    EXPECT_EQ(Color::Cyan.toARGB(), 0xFF00FFFFu);
    EXPECT_EQ(Color::Aqua.toARGB(), 0xFF00FFFFu);
    EXPECT_EQ(Color::Fuchsia.toARGB(), 0xFFFF00FFu);
    EXPECT_EQ(Color::Magenta.toARGB(), 0xFFFF00FFu);
    EXPECT_EQ(Color::White, Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Color::Black, Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Color::Red, Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Green is the half-strength 0x80, and full-strength green is called Lime.
    EXPECT_EQ(Color::Green.toARGB(), 0xFF008000u);
    EXPECT_EQ(Color::Lime.toARGB(), 0xFF00FF00u);
    EXPECT_EQ(Color::Gray.toARGB(), 0xFF808080u);
}

TEST(Color, FromArgb)
{
    const Color c(0x80FF0000u);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 0.0f);
    // 0x80 is 128, and 128 / 255 is about 0.50196.
    EXPECT_NEAR(c.a, 0.50196f, 1e-5f);
    EXPECT_EQ(c.toARGB(), 0x80FF0000u);

    const Color d(0x11223344u);
    // Equality without tolerance ties the conversion to a single division by 255. Multiplying by a
    // rounded 1 / 255 could differ in the last bit.
    EXPECT_EQ(d.a, float(0x11) / 255.0f);
    EXPECT_EQ(d.r, float(0x22) / 255.0f);
    EXPECT_EQ(d.g, float(0x33) / 255.0f);
    EXPECT_EQ(d.b, float(0x44) / 255.0f);
}

TEST(Color, EveryChannelValueRoundTrips)
{
    for (uint32_t v = 0; v < 256; ++v)
    {
        // Gives the four channels different values so that swapped channels show up: v = 1 makes
        // 0x01FE0712. As 7 and 13 are odd, green and blue also run through all 256 byte values.
        const uint32_t argb = v << 24 | (255 - v) << 16 | ((v * 7) & 0xFF) << 8 | ((v * 13 + 5) & 0xFF);
        ASSERT_EQ(Color(argb).toARGB(), argb) << std::hex << argb;
        // The multiplication copies v into all four bytes, as 0x80 becomes 0x80808080. Packing
        // truncates, so a product that fell just below v would come back one too small.
        ASSERT_EQ(Color(v * 0x01010101u).toARGB(), v * 0x01010101u) << v;
    }
}

TEST(Color, ToArgbClampsAndTruncates)
{
    // 1.5 clamps to 0xFF and -0.2 to 0. 0.5 * 255 is 127.5, which truncates to 0x7F where rounding
    // would give 0x80.
    EXPECT_EQ(Color(1.5f, -0.2f, 0.5f, 1.0f).toARGB(), 0xFFFF007Fu);
    EXPECT_EQ(Color(0.0f, 0.0f, 0.0f, 0.0f).toARGB(), 0x00000000u);
    // 0.999 * 255 is 254.7 and gives 0xFE, so a channel needs the full 1.0 to reach 0xFF.
    EXPECT_EQ(Color(0.999f, 0.001f, 2.0f, -1.0f).toARGB(), 0x00FE00FFu);
}

TEST(Color, ProductIsChannelWise)
{
    EXPECT_EQ(Color::White * Color(0.5f, 0.5f, 0.5f, 1.0f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Alpha is multiplied like the other channels. The factors are powers of two or zero, so the
    // products are exact.
    EXPECT_EQ(Color(0.5f, 0.25f, 1.0f, 0.5f) * Color(0.5f, 0.5f, 0.0f, 0.5f), Color(0.25f, 0.125f, 0.0f, 0.25f));
    // A transparent colour stays invisible under any tint.
    for (const NamedColor& n : kNamed)
        EXPECT_EQ((Color::Transparent * *n.color).a, 0.0f) << n.name;
    EXPECT_EQ((Color::Transparent * Color(1.0f, 1.0f, 1.0f, 1.0f)).a, 0.0f);
}

TEST(Color, CopyAndAssign)
{
    Color c;
    EXPECT_EQ(c, Color::White); // the default is the neutral tint
    c = Color::Orange;
    EXPECT_EQ(c.toARGB(), 0xFFFFA500u);
    const Color copy(c);
    EXPECT_EQ(copy, Color::Orange);
}
