/*
 * Packs float colours into 32-bit ARGB and defines the named colour constants. Going out,
 * Color::toARGB passes each channel through channelByte, which limits it to 0..255, and then
 * places the four bytes side by side. Coming in, each constant is written as an ARGB literal that
 * the constructor splits into floats, so the literals below read as alpha, red, green, blue from
 * the high byte down. The constants never change and need no set-up call before use.
 */
#include "engine/base/Color.h"

namespace {

// Turns one channel into a byte by ruling out both ends first, so the cast in the last line sees a
// value from 0 to just under 255. Converting a float outside the range of uint32_t is undefined in
// C++, which is why the two tests must stay ahead of it.
uint32_t channelByte(float value)
{
    // Comparisons with NaN are false, so the negated form catches it here; value <= 0.0f would let
    // it through to the cast.
    if (!(value > 0.0f)) // NaN too
        return 0;
    // Takes in infinity and over-bright results too. Without it 1.2 would become 306, which needs
    // nine bits and would spill into the next channel up in toARGB.
    if (value >= 1.0f)
        return 255;
    // Truncation, not rounding: 0.5 gives 127.5 and returns 127, and 0.999 gives 254.7 and returns
    // 254, so 255 comes from the test above.
    return uint32_t(value * 255.0f);
}

} // namespace

uint32_t Color::toARGB() const
{
    // The bytes cannot overlap, since each is at most 255, and being unsigned the alpha byte can
    // reach the top bit without signed overflow. Color(1, 0.5, 0, 1) gives FF, FF, 7F, 00, that is
    // 0xFFFF7F00.
    return channelByte(a) << 24 | channelByte(r) << 16 | channelByte(g) << 8 | channelByte(b);
}

