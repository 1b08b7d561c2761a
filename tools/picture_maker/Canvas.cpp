/*
 * Paints filled shapes into a buffer of RGBA bytes held row by row. Shapes other than the plain
 * rectangle walk a bounding box, test each pixel's centre (x + 0.5, y + 0.5) and hand the hits to
 * set, which does the writing and drops what lies outside the picture. set replaces the whole
 * pixel, alpha included, so shapes cover each other in the order of the calls. Only drawOver
 * blends, reading the old pixel through get before it writes the new one.
 */
#include "tools/picture_maker/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Which side of the line from a to b the point lies on (the sign of the cross product).
float side(float px, float py, float ax, float ay, float bx, float by)
{
    // Zero on the line itself. Swapping a and b flips the sign, so a caller can rely on signs
    // agreeing, not on which sign it gets.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

} // namespace

sRgba scaled(sRgba colour, float by)
{
    // Cut before the cast, as a float beyond the byte's range has no defined conversion: 200 times
    // 1.5 is 300 and gives 255.
    const auto channel = [by](uint8_t value) { return uint8_t(std::min(255.0f, float(value) * by)); };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

sRgba mixed(sRgba from, sRgba to, float amount)
{
    const float t = std::clamp(amount, 0.0f, 1.0f);
    const auto channel = [t](uint8_t a, uint8_t b) {
        // Rounded to the nearest: 0 to 255 at 0.5 is 127.5 and gives 128. All four channels move,
        // so mixing towards kClear darkens a colour as well as fading it.
        return uint8_t(std::lround(float(a) + (float(b) - float(a)) * t));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

cCanvas::cCanvas(unsigned width, unsigned height, sRgba background)
    : m_width(width), m_height(height), m_pixels(size_t(width) * height * 4)
{
    fillRect(0, 0, int(width), int(height), background);
}

void cCanvas::set(int x, int y, sRgba color)
{
    if (x < 0 || y < 0 || x >= int(m_width) || y >= int(m_height))
        return;
    uint8_t* pixel = &m_pixels[(size_t(y) * m_width + size_t(x)) * 4];
    pixel[0] = color.r;
    pixel[1] = color.g;
    pixel[2] = color.b;
    pixel[3] = color.a;
}

sRgba cCanvas::get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= int(m_width) || y >= int(m_height))
        return {0, 0, 0, 0};
    const uint8_t* pixel = &m_pixels[(size_t(y) * m_width + size_t(x)) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void cCanvas::fillRect(int x0, int y0, int x1, int y1, sRgba color)
{
    for (int y = std::max(y0, 0); y < std::min(y1, int(m_height)); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, int(m_width)); ++x)
            set(x, y, color);
}

void cCanvas::fillRoundedRect(int x0, int y0, int x1, int y1, float radius, sRgba color)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            // The distance of the pixel's centre from the rectangle shrunk by the radius.
            const float px = float(x) + 0.5f;
            const float py = float(y) + 0.5f;
            // Both distances are 0 in the middle, so only corners are cut. With radius 4 at corner
            // (0, 0), pixel (0, 0) has dx = dy = 3.5, and 24.5 is over 16: left out; pixel (1, 1)
            // has 2.5 twice, 12.5: filled. A radius above half the shorter side eats into the
            // middle: 10 on a 4 by 4 rectangle paints nothing.
            const float dx = std::max({float(x0) + radius - px, px - (float(x1) - radius), 0.0f});
            const float dy = std::max({float(y0) + radius - py, py - (float(y1) - radius), 0.0f});
            if (dx * dx + dy * dy <= radius * radius)
                set(x, y, color);
        }
}

void cCanvas::fillCircle(float centreX, float centreY, float radius, sRgba color)
{
    fillRing(centreX, centreY, 0.0f, radius, color);
}

void cCanvas::fillRing(float centreX, float centreY, float inner, float outer, sRgba color)
{
    for (int y = int(std::floor(centreY - outer)); y <= int(std::ceil(centreY + outer)); ++y)
        for (int x = int(std::floor(centreX - outer)); x <= int(std::ceil(centreX + outer)); ++x)
        {
            const float distance = std::hypot(float(x) + 0.5f - centreX, float(y) + 0.5f - centreY);
            if (distance >= inner && distance <= outer)
                set(x, y, color);
        }
}

void cCanvas::fillTriangle(float ax, float ay, float bx, float by, float cx, float cy, sRgba color)
{
    const int left = int(std::floor(std::min({ax, bx, cx})));
    const int right = int(std::ceil(std::max({ax, bx, cx})));
    const int top = int(std::floor(std::min({ay, by, cy})));
    const int bottom = int(std::ceil(std::max({ay, by, cy})));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
        {
            const float px = float(x) + 0.5f;
            const float py = float(y) + 0.5f;
            // For (0, 0), (4, 0), (0, 4) the pixel (1, 1) gives 6, 4 and 6 and is filled; (3, 3)
            // gives 14, -12 and 14 and is not. Zero counts as inside, so triangles sharing an edge
            // leave no seam.
            const float s1 = side(px, py, ax, ay, bx, by);
            const float s2 = side(px, py, bx, by, cx, cy);
            const float s3 = side(px, py, cx, cy, ax, ay);
            // Inside when on the same side of all three edges, whichever way round they run.
            if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0))
                set(x, y, color);
        }
}

void cCanvas::fillLine(float ax, float ay, float bx, float by, float radius, sRgba color)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    // Kept squared because the projection below divides by it. It is 0 when both ends meet; t then
    // stays 0 and the stroke becomes a circle round a.
    const float length2 = dx * dx + dy * dy;
    for (int y = int(std::floor(std::min(ay, by) - radius)); y <= int(std::ceil(std::max(ay, by) + radius)); ++y)
        for (int x = int(std::floor(std::min(ax, bx) - radius)); x <= int(std::ceil(std::max(ax, bx) + radius)); ++x)
        {
            const float px = float(x) + 0.5f;
            const float py = float(y) + 0.5f;
            // The nearest point of the segment.
            const float t = length2 > 0.0f ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0f, 1.0f) : 0.0f;
            if (std::hypot(px - (ax + t * dx), py - (ay + t * dy)) <= radius)
                set(x, y, color);
        }
}

void cCanvas::drawOver(const cCanvas& picture, int left, int top)
{
    for (int y = 0; y < int(picture.getHeight()); ++y)
        for (int x = 0; x < int(picture.getWidth()); ++x)
        {
            const sRgba over = picture.get(x, y);
            // Skipping clear pixels also keeps out above 0, so the division in channel is never by
            // zero.
            if (over.a == 0 || x + left < 0 || y + top < 0 || x + left >= int(m_width) || y + top >= int(m_height))
                continue;
            const sRgba under = get(x + left, y + top);
            const float a = float(over.a) / 255.0f;
            // What still shows of the lower pixel. Two pixels of alpha 128 give about 0.50 + 0.25,
            // stored as 192; over a clear pixel below is 0 and the upper colour comes out
            // unchanged.
            const float below = float(under.a) / 255.0f * (1.0f - a);
            const float out = a + below;
            const auto channel = [&](uint8_t o, uint8_t u) {
                return uint8_t(std::lround((float(o) * a + float(u) * below) / out));
            };
            set(x + left, y + top,
                {channel(over.r, under.r), channel(over.g, under.g), channel(over.b, under.b),
                 uint8_t(std::lround(out * 255.0f))});
        }
}
