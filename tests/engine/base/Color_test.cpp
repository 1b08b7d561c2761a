#include "engine/base/Color.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct NamedColor
{
    const char* name;
    const Color* color;
    uint32_t argb;
};

// Every named colour in table order with its ARGB value.
const NamedColor kNamed[] = {
    {"Transparent", &Color::Transparent, 0x00FFFFFFu},
    {"AliceBlue", &Color::AliceBlue, 0xFFF0F8FFu},
    {"AntiqueWhite", &Color::AntiqueWhite, 0xFFFAEBD7u},
    {"Aqua", &Color::Aqua, 0xFF00FFFFu},
    {"Aquamarine", &Color::Aquamarine, 0xFF7FFFD4u},
    {"Azure", &Color::Azure, 0xFFF0FFFFu},
    {"Beige", &Color::Beige, 0xFFF5F5DCu},
    {"Bisque", &Color::Bisque, 0xFFFFE4C4u},
    {"Black", &Color::Black, 0xFF000000u},
    {"BlanchedAlmond", &Color::BlanchedAlmond, 0xFFFFEBCDu},
    {"Blue", &Color::Blue, 0xFF0000FFu},
    {"BlueViolet", &Color::BlueViolet, 0xFF8A2BE2u},
    {"Brown", &Color::Brown, 0xFFA52A2Au},
    {"BurlyWood", &Color::BurlyWood, 0xFFDEB887u},
    {"CadetBlue", &Color::CadetBlue, 0xFF5F9EA0u},
    {"Chartreuse", &Color::Chartreuse, 0xFF7FFF00u},
    {"Chocolate", &Color::Chocolate, 0xFFD2691Eu},
    {"Coral", &Color::Coral, 0xFFFF7F50u},
    {"CornflowerBlue", &Color::CornflowerBlue, 0xFF6495EDu},
    {"Cornsilk", &Color::Cornsilk, 0xFFFFF8DCu},
    {"Crimson", &Color::Crimson, 0xFFDC143Cu},
    {"Cyan", &Color::Cyan, 0xFF00FFFFu},
    {"DarkBlue", &Color::DarkBlue, 0xFF00008Bu},
    {"DarkCyan", &Color::DarkCyan, 0xFF008B8Bu},
    {"DarkGoldenrod", &Color::DarkGoldenrod, 0xFFB8860Bu},
    {"DarkGray", &Color::DarkGray, 0xFFA9A9A9u},
    {"DarkGreen", &Color::DarkGreen, 0xFF006400u},
    {"DarkKhaki", &Color::DarkKhaki, 0xFFBDB76Bu},
    {"DarkMagenta", &Color::DarkMagenta, 0xFF8B008Bu},
    {"DarkOliveGreen", &Color::DarkOliveGreen, 0xFF556B2Fu},
    {"DarkOrange", &Color::DarkOrange, 0xFFFF8C00u},
    {"DarkOrchid", &Color::DarkOrchid, 0xFF9932CCu},
    {"DarkRed", &Color::DarkRed, 0xFF8B0000u},
    {"DarkSalmon", &Color::DarkSalmon, 0xFFE9967Au},
    {"DarkSeaGreen", &Color::DarkSeaGreen, 0xFF8FBC8Bu},
    {"DarkSlateBlue", &Color::DarkSlateBlue, 0xFF483D8Bu},
    {"DarkSlateGray", &Color::DarkSlateGray, 0xFF2F4F4Fu},
    {"DarkTurquoise", &Color::DarkTurquoise, 0xFF00CED1u},
    {"DarkViolet", &Color::DarkViolet, 0xFF9400D3u},
    {"DeepPink", &Color::DeepPink, 0xFFFF1493u},
    {"DeepSkyBlue", &Color::DeepSkyBlue, 0xFF00BFFFu},
    {"DimGray", &Color::DimGray, 0xFF696969u},
    {"DodgerBlue", &Color::DodgerBlue, 0xFF1E90FFu},
    {"Firebrick", &Color::Firebrick, 0xFFB22222u},
    {"FloralWhite", &Color::FloralWhite, 0xFFFFFAF0u},
    {"ForestGreen", &Color::ForestGreen, 0xFF228B22u},
    {"Fuchsia", &Color::Fuchsia, 0xFFFF00FFu},
    {"Gainsboro", &Color::Gainsboro, 0xFFDCDCDCu},
    {"GhostWhite", &Color::GhostWhite, 0xFFF8F8FFu},
    {"Gold", &Color::Gold, 0xFFFFD700u},
    {"Goldenrod", &Color::Goldenrod, 0xFFDAA520u},
    {"Gray", &Color::Gray, 0xFF808080u},
    {"Green", &Color::Green, 0xFF008000u},
    {"GreenYellow", &Color::GreenYellow, 0xFFADFF2Fu},
    {"Honeydew", &Color::Honeydew, 0xFFF0FFF0u},
    {"HotPink", &Color::HotPink, 0xFFFF69B4u},
    {"IndianRed", &Color::IndianRed, 0xFFCD5C5Cu},
    {"Indigo", &Color::Indigo, 0xFF4B0082u},
    {"Ivory", &Color::Ivory, 0xFFFFFFF0u},
    {"Khaki", &Color::Khaki, 0xFFF0E68Cu},
    {"Lavender", &Color::Lavender, 0xFFE6E6FAu},
    {"LavenderBlush", &Color::LavenderBlush, 0xFFFFF0F5u},
    {"LawnGreen", &Color::LawnGreen, 0xFF7CFC00u},
    {"LemonChiffon", &Color::LemonChiffon, 0xFFFFFACDu},
    {"LightBlue", &Color::LightBlue, 0xFFADD8E6u},
    {"LightCoral", &Color::LightCoral, 0xFFF08080u},
    {"LightCyan", &Color::LightCyan, 0xFFE0FFFFu},
    {"LightGoldenrodYellow", &Color::LightGoldenrodYellow, 0xFFFAFAD2u},
    {"LightGray", &Color::LightGray, 0xFFD3D3D3u},
    {"LightGreen", &Color::LightGreen, 0xFF90EE90u},
    {"LightPink", &Color::LightPink, 0xFFFFB6C1u},
    {"LightSalmon", &Color::LightSalmon, 0xFFFFA07Au},
    {"LightSeaGreen", &Color::LightSeaGreen, 0xFF20B2AAu},
    {"LightSkyBlue", &Color::LightSkyBlue, 0xFF87CEFAu},
    {"LightSlateGray", &Color::LightSlateGray, 0xFF778899u},
    {"LightSteelBlue", &Color::LightSteelBlue, 0xFFB0C4DEu},
    {"LightYellow", &Color::LightYellow, 0xFFFFFFE0u},
    {"Lime", &Color::Lime, 0xFF00FF00u},
    {"LimeGreen", &Color::LimeGreen, 0xFF32CD32u},
    {"Linen", &Color::Linen, 0xFFFAF0E6u},
    {"Magenta", &Color::Magenta, 0xFFFF00FFu},
    {"Maroon", &Color::Maroon, 0xFF800000u},
    {"MediumAquamarine", &Color::MediumAquamarine, 0xFF66CDAAu},
    {"MediumBlue", &Color::MediumBlue, 0xFF0000CDu},
    {"MediumOrchid", &Color::MediumOrchid, 0xFFBA55D3u},
    {"MediumPurple", &Color::MediumPurple, 0xFF9370DBu},
    {"MediumSeaGreen", &Color::MediumSeaGreen, 0xFF3CB371u},
    {"MediumSlateBlue", &Color::MediumSlateBlue, 0xFF7B68EEu},
    {"MediumSpringGreen", &Color::MediumSpringGreen, 0xFF00FA9Au},
    {"MediumTurquoise", &Color::MediumTurquoise, 0xFF48D1CCu},
    {"MediumVioletRed", &Color::MediumVioletRed, 0xFFC71585u},
    {"MidnightBlue", &Color::MidnightBlue, 0xFF191970u},
    {"MintCream", &Color::MintCream, 0xFFF5FFFAu},
    {"MistyRose", &Color::MistyRose, 0xFFFFE4E1u},
    {"Moccasin", &Color::Moccasin, 0xFFFFE4B5u},
    {"NavajoWhite", &Color::NavajoWhite, 0xFFFFDEADu},
    {"Navy", &Color::Navy, 0xFF000080u},
    {"OldLace", &Color::OldLace, 0xFFFDF5E6u},
    {"Olive", &Color::Olive, 0xFF808000u},
    {"OliveDrab", &Color::OliveDrab, 0xFF6B8E23u},
    {"Orange", &Color::Orange, 0xFFFFA500u},
    {"OrangeRed", &Color::OrangeRed, 0xFFFF4500u},
    {"Orchid", &Color::Orchid, 0xFFDA70D6u},
    {"PaleGoldenrod", &Color::PaleGoldenrod, 0xFFEEE8AAu},
    {"PaleGreen", &Color::PaleGreen, 0xFF98FB98u},
    {"PaleTurquoise", &Color::PaleTurquoise, 0xFFAFEEEEu},
    {"PaleVioletRed", &Color::PaleVioletRed, 0xFFDB7093u},
    {"PapayaWhip", &Color::PapayaWhip, 0xFFFFEFD5u},
    {"PeachPuff", &Color::PeachPuff, 0xFFFFDAB9u},
    {"Peru", &Color::Peru, 0xFFCD853Fu},
    {"Pink", &Color::Pink, 0xFFFFC0CBu},
    {"Plum", &Color::Plum, 0xFFDDA0DDu},
    {"PowderBlue", &Color::PowderBlue, 0xFFB0E0E6u},
    {"Purple", &Color::Purple, 0xFF800080u},
    {"Red", &Color::Red, 0xFFFF0000u},
    {"RosyBrown", &Color::RosyBrown, 0xFFBC8F8Fu},
    {"RoyalBlue", &Color::RoyalBlue, 0xFF4169E1u},
    {"SaddleBrown", &Color::SaddleBrown, 0xFF8B4513u},
    {"Salmon", &Color::Salmon, 0xFFFA8072u},
    {"SandyBrown", &Color::SandyBrown, 0xFFF4A460u},
    {"SeaGreen", &Color::SeaGreen, 0xFF2E8B57u},
    {"SeaShell", &Color::SeaShell, 0xFFFFF5EEu},
    {"Sienna", &Color::Sienna, 0xFFA0522Du},
    {"Silver", &Color::Silver, 0xFFC0C0C0u},
    {"SkyBlue", &Color::SkyBlue, 0xFF87CEEBu},
    {"SlateBlue", &Color::SlateBlue, 0xFF6A5ACDu},
    {"SlateGray", &Color::SlateGray, 0xFF708090u},
    {"Snow", &Color::Snow, 0xFFFFFAFAu},
    {"SpringGreen", &Color::SpringGreen, 0xFF00FF7Fu},
    {"SteelBlue", &Color::SteelBlue, 0xFF4682B4u},
    {"Tan", &Color::Tan, 0xFFD2B48Cu},
    {"Teal", &Color::Teal, 0xFF008080u},
    {"Thistle", &Color::Thistle, 0xFFD8BFD8u},
    {"Tomato", &Color::Tomato, 0xFFFF6347u},
    {"Turquoise", &Color::Turquoise, 0xFF40E0D0u},
    {"Violet", &Color::Violet, 0xFFEE82EEu},
    {"Wheat", &Color::Wheat, 0xFFF5DEB3u},
    {"White", &Color::White, 0xFFFFFFFFu},
    {"WhiteSmoke", &Color::WhiteSmoke, 0xFFF5F5F5u},
    {"Yellow", &Color::Yellow, 0xFFFFFF00u},
    {"YellowGreen", &Color::YellowGreen, 0xFF9ACD32u},
};

} // namespace

