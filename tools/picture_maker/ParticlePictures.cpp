/*
 * Paints small effect pictures in code, so that no image has to be drawn by hand. A maker starts
 * from a clear canvas of its own fixed size, paints its shapes from back to front and returns the
 * canvas by value. Dust and smoke share one soft disc painter and differ in size and colour; the
 * other shapes are built from the canvas's own fills. No state is kept between calls, so the
 * makers can run in any order.
 */
#include "tools/picture_maker/ParticlePictures.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

// A disc of the colour whose alpha falls from the colour's at the centre to 0 at the radius.
void paintSoftDisc(cCanvas& canvas, float centreX, float centreY, float radius, sRgba color)
{
    for (int y = 0; y < int(canvas.getHeight()); ++y)
        for (int x = 0; x < int(canvas.getWidth()); ++x)
        {
            // Measured from the pixel's middle, which keeps the disc symmetric: with the centre at
            // 16, pixels 15 and 16 both lie 0.5 away.
            const float distance = std::hypot(float(x) + 0.5f - centreX, float(y) + 0.5f - centreY);
            // Leaves the corners clear, and also keeps the share above 0 and a radius of 0 out of
            // the division below.
            if (distance >= radius)
                continue;
            const float share = 1.0f - distance / radius;
            sRgba pixel = color;
            // The factor 1.5 with the cap keeps full alpha out to a third of the radius. At half
            // the radius the share 0.5 gives 0.75, so an alpha of 255 becomes 191.
            pixel.a = uint8_t(float(color.a) * std::min(1.0f, share * 1.5f) + 0.5f);
            canvas.set(x, y, pixel);
        }
}

} // namespace

cCanvas makeDustParticle()
{
    cCanvas dust(kDustSide, kDustSide, kClear);
    const float centre = float(kDustSide) / 2;
    paintSoftDisc(dust, centre, centre, centre, kDust);
    return dust;
}

cCanvas makeChipParticle()
{
    cCanvas chip(kChipWidth, kChipHeight, kClear);
    chip.fillRoundedRect(0, 0, int(kChipWidth), int(kChipHeight), 2.0f, {214, 176, 116, 255});
    chip.fillRect(2, 2, int(kChipWidth) - 2, 3, {170, 128, 76, 255});
    return chip;
}

cCanvas makeSparkParticle()
{
    cCanvas spark(kSparkSide, kSparkSide, kClear);
    const float centre = float(kSparkSide) / 2;
    spark.fillCircle(centre, centre, centre, {255, 220, 90, 255});
    spark.fillCircle(centre, centre, centre / 2, {255, 255, 240, 255});
    return spark;
}

cCanvas makeFlameParticle()
{
    cCanvas flame(kFlameWidth, kFlameHeight, kClear);
    const float middle = float(kFlameWidth) / 2;
    // The round part's centre sits so that its circle, of radius 11 around (12, 20), ends one
    // pixel above the bottom edge.
    const float bulb = float(kFlameHeight) - middle;
    flame.fillCircle(middle, bulb, middle - 1.0f, kFlame);
    // The base is as wide as the circle and lies on its diameter, so the two shapes join without a
    // step.
    flame.fillTriangle(1.0f, bulb, middle, 0.0f, float(kFlameWidth) - 1.0f, bulb, kFlame);
    flame.fillCircle(middle, bulb + 2.0f, middle / 2, {255, 220, 80, 255});
    return flame;
}

cCanvas makeSmokeParticle()
{
    cCanvas smoke(kSmokeSide, kSmokeSide, kClear);
    const float centre = float(kSmokeSide) / 2;
    paintSoftDisc(smoke, centre, centre, centre, kSmoke);
    return smoke;
}

cCanvas makeStarParticle()
{
    cCanvas star(kStarSide, kStarSide, kClear);
    const float centre = float(kStarSide) / 2;
    const float outer = centre - 0.5f;
    const float inner = outer * 0.4f;
    // Five points, each a triangle from the centre to a tip between two inner corners.
    for (int point = 0; point < 5; ++point)
    {
        // Starts straight up, as y grows downwards, and advances a fifth of a turn for each point.
        const float tip = -1.5707964f + float(point) * 1.2566371f;
        // Half a step, 36 degrees, to either side: a point's right corner is the next point's left
        // one, so no gap opens between them.
        const float left = tip - 0.6283185f;
        const float right = tip + 0.6283185f;
        // The outer part of the point; the triangle after it fills the star's body between the
        // centre and the same two corners.
        star.fillTriangle(centre + std::cos(left) * inner, centre + std::sin(left) * inner,
                          centre + std::cos(tip) * outer, centre + std::sin(tip) * outer,
                          centre + std::cos(right) * inner, centre + std::sin(right) * inner, kStar);
        star.fillTriangle(centre, centre, centre + std::cos(left) * inner, centre + std::sin(left) * inner,
                          centre + std::cos(right) * inner, centre + std::sin(right) * inner, kStar);
    }
    return star;
}

} // namespace pictures
