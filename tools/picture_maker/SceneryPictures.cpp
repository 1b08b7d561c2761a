/*
 * Paints small scenery, still and animated, and a repeating tile of cloud shadows. Each scenery
 * painter starts from a clear canvas, lays its shapes from back to front and has the result
 * softened once at the end; sheet does this for the animated pictures and patchOf for the worked
 * ground, and the gull alone goes without. Unevenness comes from noise taken at positions with
 * fixed seeds. The painters are reached through the two tables near the end, which pair a name
 * with a painter, while softened and the cloud tile are called directly.
 */
#include "tools/picture_maker/SceneryPictures.h"

#include "tools/picture_maker/Noise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

namespace pictures {

namespace {

constexpr float kPi = 3.14159265f;

// The palette before softening: soften shifts these colours when a picture is finished, so the
// pixels that come out differ from the numbers given here.
constexpr sRgba kWood = {128, 92, 56, 255};
constexpr sRgba kDarkWood = {92, 64, 40, 255};
constexpr sRgba kLeaf = {70, 122, 58, 255};
constexpr sRgba kDarkLeaf = {50, 96, 48, 255};
constexpr sRgba kStone = {136, 132, 122, 255};
constexpr sRgba kStraw = {206, 176, 96, 255};
constexpr sRgba kSnow = {236, 240, 246, 255};
constexpr sRgba kSoil = {118, 88, 60, 255};
constexpr sRgba kWool = {232, 228, 214, 255};
constexpr sRgba kPeat = {78, 58, 44, 255};
constexpr sRgba kWater = {60, 110, 160, 255};
// Soften keeps a pixel's alpha, so the shadows stay as faint as given here.
constexpr sRgba kShadow = {20, 24, 16, 60};

// Tests the middle of each pixel in the bounding box against the ellipse's equation. Both radii
// must be above zero, as they are divided by. The box is not held to the canvas: the hedge's
// shadow reaches below its 30 rows, so pixels outside are left to cCanvas::set to deal with.
void fillEllipse(cCanvas& canvas, float cx, float cy, float rx, float ry, sRgba colour)
{
    for (int y = int(cy - ry); y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx); x <= int(cx + rx) + 1; ++x)
        {
            const float dx = (float(x) + 0.5f - cx) / rx;
            const float dy = (float(y) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f)
                canvas.set(x, y, colour);
        }
}

// The faint shadow an object casts at its foot, drawn first.
void footShadow(cCanvas& canvas, float cx, float cy, float rx) { fillEllipse(canvas, cx, cy, rx, rx * 0.35f, kShadow); }

// Works on its own copy and hands that back. It belongs at the very end of a painter: run twice,
// it would mute the colours twice, and shapes drawn after it would stand out unmuted.
cCanvas soften(cCanvas canvas)
{
    for (int y = 0; y < int(canvas.getHeight()); ++y)
        for (int x = 0; x < int(canvas.getWidth()); ++x)
        {
            const sRgba pixel = canvas.get(x, y);
            // Wholly clear pixels stay as they are, so no muted colour is put into the empty
            // background.
            if (pixel.a != 0)
                canvas.set(x, y, softened(pixel));
        }
    return canvas;
}

// A sheet of `count` frames side by side, each painted by `frame(canvas, left, index)`.
template <typename Frame>
cCanvas sheet(unsigned width, unsigned height, unsigned count, Frame frame)
{
    // The painter gets `left` in pixels of the whole sheet and must add it to each x. Nothing
    // clips a shape at its frame's edge, so one drawn wider than `width` would show up in the
    // neighbouring frame. With frames 60 wide, frame 2 starts at 120.
    cCanvas canvas(width * count, height, kClear);
    for (unsigned index = 0; index < count; ++index)
        frame(canvas, float(index * width), index);
    // Softened once for the whole sheet, so the frame painters must not do it themselves.
    return soften(canvas);
}

// --- still decorations -------------------------------------------------------------------------

cCanvas fence()
{
    cCanvas c(64, 28, kClear);
    c.fillRect(2, 24, 62, 27, kShadow);
    // Posts 4 wide stand 18 apart, the last from 58 to 62, where the rails end too. The rails are
    // drawn afterwards and so pass in front of them.
    for (int post = 0; post < 4; ++post)
        c.fillRect(4 + post * 18, 4, 8 + post * 18, 26, kDarkWood);
    c.fillRect(2, 8, 62, 11, kWood);
    c.fillRect(2, 16, 62, 19, kWood);
    return soften(c);
}

cCanvas hedge()
{
    cCanvas c(64, 30, kClear);
    footShadow(c, 32, 25, 31);
    c.fillRoundedRect(2, 6, 62, 26, 9.0f, kDarkLeaf);
    // Seven tufts from x = 7 to 58, alternately at height 10 and 13, break up the straight top of
    // the hedge.
    for (int tuft = 0; tuft < 7; ++tuft)
        c.fillCircle(7.0f + float(tuft) * 8.5f, 10.0f + float(tuft % 2) * 3.0f, 4.5f, kLeaf);
    return soften(c);
}

// A worked patch of ground: its size, soil, rows and the seed of its unevenness.
struct sPatch
{
    int width;
    int height;
    sRgba soil;
    // Used as it is for the rim and the grain of the soil. The plants add 1 to 7 to it, so that
    // whether a plant stands, where, how big and in which shade are drawn apart from each other.
    uint32_t seed;
    // How far apart its rows run.
    float rowGap;
};

// How much of a patch covers the ground at (x, y): whole inside its ragged oval, fading out over
// its rim, so that the patch lies in the grass as a part of it rather than on it.
float patchCover(const sPatch& patch, float x, float y)
{
    // The distance from the middle as a share of an oval that stops 2 pixels short of the edges:
    // on a patch 72 wide its half-width is 34. The margin leaves the ragged rim some room.
    const float dx = (x - float(patch.width) / 2.0f) / (float(patch.width) / 2.0f - 2.0f);
    const float dy = (y - float(patch.height) / 2.0f) / (float(patch.height) / 2.0f - 2.0f);
    const float ragged = (valueNoise(x / 7.0f, y / 7.0f, patch.seed) - 0.5f) * 0.35f;
    // Without raggedness the cover is whole while the squared distance is at most 0.55, about 0.74
    // of the way out, and falls to nothing at the oval's rim. On a patch 72 wide that is whole up
    // to some 25 pixels from the middle and gone at 34.
    return std::clamp((1.0f - (dx * dx + dy * dy) + ragged) / 0.45f, 0.0f, 1.0f);
}

// How far a patch's rows bow at x.
float rowBow(float x) { return 1.5f * std::sin(x / 23.0f); }

// A patch's soil in rows running across it, grown with uneven plants (wheat as dense stalks along
// the ridges, heads of cabbages or flowers of different sizes and places), so that it reads as the
// ground's own texture and not as a laid pavement of stones. `crop(x, y, row, ridge)` gives a
// plant's colour at the pixel, if one grows there; ridge is 1 on a row's crest and 0 in its furrows.
template <typename Crop>
cCanvas patchOf(const sPatch& patch, Crop crop)
{
    // Goes pixel by pixel: the cover first, then the row and the ridge, the soil's shade, and the
    // crop's colour in its place where the crop gives one.
    cCanvas c(unsigned(patch.width), unsigned(patch.height), kClear);
    for (int y = 0; y < patch.height; ++y)
        for (int x = 0; x < patch.width; ++x)
        {
            const float cover = patchCover(patch, float(x), float(y));
            if (cover <= 0.0f)
                continue;
            // The bow is added to y here, so a row's crest lies at (row + 0.5) * rowGap less the
            // bow. nearestHead takes it off again to put its heads on the crest; the two must
            // change together.
            const float along = float(y) + rowBow(float(x));
            const int row = int(std::floor(along / patch.rowGap));
            // A tent shape over each row. With rows 6 apart, along = 9 is the middle of row 1 and
            // gives 1, along = 7.5 gives 0.5, and along = 6 or 12, where two rows meet, gives 0.
            const float ridge = 1.0f - std::abs(along / patch.rowGap - float(row) - 0.5f) * 2.0f;
            sRgba colour = scaled(patch.soil, 0.82f + 0.2f * ridge + 0.08f * (random01(x, y, patch.seed) - 0.5f));
            if (const std::optional<sRgba> plant = crop(x, y, row, ridge))
                colour = *plant;
            // Set after the plant's colour has replaced the soil's, so that plants fade out at the
            // rim along with the ground. The highest alpha is 230, which lets a little of what
            // lies beneath show through even in the middle.
            colour.a = uint8_t(std::lround(230.0f * cover));
            c.set(x, y, colour);
        }
    return soften(c);
}

// The plant head nearest a pixel among the heads of its row and the rows beside it: heads stand
// about `gap` apart along a row, each shifted, sized (`size` to `size` + `spread`) and ragged its
// own way; some places are bare. Which head it is, and how far the pixel lies from its middle as a
// share of its reach (under 1 inside it).
struct sHead
{
    // The starting reach of 2 stands for no head found. It lies above the limits the crops test
    // against (1 for cabbages, 1.45 for flowers), so a pixel with no head near it comes out as
    // soil. Raise it if a crop ever needs a wider limit.
    int plant = 0;
    int row = 0;
    float reach = 2.0f;
};
// Tries the places for heads around the pixel and keeps the one with the smallest reach.
// Everything random about a head depends on its plant and row numbers and not on the pixel, so
// that all pixels of one head agree on its place, size and shape.
sHead nearestHead(const sPatch& patch, int x, int y, int row, float gap, float size, float spread)
{
    const float px = float(x) + 0.5f;
    const float py = float(y) + 0.5f;
    sHead nearest;
    // The rows beside are tried as well, since a head may be shifted or grow over the edge of its
    // row.
    for (int r = row - 1; r <= row + 1; ++r)
    {
        // Odd rows move by half a gap, so that heads stand staggered and not in a grid.
        const float shift = float(r & 1) * gap * 0.5f;
        // Three places are tried: the one the pixel falls in and one on either side, as a
        // neighbour may lean over. With a gap of 9 in an even row, px = 20.5 falls in place 2, so
        // places 1 to 3 are tried, their middles at 13.5, 22.5 and 31.5 before the random shift.
        const int first = int(std::floor((px + shift) / gap)) - 1;
        for (int plant = first; plant <= first + 2; ++plant)
        {
            // A bare place is skipped for each pixel alike, which leaves a whole gap in the row
            // instead of a head with holes in it.
            if (random01(plant, r, patch.seed + 1u) < 0.12f)
                continue;
            // The random part moves the head by up to 1.5 pixels either way along the row, and the
            // one below by up to 1 across it.
            const float cx = (float(plant) + 0.5f) * gap - shift + 3.0f * (random01(plant, r, patch.seed + 2u) - 0.5f);
            const float cy =
                (float(r) + 0.5f) * patch.rowGap - rowBow(cx) + 2.0f * (random01(plant, r, patch.seed + 3u) - 0.5f);
            const float radius = size + spread * random01(plant, r, patch.seed + 4u);
            const float angle = std::atan2(py - cy, px - cx);
            // The sine makes five lobes around the head, its radius varying between 0.8 and 1.1 of
            // the drawn one, and the random phase turns them differently on each head. With the
            // factor 2.5 and the absolute value, the outline meets itself where atan2 jumps from
            // pi to -pi; a factor that is not a multiple of 0.5 would leave a notch there.
            const float leaves =
                0.8f + 0.3f * std::abs(std::sin(angle * 2.5f + 6.0f * random01(plant, r, patch.seed + 5u)));
            const float reach = std::hypot(px - cx, py - cy) / (radius * leaves);
            // Heads are compared by reach and not by distance in pixels, so where two overlap a
            // big head wins the ground it covers from a small one.
            if (reach < nearest.reach)
                nearest = {plant, r, reach};
        }
    }
    return nearest;
}

// Wheat needs no heads: a stalk is one column of pixels within one row, so its random numbers are
// taken at x and row and leave y out.
cCanvas wheatField()
{
    static constexpr sPatch kPatch = {72, 48, {150, 124, 76, 255}, 0x57EA7u, 6.0f};
    static constexpr sRgba kStalk = {214, 184, 98, 255};
    return patchOf(kPatch, [](int x, int, int row, float ridge) -> std::optional<sRgba> {
        // Stalks stand on most columns of a ridge, each of its own height and shade.
        const float stalk = random01(x, row, kPatch.seed + 1u);
        // Columns that draw below 0.25 are bare. For the rest the second draw sets how far down
        // the ridge the stalk reaches: from a ridge value of 0.55, a short stalk near the crest,
        // to 0.15, one that almost fills the row. The first draw is used again for the shade.
        if (stalk < 0.25f || ridge < 0.55f - 0.4f * random01(x, row, kPatch.seed + 2u))
            return std::nullopt;
        return scaled(kStalk, 0.8f + 0.3f * stalk + 0.1f * ridge);
    });
}

cCanvas cabbageField()
{
    static constexpr sPatch kPatch = {72, 48, kSoil, 0xCAB6u, 9.0f};
    static constexpr sRgba kLeafCabbage = {104, 150, 84, 255};
    return patchOf(kPatch, [](int x, int y, int row, float) -> std::optional<sRgba> {
        // Heads 9 apart with a radius of 2.4 to 4, in rows also 9 apart, so that soil shows
        // between them.
        const sHead head = nearestHead(kPatch, x, y, row, 9.0f, 2.4f, 1.6f);
        if (head.reach >= 1.0f)
            return std::nullopt;
        // A darker heart, lighter outer leaves, each head of its own shade.
        return scaled(kLeafCabbage,
                      0.82f + 0.3f * head.reach + 0.18f * (random01(head.plant, head.row, kPatch.seed + 6u) - 0.5f));
    });
}

// The crop that never grows: patchOf is left with the bare ridged soil.
cCanvas furrows()
{
    static constexpr sPatch kPatch = {72, 48, kSoil, 0xF0220u, 6.0f};
    return patchOf(kPatch, [](int, int, int, float) -> std::optional<sRgba> { return std::nullopt; });
}

cCanvas haystack()
{
    cCanvas c(36, 34, kClear);
    footShadow(c, 18, 30, 16);
    // The whole stack in the shaded colour; its left half is then painted over in the lit one.
    c.fillTriangle(3, 30, 33, 30, 18, 3, scaled(kStraw, 0.85f));
    c.fillTriangle(3, 30, 18, 30, 18, 3, kStraw);
    c.fillRect(16, 1, 20, 6, kDarkWood);
    return soften(c);
}

cCanvas hayBales()
{
    cCanvas c(40, 26, kClear);
    footShadow(c, 20, 22, 19);
    for (int bale = 0; bale < 3; ++bale)
    {
        const float x = 8.0f + float(bale) * 12.0f;
        // Bales 14 across stand 12 apart, so each covers the edge of the one before it.
        fillEllipse(c, x, 15, 7, 7, scaled(kStraw, 0.9f));
        c.fillRing(x, 15, 3.0f, 4.0f, scaled(kStraw, 0.7f));
    }
    return soften(c);
}

// Uses the same heads as the cabbages but reads the reach in three bands: bloom below 0.8, leaves
// up to 1.45, soil beyond.
cCanvas flowerBed()
{
    static constexpr sPatch kPatch = {44, 24, kSoil, 0xF10E7u, 6.0f};
    static constexpr sRgba kBlooms[] = {
        {216, 80, 90, 255}, {236, 206, 80, 255}, {170, 110, 200, 255}, {240, 240, 240, 255}};
    return patchOf(kPatch, [](int x, int y, int row, float) -> std::optional<sRgba> {
        // Blooms of mixed colours and sizes, each in a ruff of leaves.
        const sHead head = nearestHead(kPatch, x, y, row, 5.0f, 1.9f, 1.0f);
        // The limit lies beyond the head's own rim at 1, so that the leaves stick out around the
        // bloom and fill most of the 5 pixels between plants.
        if (head.reach >= 1.45f)
            return std::nullopt;
        if (head.reach >= 0.8f)
            return scaled(kLeaf, 0.9f + 0.2f * random01(head.plant, head.row, kPatch.seed + 6u));
        // The factor stays just under 4 so that even a draw of 1 gives index 3, the last bloom:
        // 0.6 gives 2.39 and so index 2. It has to follow the number of colours in kBlooms.
        return kBlooms[size_t(random01(head.plant, head.row, kPatch.seed + 7u) * 3.99f)];
    });
}

cCanvas well()
{
    cCanvas c(34, 40, kClear);
    footShadow(c, 17, 36, 16);
    c.fillRect(5, 4, 8, 30, kDarkWood);
    c.fillRect(26, 4, 29, 30, kDarkWood);
    c.fillTriangle(1, 8, 33, 8, 17, 0, {140, 80, 60, 255});
    fillEllipse(c, 17, 30, 13, 6, scaled(kStone, 0.8f));
    c.fillRect(4, 22, 30, 31, kStone);
    // The dark mouth comes last. It is as wide as the wall and centred on its top edge, so it
    // covers the straight edge and the well looks round.
    fillEllipse(c, 17, 22, 13, 4, scaled(kStone, 0.55f));
    return soften(c);
}

cCanvas cart()
{
    cCanvas c(48, 32, kClear);
    footShadow(c, 24, 28, 22);
    c.fillRect(4, 10, 40, 20, kWood);
    c.fillRect(4, 8, 40, 11, kDarkWood);
    c.fillLine(40, 16, 47, 22, 1.0f, kDarkWood);
    c.fillCircle(13, 22, 7.0f, kDarkWood);
    c.fillCircle(13, 22, 2.0f, kWood);
    c.fillCircle(32, 22, 7.0f, kDarkWood);
    c.fillCircle(32, 22, 2.0f, kWood);
    // The straw is drawn last and hides the middle of the top board, so that the load seems to
    // rise out of the cart.
    c.fillRoundedRect(8, 3, 36, 11, 3.0f, kStraw);
    return soften(c);
}

cCanvas barrels()
{
    cCanvas c(40, 32, kClear);
    footShadow(c, 20, 28, 19);
    for (const float x : {10.0f, 28.0f})
    {
        c.fillRoundedRect(int(x) - 8, 6, int(x) + 8, 29, 4.0f, kWood);
        c.fillRect(int(x) - 8, 11, int(x) + 8, 13, kDarkWood);
        c.fillRect(int(x) - 8, 22, int(x) + 8, 24, kDarkWood);
        fillEllipse(c, x, 6, 8, 3, scaled(kWood, 0.8f));
    }
    return soften(c);
}

cCanvas woodpile()
{
    cCanvas c(44, 28, kClear);
    footShadow(c, 22, 25, 21);
    for (int row = 0; row < 3; ++row)
        for (int log = 0; log < 4 - row; ++log)
        {
            // Each row up has one log fewer and starts 4.7 further right, about half the 9.5
            // between logs, so a log lies in the hollow between the two below. Rows rise by 7
            // while a log is 9 across, which closes the gaps.
            const float x = 8.0f + float(log) * 9.5f + float(row) * 4.7f;
            const float y = 21.0f - float(row) * 7.0f;
            c.fillCircle(x, y, 4.5f, kDarkWood);
            c.fillCircle(x, y, 3.0f, {196, 160, 110, 255});
        }
    return soften(c);
}

cCanvas stones()
{
    cCanvas c(34, 20, kClear);
    footShadow(c, 17, 16, 16);
    fillEllipse(c, 10, 12, 8, 5, kStone);
    fillEllipse(c, 23, 13, 7, 4, scaled(kStone, 0.9f));
    fillEllipse(c, 17, 8, 5, 4, scaled(kStone, 1.1f));
    return soften(c);
}

cCanvas stump()
{
    cCanvas c(30, 24, kClear);
    footShadow(c, 15, 20, 14);
    c.fillRect(7, 8, 23, 20, kDarkWood);
    // As wide as the trunk and centred on its top edge, so that the flat rectangle reads as a
    // round stump.
    fillEllipse(c, 15, 8, 8, 3.5f, {190, 156, 108, 255});
    c.fillRing(15, 8, 2.0f, 3.0f, kWood);
    c.fillLine(5, 19, 9, 15, 1.5f, kDarkWood);
    return soften(c);
}

cCanvas bush()
{
    cCanvas c(34, 28, kClear);
    footShadow(c, 17, 24, 15);
    c.fillCircle(11, 16, 8.0f, kDarkLeaf);
    c.fillCircle(23, 16, 8.0f, kDarkLeaf);
    c.fillCircle(17, 10, 8.0f, kLeaf);
    return soften(c);
}

cCanvas broadleaf()
{
    cCanvas c(52, 64, kClear);
    footShadow(c, 26, 60, 18);
    // The trunk goes first, as the crown drawn over it hides its upper end.
    c.fillRect(23, 36, 29, 60, kDarkWood);
    c.fillCircle(17, 28, 13.0f, kDarkLeaf);
    c.fillCircle(35, 28, 13.0f, kDarkLeaf);
    c.fillCircle(26, 17, 15.0f, kLeaf);
    c.fillCircle(22, 13, 6.0f, scaled(kLeaf, 1.2f));
    return soften(c);
}

// The one shape behind the pine and the snowy fir, which differ only in the crown's colour and the
// snow.
cCanvas fir(sRgba crown, bool snowy)
{
    cCanvas c(40, 60, kClear);
    footShadow(c, 20, 56, 14);
    c.fillRect(18, 44, 22, 57, kDarkWood);
    for (int tier = 0; tier < 3; ++tier)
    {
        // The tiers' feet lie at 48, 36 and 24 with half-widths of 17, 12.5 and 8. Each is 20 high
        // but only 12 above the last, so from the bottom up each covers the tip of the one below.
        const float bottom = 48.0f - float(tier) * 12.0f;
        const float half = 17.0f - float(tier) * 4.5f;
        c.fillTriangle(20 - half, bottom, 20 + half, bottom, 20, bottom - 20, crown);
        // Halfway up a tier its crown is half as wide, so the snow's left edge follows the crown's
        // slope exactly while its right edge stops short, leaving green on that side. The next
        // tier hides all but a strip of it; only the top one shows its snow whole.
        if (snowy)
            c.fillTriangle(20 - half * 0.5f, bottom - 10, 20 + half * 0.2f, bottom - 10, 20, bottom - 20, kSnow);
    }
    return soften(c);
}

cCanvas pine() { return fir({52, 100, 66, 255}, false); }
cCanvas snowyFir() { return fir({60, 100, 80, 255}, true); }

cCanvas mushrooms()
{
    cCanvas c(24, 18, kClear);
    // Only the first entry is spelled out as a tuple; the loop takes its type from it, and the
    // plain braces after it follow. The last number is the cap's radius, which also sets how long
    // the stem is.
    for (const auto& [x, y, r] : {std::tuple{6.0f, 11.0f, 4.0f}, {15.0f, 9.0f, 5.0f}, {20.0f, 14.0f, 3.0f}})
    {
        c.fillRect(int(x) - 1, int(y), int(x) + 1, int(y + r) + 2, {230, 220, 200, 255});
        fillEllipse(c, x, y, r, r * 0.6f, {190, 70, 60, 255});
        c.fillCircle(x - 1.0f, y - 1.0f, 0.9f, {240, 236, 226, 255});
    }
    return soften(c);
}

cCanvas ferns()
{
    cCanvas c(36, 26, kClear);
    for (int frond = 0; frond < 7; ++frond)
    {
        // Spreads the fronds evenly from 0.15 to 0.85 of a half turn. Frond 0 leans left with its
        // tip near (4, 15), frond 3 stands upright with its tip at (18, 4), and frond 6 mirrors
        // the first.
        const float angle = kPi * (0.15f + 0.7f * float(frond) / 6.0f);
        c.fillLine(18, 24, 18 - 16 * std::cos(angle), 24 - 20 * std::sin(angle), 1.6f, frond % 2 ? kLeaf : kDarkLeaf);
    }
    return soften(c);
}

cCanvas reedBed()
{
    cCanvas c(36, 34, kClear);
    for (int stem = 0; stem < 8; ++stem)
    {
        const float x = 4.0f + float(stem) * 4.0f;
        // Multiplying by 5 and taking the remainder by 7 mixes the heights without random numbers:
        // the stems' tops are lowered by 0, 5, 3, 1, 6, 4, 2 and 0.
        const float top = 6.0f + float((stem * 5) % 7);
        c.fillLine(x, 33, x + float(stem % 3) - 1.0f, top, 0.8f, {100, 130, 70, 255});
        if (stem % 2 == 0)
            c.fillRoundedRect(int(x) - 1, int(top), int(x) + 2, int(top) + 6, 1.0f, {120, 90, 50, 255});
    }
    return soften(c);
}

cCanvas lilies()
{
    cCanvas c(40, 24, kClear);
    for (const auto& [x, y] : {std::pair{8.0f, 8.0f}, {22.0f, 14.0f}, {32.0f, 7.0f}, {12.0f, 18.0f}})
    {
        fillEllipse(c, x, y, 6, 4, {70, 130, 70, 255});
        // The notch in the leaf is painted in the pond's water colour and not cut out, so on water
        // of another colour it would show as a wedge.
        c.fillTriangle(x, y, x + 6, y - 1, x + 5, y + 2, kWater);
    }
    c.fillCircle(22, 13, 2.2f, {240, 210, 220, 255});
    c.fillCircle(32, 6, 2.0f, {250, 250, 240, 255});
    return soften(c);
}

cCanvas snowman()
{
    cCanvas c(26, 38, kClear);
    footShadow(c, 13, 34, 11);
    c.fillCircle(13, 27, 9.0f, kSnow);
    c.fillCircle(13, 13, 6.5f, kSnow);
    c.fillRect(8, 2, 18, 7, {60, 60, 70, 255});
    c.fillRect(6, 6, 20, 8, {60, 60, 70, 255});
    c.fillTriangle(13, 13, 19, 14, 13, 15, {220, 120, 50, 255});
    c.fillLine(5, 24, 0, 18, 0.8f, kDarkWood);
    c.fillLine(21, 24, 26, 18, 0.8f, kDarkWood);
    return soften(c);
}

cCanvas sledge()
{
    cCanvas c(40, 20, kClear);
    footShadow(c, 20, 17, 18);
    c.fillRect(6, 6, 34, 10, kWood);
    c.fillRect(9, 10, 11, 15, kDarkWood);
    c.fillRect(29, 10, 31, 15, kDarkWood);
    c.fillLine(3, 15, 35, 15, 1.2f, kDarkWood);
    c.fillLine(35, 15, 38, 11, 1.2f, kDarkWood);
    return soften(c);
}

cCanvas snowMound()
{
    cCanvas c(44, 20, kClear);
    // The bigger, darker ellipse is left showing mostly below and to the right of the bright one,
    // and takes the place of a foot shadow.
    fillEllipse(c, 22, 13, 20, 6, scaled(kSnow, 0.88f));
    fillEllipse(c, 18, 11, 13, 5, kSnow);
    return soften(c);
}

cCanvas nets()
{
    cCanvas c(48, 34, kClear);
    footShadow(c, 24, 31, 22);
    c.fillRect(3, 2, 6, 32, kDarkWood);
    c.fillRect(42, 2, 45, 32, kDarkWood);
    // The cords drop by 2 from the left pole to the right, which makes the net hang a little
    // askew. The upright cords run from 5 to 27, the highest and lowest points of these.
    for (int line = 0; line < 5; ++line)
        c.fillLine(6, 5.0f + float(line) * 5.0f, 42, 7.0f + float(line) * 5.0f, 0.5f, {90, 86, 72, 255});
    for (int line = 0; line < 7; ++line)
        c.fillLine(9.0f + float(line) * 5.0f, 5, 10.0f + float(line) * 5.0f, 27, 0.5f, {90, 86, 72, 255});
    c.fillCircle(24, 6, 2.0f, {200, 120, 60, 255});
    return soften(c);
}

cCanvas rowingBoat()
{
    cCanvas c(56, 24, kClear);
    footShadow(c, 28, 20, 26);
    // The hull is wider at the top (2 to 54) than at the bottom (10 to 46) and is made of two
    // triangles that share the diagonal from (2, 8) to (46, 19). Move either end of it in both
    // calls, or a gap opens.
    c.fillTriangle(2, 8, 54, 8, 46, 19, kWood);
    c.fillTriangle(2, 8, 46, 19, 10, 19, kWood);
    c.fillRect(4, 7, 52, 10, kDarkWood);
    c.fillRect(20, 10, 23, 18, kDarkWood);
    c.fillLine(30, 4, 50, 12, 1.0f, {170, 140, 100, 255});
    return soften(c);
}

cCanvas lobsterPots()
{
    cCanvas c(36, 24, kClear);
    footShadow(c, 18, 21, 17);
    for (const float x : {9.0f, 26.0f})
    {
        c.fillRoundedRect(int(x) - 7, 8, int(x) + 7, 21, 5.0f, {150, 120, 80, 255});
        for (int bar = 0; bar < 4; ++bar)
            c.fillRect(int(x) - 6 + bar * 4, 9, int(x) - 5 + bar * 4, 21, kDarkWood);
    }
    c.fillLine(16, 10, 20, 4, 0.8f, {180, 170, 150, 255});
    return soften(c);
}

cCanvas driftwood()
{
    cCanvas c(48, 16, kClear);
    footShadow(c, 24, 13, 22);
    c.fillLine(4, 10, 42, 7, 2.8f, {170, 156, 136, 255});
    c.fillLine(30, 8, 44, 2, 1.4f, {170, 156, 136, 255});
    c.fillLine(12, 10, 6, 14, 1.2f, {150, 136, 116, 255});
    return soften(c);
}

cCanvas peatStack()
{
    cCanvas c(36, 28, kClear);
    footShadow(c, 18, 25, 17);
    for (int row = 0; row < 3; ++row)
        for (int brick = 0; brick < 3 - row; ++brick)
        {
            // Bricks 9 wide stand 10 apart, which leaves a dark joint of one pixel's width, and
            // each row up moves by 5, half a brick, with one brick fewer.
            const int x = 4 + brick * 10 + row * 5;
            const int y = 18 - row * 6;
            c.fillRect(x, y, x + 9, y + 6, kPeat);
            c.fillRect(x, y, x + 9, y + 2, scaled(kPeat, 1.3f));
        }
    return soften(c);
}

cCanvas cairn()
{
    cCanvas c(28, 36, kClear);
    footShadow(c, 14, 33, 13);
    // One half-width for each stone, from the bottom up; the loop below counts to 5 and has to
    // match.
    const float widths[] = {12.0f, 10.0f, 8.0f, 6.0f, 4.0f};
    for (int stone = 0; stone < 5; ++stone)
    {
        // Stones 7.2 high stand 6 apart, so each laid later rests a little over the one beneath.
        // They grow lighter with height and step half a pixel left and right in turn.
        const float y = 29.0f - float(stone) * 6.0f;
        fillEllipse(c, 14.0f + float(stone % 2) - 0.5f, y, widths[stone], 3.6f,
                    scaled(kStone, 0.85f + 0.08f * float(stone)));
    }
    return soften(c);
}

cCanvas heather()
{
    cCanvas c(32, 18, kClear);
    fillEllipse(c, 16, 12, 15, 6, {90, 100, 60, 255});
    for (int bloom = 0; bloom < 9; ++bloom)
        c.fillCircle(4.0f + float(bloom) * 3.0f, 8.0f + float(bloom % 3) * 2.0f, 1.8f, {160, 100, 150, 255});
    return soften(c);
}

cCanvas mossyBoulder()
{
    cCanvas c(40, 30, kClear);
    footShadow(c, 20, 26, 18);
    fillEllipse(c, 20, 17, 17, 11, kStone);
    fillEllipse(c, 16, 11, 11, 5, {100, 130, 80, 255});
    return soften(c);
}

cCanvas tent()
{
    cCanvas c(44, 34, kClear);
    footShadow(c, 22, 30, 21);
    c.fillTriangle(2, 30, 42, 30, 22, 3, {176, 160, 124, 255});
    // The right half is painted again in a darker tone, which puts the light on the left as on the
    // haystack.
    c.fillTriangle(22, 30, 42, 30, 22, 3, {150, 136, 104, 255});
    c.fillTriangle(17, 30, 27, 30, 22, 16, {80, 66, 50, 255});
    return soften(c);
}

cCanvas stakes()
{
    cCanvas c(56, 30, kClear);
    c.fillRect(2, 26, 54, 29, kShadow);
    for (int stake = 0; stake < 8; ++stake)
    {
        const int x = 3 + stake * 7;
        // Every other stake is 2 lower. The same offset goes into its point below, so that the two
        // stay joined.
        c.fillRect(x, 8 + (stake % 2) * 2, x + 5, 28, kWood);
        c.fillTriangle(float(x), 8.0f + float(stake % 2) * 2, float(x + 5), 8.0f + float(stake % 2) * 2,
                       float(x) + 2.5f, 2.0f + float(stake % 2) * 2, kDarkWood);
    }
    return soften(c);
}

cCanvas scarecrow()
{
    cCanvas c(30, 44, kClear);
    footShadow(c, 15, 41, 8);
    c.fillRect(14, 10, 16, 42, kDarkWood);
    c.fillRect(3, 16, 27, 18, kDarkWood);
    c.fillRoundedRect(8, 14, 22, 28, 3.0f, {140, 90, 70, 255});
    c.fillCircle(15, 9, 5.0f, kStraw);
    c.fillTriangle(7, 6, 23, 6, 15, 0, {100, 80, 50, 255});
    return soften(c);
}

cCanvas beehives()
{
    cCanvas c(40, 28, kClear);
    footShadow(c, 20, 25, 19);
    for (const float x : {10.0f, 29.0f})
    {
        // Rings 7 high stand 4.5 apart, each narrower by 1.5 on either side, and build a dome from
        // the bottom up; alternating shades make the coils of straw visible.
        for (int ring = 0; ring < 4; ++ring)
            fillEllipse(c, x, 22.0f - float(ring) * 4.5f, 8.0f - float(ring) * 1.5f, 3.5f,
                        scaled(kStraw, 0.95f - 0.05f * float(ring % 2)));
        c.fillRect(int(x) - 2, 20, int(x) + 2, 24, kDarkWood);
    }
    return soften(c);
}

cCanvas signpost()
{
    cCanvas c(30, 40, kClear);
    footShadow(c, 15, 37, 6);
    c.fillRect(13, 6, 17, 38, kDarkWood);
    // The triangle reaches past the board to x = 29 and makes the upper sign point right; the
    // lower one has its point on the other side, at x = 1.
    c.fillTriangle(3, 8, 26, 8, 29, 12, kWood);
    c.fillRect(3, 8, 26, 16, kWood);
    c.fillRect(4, 19, 26, 26, scaled(kWood, 0.9f));
    c.fillTriangle(4, 19, 4, 26, 1, 22, scaled(kWood, 0.9f));
    return soften(c);
}

cCanvas grassTuft()
{
    cCanvas c(24, 16, kClear);
    // The roots stand 2.6 apart and the tips 3.3, so the tuft fans out: the first blade leans 2
    // pixels left, the last about 2 right.
    for (int blade = 0; blade < 7; ++blade)
        c.fillLine(4.0f + float(blade) * 2.6f, 15, 2.0f + float(blade) * 3.3f, 3.0f + float(blade % 3) * 2.0f, 0.7f,
                   blade % 2 ? kLeaf : scaled(kLeaf, 1.2f));
    return soften(c);
}

cCanvas seaGrass()
{
    cCanvas c(30, 20, kClear);
    for (int blade = 0; blade < 9; ++blade)
        c.fillLine(3.0f + float(blade) * 3.0f, 19, 1.0f + float(blade) * 3.4f, 2.0f + float(blade % 4) * 2.5f, 0.7f,
                   {150, 160, 100, 255});
    return soften(c);
}

cCanvas fallenLog()
{
    cCanvas c(56, 20, kClear);
    footShadow(c, 28, 16, 26);
    c.fillLine(6, 11, 48, 11, 5.0f, kDarkWood);
    c.fillCircle(49, 11, 5.0f, {176, 140, 96, 255});
    c.fillRing(49, 11, 2.0f, 3.0f, kWood);
    c.fillCircle(22, 7, 3.0f, {100, 130, 80, 255});
    return soften(c);
}

cCanvas crates()
{
    cCanvas c(40, 30, kClear);
    footShadow(c, 20, 27, 19);
    c.fillRect(3, 12, 20, 28, kWood);
    c.fillRect(20, 14, 37, 28, scaled(kWood, 0.9f));
    c.fillRect(10, 2, 27, 14, scaled(kWood, 1.1f));
    // These are the corners of the three crates drawn above, used again for the crossed braces; a
    // crate that is moved has to be moved here too.
    for (const auto& [x0, y0, x1, y1] : {std::tuple{3, 12, 20, 28}, {20, 14, 37, 28}, {10, 2, 27, 14}})
    {
        c.fillLine(float(x0), float(y0), float(x1), float(y1), 0.7f, kDarkWood);
        c.fillLine(float(x1), float(y0), float(x0), float(y1), 0.7f, kDarkWood);
    }
    return soften(c);
}

cCanvas shells()
{
    cCanvas c(28, 14, kClear);
    for (const auto& [x, y] : {std::pair{5.0f, 6.0f}, {14.0f, 9.0f}, {23.0f, 5.0f}, {10.0f, 3.0f}})
    {
        fillEllipse(c, x, y, 3.0f, 2.2f, {236, 220, 206, 255});
        c.fillLine(x, y + 2.0f, x, y - 2.0f, 0.3f, {200, 170, 160, 255});
    }
    return soften(c);
}

cCanvas pond()
{
    cCanvas c(64, 36, kClear);
    // The bank goes first and shows as a rim around the smaller water, with a patch of light on
    // top.
    fillEllipse(c, 32, 18, 31, 16, {110, 120, 80, 255});
    fillEllipse(c, 32, 18, 27, 13, kWater);
    fillEllipse(c, 26, 14, 10, 3, {100, 150, 196, 255});
    return soften(c);
}

// --- animated ------------------------------------------------------------------------------------

// Smoke rising from a chimney: puffs that grow, drift right and fade as they climb.
cCanvas smoke()
{
    constexpr unsigned kFrames = 6;
    return sheet(24, 48, kFrames, [](cCanvas& c, float left, unsigned frame) {
        for (int puff = 0; puff < 4; ++puff)
        {
            // A puff's age runs from 0 to 1 over its climb, a quarter apart between puffs. After
            // the last frame each puff would stand where the next one began, so the frames loop
            // without a jump: the oldest has faded out just as a new one starts. Puff 1 in frame 3
            // has age 0.375, height 29 and alpha 106.
            const float age = (float(puff) + float(frame) / float(kFrames)) / 4.0f;
            const float y = 44.0f - age * 40.0f;
            const float x = left + 8.0f + age * 8.0f + 2.0f * std::sin(age * 6.0f);
            c.fillCircle(x, y, 2.5f + age * 5.0f, {200, 200, 204, uint8_t(170.0f * (1.0f - age))});
        }
    });
}

// A camp's fire with its flames flickering and a wisp of smoke.
cCanvas campfire()
{
    return sheet(28, 36, 4, [](cCanvas& c, float left, unsigned frame) {
        footShadow(c, left + 14, 32, 12);
        c.fillLine(left + 5, 32, left + 23, 27, 1.8f, kDarkWood);
        c.fillLine(left + 5, 27, left + 23, 32, 1.8f, kDarkWood);
        // Gives -1 in even frames and 1 in odd ones. The outer flame leans one way and the inner
        // the other, so the fire has two poses in its four frames.
        const float flicker = float(frame % 2) * 2.0f - 1.0f;
        c.fillTriangle(left + 8, 29, left + 20, 29, left + 14 + flicker, 15, {230, 130, 50, 255});
        c.fillTriangle(left + 11, 29, left + 17, 29, left + 14 - flicker, 20, {250, 210, 90, 255});
        // The wisp moves one pixel up and one to the right in each frame, which makes all four
        // frames differ.
        c.fillCircle(left + 14.0f + float(frame), 8.0f - float(frame), 3.0f, {190, 190, 196, 110});
    });
}

cCanvas butterfly()
{
    return sheet(12, 10, 2, [](cCanvas& c, float left, unsigned frame) {
        const sRgba wing = {236, 200, 80, 255};
        // Open wings in frame 0 fill the 12 pixels of the frame exactly, each having a radius of
        // 3; in frame 1 they shrink to 1.2 and look folded. More spread would run into the next
        // frame.
        const float spread = frame == 0 ? 5.0f : 2.0f;
        fillEllipse(c, left + 6 - spread * 0.6f, 4, spread * 0.6f, 3, wing);
        fillEllipse(c, left + 6 + spread * 0.6f, 4, spread * 0.6f, 3, wing);
        c.fillRect(int(left) + 5, 2, int(left) + 7, 9, {60, 50, 40, 255});
    });
}

// A grazing animal: body, legs and a head that dips to the grass and rises again.
void grazer(cCanvas& c, float left, unsigned frame, sRgba coat, sRgba face, bool horns)
{
    // The head is 6 lower in frames 1 and 2 and up in frames 0 and 3. The face, the horns and the
    // blade of grass all add the same drop, so they move as one.
    const float headDrop = frame == 1 || frame == 2 ? 6.0f : 0.0f;
    footShadow(c, left + 14, 19, 12);
    for (const float x : {7.0f, 11.0f, 17.0f, 21.0f})
        c.fillRect(int(left + x), 12, int(left + x) + 2, 19, {60, 52, 46, 255});
    fillEllipse(c, left + 14, 10, 10, 5.5f, coat);
    fillEllipse(c, left + 24, 7 + headDrop, 3.5f, 3, face);
    if (horns)
        c.fillLine(left + 24, 4 + headDrop, left + 21, 1 + headDrop, 0.7f, {120, 110, 90, 255});
    // The blade shows only in the second of the two lowered frames, as if bitten off after the
    // head came down.
    if (frame == 2)
        c.fillLine(left + 26, 11 + headDrop, left + 27, 9 + headDrop, 0.6f, kLeaf);
}

// Shares its movement and frame size with the goat through grazer; a change to the poses there
// alters both.
cCanvas sheep()
{
    return sheet(30, 22, 4, [](cCanvas& c, float left, unsigned frame) {
        grazer(c, left, frame, kWool, {70, 62, 58, 255}, false);
    });
}

cCanvas goat()
{
    return sheet(30, 22, 4, [](cCanvas& c, float left, unsigned frame) {
        grazer(c, left, frame, {150, 120, 96, 255}, {130, 104, 84, 255}, true);
    });
}

cCanvas chicken()
{
    return sheet(16, 16, 4, [](cCanvas& c, float left, unsigned frame) {
        // The head dips in one frame out of four, and the comb and beak go down with it. The other
        // three frames are alike, which makes the peck a quick one.
        const float peck = frame == 1 ? 4.0f : 0.0f;
        footShadow(c, left + 8, 14, 5);
        c.fillRect(int(left) + 6, 10, int(left) + 7, 14, {210, 150, 60, 255});
        c.fillRect(int(left) + 9, 10, int(left) + 10, 14, {210, 150, 60, 255});
        fillEllipse(c, left + 7, 8, 5, 4, {236, 226, 210, 255});
        c.fillCircle(left + 12, 5 + peck, 2.5f, {236, 226, 210, 255});
        c.fillCircle(left + 12, 3 + peck, 1.0f, {210, 60, 50, 255});
        c.fillTriangle(left + 14, 5 + peck, left + 16, 6 + peck, left + 14, 7 + peck, {220, 160, 60, 255});
    });
}

cCanvas dog()
{
    return sheet(28, 20, 4, [](cCanvas& c, float left, unsigned frame) {
        const sRgba coat = {150, 110, 70, 255};
        footShadow(c, left + 14, 18, 11);
        for (const float x : {6.0f, 10.0f, 17.0f, 21.0f})
            c.fillRect(int(left + x), 11, int(left + x) + 2, 18, scaled(coat, 0.8f));
        fillEllipse(c, left + 13, 10, 9, 4, coat);
        c.fillCircle(left + 23, 6, 3.5f, coat);
        c.fillTriangle(left + 21, 3, left + 23, 0, left + 24, 4, scaled(coat, 0.7f));
        // The sign flips with each frame and puts the tail's tip at 2.5 or 5.5, so frames 0 and 2
        // are the same picture, as are 1 and 3.
        const float wag = (frame % 2 == 0 ? -3.0f : 3.0f);
        c.fillLine(left + 4, 9, left + 1, 4 + wag * 0.5f, 1.0f, coat);
    });
}

// A line of washing between two poles, the cloths swinging in the wind.
cCanvas washing()
{
    return sheet(60, 36, 4, [](cCanvas& c, float left, unsigned frame) {
        c.fillRect(int(left) + 2, 4, int(left) + 4, 35, kDarkWood);
        c.fillRect(int(left) + 56, 4, int(left) + 58, 35, kDarkWood);
        c.fillLine(left + 3, 6, left + 57, 7, 0.5f, {80, 76, 70, 255});
        const sRgba cloths[] = {{230, 226, 216, 255}, {120, 150, 190, 255}, {200, 120, 110, 255}, {230, 226, 216, 255}};
        // A quarter turn for each frame: 0, 2.5, 0 and -2.5, after which frame 0 follows on
        // smoothly.
        const float swing = 2.5f * std::sin(float(frame) * kPi / 2.0f);
        for (int cloth = 0; cloth < 4; ++cloth)
        {
            const float x = left + 8.0f + float(cloth) * 12.0f;
            const float length = cloth == 1 ? 16.0f : 11.0f;
            // Two triangles sharing a diagonal make one cloth. Only the lower corners take the
            // swing, so that the top stays pegged to the line.
            c.fillTriangle(x, 6, x + 9, 6, x + 9 + swing, 6 + length, cloths[cloth]);
            c.fillTriangle(x, 6, x + swing, 6 + length, x + 9 + swing, 6 + length, cloths[cloth]);
        }
    });
}

// A fish leaping from the water: rings, the arc, the splash, then calm frames between leaps.
cCanvas fishJump()
{
    constexpr unsigned kFrames = 8;
    return sheet(28, 24, kFrames, [](cCanvas& c, float left, unsigned frame) {
        // Frames 5 to 7 are left clear on purpose: they are the pause between two leaps.
        if (frame >= 5)
            return;
        // Runs from 0 in frame 0 to 1 in frame 4. Meanwhile the ring widens by 5 pixels and its
        // alpha falls from 150 to 0.
        const float t = float(frame) / 4.0f;
        c.fillRing(left + 14, 20, 6.0f + t * 5.0f, 7.0f + t * 5.0f, {210, 230, 240, uint8_t(150.0f * (1.0f - t))});
        if (frame >= 1 && frame <= 3)
        {
            const float x = left + 6.0f + float(frame) * 4.0f;
            // The factor 1.3 brings the fish back down within the three frames that show it: its
            // height is about 9.5, then 9.1, then 17.2, close to the water at 18.
            const float y = 18.0f - 10.0f * std::sin(t * kPi * 1.3f);
            fillEllipse(c, x, y, 4.0f, 2.0f, {160, 170, 180, 255});
            c.fillTriangle(x - 4, y, x - 7, y - 2, x - 7, y + 2, {140, 150, 160, 255});
        }
    });
}

cCanvas gull()
{
    cCanvas c(20, 12, kClear);
    c.fillLine(1, 3, 10, 7, 1.2f, {240, 240, 236, 255});
    c.fillLine(19, 3, 10, 7, 1.2f, {240, 240, 236, 255});
    c.fillLine(1, 3, 3, 3, 1.0f, {90, 90, 96, 255});
    c.fillLine(17, 3, 19, 3, 1.0f, {90, 90, 96, 255});
    // A single still picture returned without soften, so the gull keeps the full colours given
    // above.
    return c;
}

} // namespace