// Alpha is 0 but red, green and blue are 1, so toARGB gives 0x00FFFFFF and a comparison with
// Color(0, 0, 0, 0) is false.
constinit const Color Color::Transparent(0x00FFFFFFu);
// constinit makes the build fail if an initializer ever needs code at start-up, so the ARGB
// constructor has to stay constexpr. Here F0 becomes 240 / 255, about 0.941, F8 about 0.973, and
// the two FF bytes exactly 1.
constinit const Color Color::AliceBlue(0xFFF0F8FFu);
constinit const Color Color::AntiqueWhite(0xFFFAEBD7u);
constinit const Color Color::Aqua(0xFF00FFFFu);
constinit const Color Color::Aquamarine(0xFF7FFFD4u);
constinit const Color Color::Azure(0xFFF0FFFFu);
constinit const Color Color::Beige(0xFFF5F5DCu);
constinit const Color Color::Bisque(0xFFFFE4C4u);
constinit const Color Color::Black(0xFF000000u);
constinit const Color Color::BlanchedAlmond(0xFFFFEBCDu);
constinit const Color Color::Blue(0xFF0000FFu);
constinit const Color Color::BlueViolet(0xFF8A2BE2u);
constinit const Color Color::Brown(0xFFA52A2Au);
constinit const Color Color::BurlyWood(0xFFDEB887u);
constinit const Color Color::CadetBlue(0xFF5F9EA0u);
constinit const Color Color::Chartreuse(0xFF7FFF00u);
constinit const Color Color::Chocolate(0xFFD2691Eu);
constinit const Color Color::Coral(0xFFFF7F50u);
constinit const Color Color::CornflowerBlue(0xFF6495EDu);
constinit const Color Color::Cornsilk(0xFFFFF8DCu);
constinit const Color Color::Crimson(0xFFDC143Cu);
constinit const Color Color::Cyan(0xFF00FFFFu);
constinit const Color Color::DarkBlue(0xFF00008Bu);
constinit const Color Color::DarkCyan(0xFF008B8Bu);
constinit const Color Color::DarkGoldenrod(0xFFB8860Bu);
// Lighter than Gray despite its name: 0xA9 is 169 against 128.
constinit const Color Color::DarkGray(0xFFA9A9A9u);
constinit const Color Color::DarkGreen(0xFF006400u);
constinit const Color Color::DarkKhaki(0xFFBDB76Bu);
constinit const Color Color::DarkMagenta(0xFF8B008Bu);
constinit const Color Color::DarkOliveGreen(0xFF556B2Fu);
constinit const Color Color::DarkOrange(0xFFFF8C00u);
constinit const Color Color::DarkOrchid(0xFF9932CCu);
constinit const Color Color::DarkRed(0xFF8B0000u);
constinit const Color Color::DarkSalmon(0xFFE9967Au);
constinit const Color Color::DarkSeaGreen(0xFF8FBC8Bu);
constinit const Color Color::DarkSlateBlue(0xFF483D8Bu);
constinit const Color Color::DarkSlateGray(0xFF2F4F4Fu);
constinit const Color Color::DarkTurquoise(0xFF00CED1u);
constinit const Color Color::DarkViolet(0xFF9400D3u);
constinit const Color Color::DeepPink(0xFFFF1493u);
constinit const Color Color::DeepSkyBlue(0xFF00BFFFu);
constinit const Color Color::DimGray(0xFF696969u);
constinit const Color Color::DodgerBlue(0xFF1E90FFu);
constinit const Color Color::Firebrick(0xFFB22222u);
constinit const Color Color::FloralWhite(0xFFFFFAF0u);
constinit const Color Color::ForestGreen(0xFF228B22u);
constinit const Color Color::Fuchsia(0xFFFF00FFu);
constinit const Color Color::Gainsboro(0xFFDCDCDCu);
constinit const Color Color::GhostWhite(0xFFF8F8FFu);
constinit const Color Color::Gold(0xFFFFD700u);
constinit const Color Color::Goldenrod(0xFFDAA520u);
// 128 / 255 is about 0.502, not 0.5: Color(0.5f, 0.5f, 0.5f, 1.0f) compares unequal to this and
// packs to 0xFF7F7F7F.
constinit const Color Color::Gray(0xFF808080u);
constinit const Color Color::Green(0xFF008000u);
constinit const Color Color::GreenYellow(0xFFADFF2Fu);
constinit const Color Color::Honeydew(0xFFF0FFF0u);
constinit const Color Color::HotPink(0xFFFF69B4u);
constinit const Color Color::IndianRed(0xFFCD5C5Cu);
constinit const Color Color::Indigo(0xFF4B0082u);
constinit const Color Color::Ivory(0xFFFFFFF0u);
constinit const Color Color::Khaki(0xFFF0E68Cu);
constinit const Color Color::Lavender(0xFFE6E6FAu);
constinit const Color Color::LavenderBlush(0xFFFFF0F5u);
constinit const Color Color::LawnGreen(0xFF7CFC00u);
constinit const Color Color::LemonChiffon(0xFFFFFACDu);
constinit const Color Color::LightBlue(0xFFADD8E6u);
constinit const Color Color::LightCoral(0xFFF08080u);
constinit const Color Color::LightCyan(0xFFE0FFFFu);
constinit const Color Color::LightGoldenrodYellow(0xFFFAFAD2u);
constinit const Color Color::LightGray(0xFFD3D3D3u);
constinit const Color Color::LightGreen(0xFF90EE90u);
constinit const Color Color::LightPink(0xFFFFB6C1u);
constinit const Color Color::LightSalmon(0xFFFFA07Au);
constinit const Color Color::LightSeaGreen(0xFF20B2AAu);
constinit const Color Color::LightSkyBlue(0xFF87CEFAu);
constinit const Color Color::LightSlateGray(0xFF778899u);
constinit const Color Color::LightSteelBlue(0xFFB0C4DEu);
constinit const Color Color::LightYellow(0xFFFFFFE0u);
// Full green, 255; Green above is 0x80, about half of it.
constinit const Color Color::Lime(0xFF00FF00u);
constinit const Color Color::LimeGreen(0xFF32CD32u);
constinit const Color Color::Linen(0xFFFAF0E6u);
constinit const Color Color::Magenta(0xFFFF00FFu);
constinit const Color Color::Maroon(0xFF800000u);
constinit const Color Color::MediumAquamarine(0xFF66CDAAu);
constinit const Color Color::MediumBlue(0xFF0000CDu);
constinit const Color Color::MediumOrchid(0xFFBA55D3u);
constinit const Color Color::MediumPurple(0xFF9370DBu);
constinit const Color Color::MediumSeaGreen(0xFF3CB371u);
constinit const Color Color::MediumSlateBlue(0xFF7B68EEu);
constinit const Color Color::MediumSpringGreen(0xFF00FA9Au);
constinit const Color Color::MediumTurquoise(0xFF48D1CCu);
constinit const Color Color::MediumVioletRed(0xFFC71585u);
constinit const Color Color::MidnightBlue(0xFF191970u);
constinit const Color Color::MintCream(0xFFF5FFFAu);
constinit const Color Color::MistyRose(0xFFFFE4E1u);
constinit const Color Color::Moccasin(0xFFFFE4B5u);
constinit const Color Color::NavajoWhite(0xFFFFDEADu);
constinit const Color Color::Navy(0xFF000080u);
constinit const Color Color::OldLace(0xFFFDF5E6u);
constinit const Color Color::Olive(0xFF808000u);
constinit const Color Color::OliveDrab(0xFF6B8E23u);
constinit const Color Color::Orange(0xFFFFA500u);
constinit const Color Color::OrangeRed(0xFFFF4500u);
constinit const Color Color::Orchid(0xFFDA70D6u);
constinit const Color Color::PaleGoldenrod(0xFFEEE8AAu);
constinit const Color Color::PaleGreen(0xFF98FB98u);
constinit const Color Color::PaleTurquoise(0xFFAFEEEEu);
constinit const Color Color::PaleVioletRed(0xFFDB7093u);
constinit const Color Color::PapayaWhip(0xFFFFEFD5u);
constinit const Color Color::PeachPuff(0xFFFFDAB9u);
constinit const Color Color::Peru(0xFFCD853Fu);
constinit const Color Color::Pink(0xFFFFC0CBu);
constinit const Color Color::Plum(0xFFDDA0DDu);
constinit const Color Color::PowderBlue(0xFFB0E0E6u);
constinit const Color Color::Purple(0xFF800080u);
constinit const Color Color::Red(0xFFFF0000u);
constinit const Color Color::RosyBrown(0xFFBC8F8Fu);
constinit const Color Color::RoyalBlue(0xFF4169E1u);
constinit const Color Color::SaddleBrown(0xFF8B4513u);
constinit const Color Color::Salmon(0xFFFA8072u);
constinit const Color Color::SandyBrown(0xFFF4A460u);
constinit const Color Color::SeaGreen(0xFF2E8B57u);
constinit const Color Color::SeaShell(0xFFFFF5EEu);
constinit const Color Color::Sienna(0xFFA0522Du);
constinit const Color Color::Silver(0xFFC0C0C0u);
constinit const Color Color::SkyBlue(0xFF87CEEBu);
constinit const Color Color::SlateBlue(0xFF6A5ACDu);
constinit const Color Color::SlateGray(0xFF708090u);
constinit const Color Color::Snow(0xFFFFFAFAu);
constinit const Color Color::SpringGreen(0xFF00FF7Fu);
constinit const Color Color::SteelBlue(0xFF4682B4u);
constinit const Color Color::Tan(0xFFD2B48Cu);
constinit const Color Color::Teal(0xFF008080u);
constinit const Color Color::Thistle(0xFFD8BFD8u);
constinit const Color Color::Tomato(0xFFFF6347u);
constinit const Color Color::Turquoise(0xFF40E0D0u);
constinit const Color Color::Violet(0xFFEE82EEu);
constinit const Color Color::Wheat(0xFFF5DEB3u);
// Equal to a default-constructed Color, as 255 / 255 is exactly 1 in each channel.
constinit const Color Color::White(0xFFFFFFFFu);
constinit const Color Color::WhiteSmoke(0xFFF5F5F5u);
constinit const Color Color::Yellow(0xFFFFFF00u);
constinit const Color Color::YellowGreen(0xFF9ACD32u);