TEST(Color, NamedColorValues)
{
    EXPECT_EQ(std::size(kNamed), 141u);
    for (const NamedColor& n : kNamed)
    {
        EXPECT_EQ(n.color->toARGB(), n.argb) << n.name;
        EXPECT_EQ(*n.color, Color(n.argb)) << n.name;
    }
}

TEST(Color, NamedColorsAreOpaqueExceptTransparent)
{
    std::set<uint32_t> distinct;
    for (const NamedColor& n : kNamed)
    {
        distinct.insert(n.argb);
        EXPECT_EQ(n.color->a, n.color == &Color::Transparent ? 0.0f : 1.0f) << n.name;
    }
    EXPECT_EQ(Color::Transparent.toARGB(), 0x00FFFFFFu);
    // Aqua = Cyan and Fuchsia = Magenta share their values.
    EXPECT_EQ(distinct.size(), 139u);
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
    EXPECT_NEAR(c.a, 0.50196f, 1e-5f);
    EXPECT_EQ(c.toARGB(), 0x80FF0000u);

    const Color d(0x11223344u);
    EXPECT_EQ(d.a, float(0x11) / 255.0f);
    EXPECT_EQ(d.r, float(0x22) / 255.0f);
    EXPECT_EQ(d.g, float(0x33) / 255.0f);
    EXPECT_EQ(d.b, float(0x44) / 255.0f);
}

TEST(Color, EveryChannelValueRoundTrips)
{
    for (uint32_t v = 0; v < 256; ++v)
    {
        const uint32_t argb = v << 24 | (255 - v) << 16 | ((v * 7) & 0xFF) << 8 | ((v * 13 + 5) & 0xFF);
        ASSERT_EQ(Color(argb).toARGB(), argb) << std::hex << argb;
        ASSERT_EQ(Color(v * 0x01010101u).toARGB(), v * 0x01010101u) << v;
    }
}

TEST(Color, ToArgbClampsAndTruncates)
{
    EXPECT_EQ(Color(1.5f, -0.2f, 0.5f, 1.0f).toARGB(), 0xFFFF007Fu);
    EXPECT_EQ(Color(0.0f, 0.0f, 0.0f, 0.0f).toARGB(), 0x00000000u);
    EXPECT_EQ(Color(0.999f, 0.001f, 2.0f, -1.0f).toARGB(), 0x00FE00FFu);
}

TEST(Color, ProductIsChannelWise)
{
    EXPECT_EQ(Color::White * Color(0.5f, 0.5f, 0.5f, 1.0f), Color(0.5f, 0.5f, 0.5f, 1.0f));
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