// Works in two steps: the colour is mixed toward kSceneryMute, then each channel's distance from
// the pixel's mean is multiplied by kSceneryContrast. At a contrast of 0.5, for example, 90, 120
// and 150 would become 105, 120 and 135. The mean and the alpha are kept in the second step.
sRgba softened(sRgba colour)
{
    const sRgba muted = mixed(colour, {kSceneryMute.r, kSceneryMute.g, kSceneryMute.b, colour.a}, kSceneryMuting);
    const float mean = (float(muted.r) + float(muted.g) + float(muted.b)) / 3.0f;
    // With a contrast between 0 and 1 the result lies between the mean and the channel and so fits
    // a byte; above 1 it could leave that range before the cast.
    const auto squeeze = [&](uint8_t channel) {
        return uint8_t(std::lround(mean + (float(channel) - mean) * kSceneryContrast));
    };
    return {squeeze(muted.r), squeeze(muted.g), squeeze(muted.b), colour.a};
}

const std::vector<sScenery>& sceneryDecorations()
{
    // Built on the first call and kept, so the reference handed out stays valid afterwards. The
    // entries hold the painters without running them; a new painter has to be listed here to be
    // found.
    static const std::vector<sScenery> decorations = {
        {"fence", fence},
        {"hedge", hedge},
        {"wheat_field", wheatField},
        {"cabbage_field", cabbageField},
        {"furrows", furrows},
        {"haystack", haystack},
        {"hay_bales", hayBales},
        {"flower_bed", flowerBed},
        {"well", well},
        {"cart", cart},
        {"barrels", barrels},
        {"woodpile", woodpile},
        {"stones", stones},
        {"stump", stump},
        {"bush", bush},
        {"broadleaf", broadleaf},
        {"pine", pine},
        {"snowy_fir", snowyFir},
        {"mushrooms", mushrooms},
        {"ferns", ferns},
        {"reed_bed", reedBed},
        {"lilies", lilies},
        {"snowman", snowman},
        {"sledge", sledge},
        {"snow_mound", snowMound},
        {"nets", nets},
        {"rowing_boat", rowingBoat},
        {"lobster_pots", lobsterPots},
        {"driftwood", driftwood},
        {"peat_stack", peatStack},
        {"cairn", cairn},
        {"heather", heather},
        {"mossy_boulder", mossyBoulder},
        {"tent", tent},
        {"stakes", stakes},
        {"scarecrow", scarecrow},
        {"beehives", beehives},
        {"signpost", signpost},
        {"grass_tuft", grassTuft},
        {"sea_grass", seaGrass},
        {"fallen_log", fallenLog},
        {"crates", crates},
        {"shells", shells},
        {"pond", pond},
    };
    return decorations;
}

// The moving counterpart of the table above. An entry gives just a name and a painter; the number
// of frames is fixed inside the painter: 2 for the butterfly, 6 for the smoke, 8 for the fish, 4
// for the other sheets, and a single picture for the gull.
const std::vector<sScenery>& sceneryAnimations()
{
    static const std::vector<sScenery> animations = {
        {"smoke", smoke},     {"campfire", campfire}, {"butterfly", butterfly}, {"sheep", sheep},   {"goat", goat},
        {"chicken", chicken}, {"dog", dog},           {"washing", washing},     {"fish", fishJump}, {"gull", gull},
    };
    return animations;
}

cCanvas makeCloudShadows()
{
    cCanvas tile(kCloudsSide, kCloudsSide, kClear);
    const float side = float(kCloudsSide);
    // Blobs placed with wrap-around, so the tile repeats without a seam.
    const float blobs[][3] = {{40, 50, 34},   {70, 60, 28},  {180, 150, 40},
                              {150, 170, 26}, {210, 30, 22}, {100, 220, 30}};
    for (int y = 0; y < int(kCloudsSide); ++y)
        for (int x = 0; x < int(kCloudsSide); ++x)
        {
            // The strongest cover among the blobs is kept and not their sum, so that overlapping
            // blobs merge without a darker patch where they meet.
            float cover = 0.0f;
            for (const auto& blob : blobs)
                for (int wy = -1; wy <= 1; ++wy)
                    for (int wx = -1; wx <= 1; ++wx)
                    {
                        // With the offsets -1, 0 and 1 each blob is also tried one tile away on
                        // every side, so a blob crossing an edge goes on at the opposite one. This
                        // is enough as long as no blob reaches further than a whole tile.
                        const float dx = float(x) - blob[0] + float(wx) * side;
                        // Stretching the vertical distance flattens the blobs: one with radius 40
                        // reaches 40 sideways but only 25 up and down.
                        const float dy = (float(y) - blob[1] + float(wy) * side) * 1.6f;
                        const float d = std::sqrt(dx * dx + dy * dy) / blob[2];
                        if (d < 1.0f)
                            cover = std::max(cover, 1.0f - d * d);
                    }
            // The cover is 1 in a blob's middle and 0 at its rim, so the alpha is at most 70.
            // Halfway out the cover is 0.75, which gives 53.
            if (cover > 0.0f)
                tile.set(x, y, {10, 20, 30, uint8_t(std::lround(70.0f * cover))});
        }
    return tile;
}

} // namespace pictures
