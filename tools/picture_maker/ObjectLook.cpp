#include "tools/picture_maker/ObjectLook.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

// Samples per pixel side when enlarging.
constexpr int kSamples = 4;
// Alpha from which a pixel counts as part of the object.
constexpr uint8_t kSolid = 128;
// How far the rims reach in from the edge, in pixels.
constexpr int kRimDepth = 2;
constexpr float kRimLight = 0.35f;
constexpr float kRimShade = 0.35f;
constexpr float kShadowAlpha = 110.0f;

bool solid(const cCanvas& canvas, int x, int y) { return canvas.get(x, y).a >= kSolid; }

uint8_t mixChannel(uint8_t from, uint8_t to, float amount)
{
    return uint8_t(std::lround(float(from) + (float(to) - float(from)) * amount));
}

sRgba mix(sRgba from, uint8_t to, float amount)
{
    return {mixChannel(from.r, to, amount), mixChannel(from.g, to, amount), mixChannel(from.b, to, amount), from.a};
}

// The solid pixels' box: left, top, right, bottom (the ends excluded); empty when none is solid.
struct sBox
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

sBox solidBox(const cCanvas& canvas)
{
    sBox box{int(canvas.getWidth()), int(canvas.getHeight()), 0, 0};
    for (int y = 0; y < int(canvas.getHeight()); ++y)
        for (int x = 0; x < int(canvas.getWidth()); ++x)
            if (solid(canvas, x, y))
            {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// The drawn picture enlarged into a canvas `margin` pixels wider on every side.
cCanvas enlargeWithMargin(const cCanvas& drawn, float scale, int margin)
{
    const int width = std::max(1, int(std::lround(float(drawn.getWidth()) * scale)));
    const int height = std::max(1, int(std::lround(float(drawn.getHeight()) * scale)));
    const float stepX = float(drawn.getWidth()) / float(width);
    const float stepY = float(drawn.getHeight()) / float(height);
    cCanvas canvas(unsigned(width + 2 * margin), unsigned(height + 2 * margin), kClear);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Premultiplied sums, so that clear samples add no colour.
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                {
                    const float u = (float(x) + (float(sx) + 0.5f) / kSamples) * stepX;
                    const float v = (float(y) + (float(sy) + 0.5f) / kSamples) * stepY;
                    const sRgba sample = drawn.get(int(u), int(v));
                    const float weight = float(sample.a);
                    r += float(sample.r) * weight;
                    g += float(sample.g) * weight;
                    b += float(sample.b) * weight;
                    a += weight;
                }
            if (a <= 0.0f)
                continue;
            canvas.set(x + margin, y + margin,
                       {uint8_t(std::lround(r / a)), uint8_t(std::lround(g / a)), uint8_t(std::lround(b / a)),
                        uint8_t(std::lround(a / float(kSamples * kSamples)))});
        }
    return canvas;
}

// Lights the solid pixels near an edge facing the upper left, shades those near one facing the
// lower right.
void paintRims(cCanvas& canvas)
{
    const cCanvas flat = canvas;
    for (int y = 0; y < int(flat.getHeight()); ++y)
        for (int x = 0; x < int(flat.getWidth()); ++x)
        {
            if (!solid(flat, x, y))
                continue;
            if (!solid(flat, x + kRimDepth, y + kRimDepth))
                canvas.set(x, y, mix(flat.get(x, y), 0, kRimShade));
            else if (!solid(flat, x - kRimDepth, y - kRimDepth))
                canvas.set(x, y, mix(flat.get(x, y), 255, kRimLight));
        }
}

// The outline: every pixel outside the object touching it side by side.
void paintOutline(cCanvas& canvas)
{
    const cCanvas inner = canvas;
    for (int y = 0; y < int(inner.getHeight()); ++y)
        for (int x = 0; x < int(inner.getWidth()); ++x)
            if (!solid(inner, x, y) &&
                (solid(inner, x - 1, y) || solid(inner, x + 1, y) || solid(inner, x, y - 1) || solid(inner, x, y + 1)))
                canvas.set(x, y, kObjectOutline);
}

// The shadow's half axes for an object of the box's width.
float shadowWidth(const sBox& box) { return float(box.right - box.left) * 0.5f; }
float shadowHeight(float halfWidth) { return std::max(3.0f, halfWidth * 0.28f); }

// A soft dark ellipse under the object's foot, behind it: only clear pixels take it.
void paintShadow(cCanvas& canvas, const sBox& box)
{
    const float rx = shadowWidth(box);
    const float ry = shadowHeight(rx);
    const float cx = float(box.left + box.right) / 2.0f;
    const float cy = float(box.bottom) - ry * 0.35f;
    for (int y = int(cy - ry); y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx); x <= int(cx + rx) + 1; ++x)
        {
            const float dx = (float(x) + 0.5f - cx) / rx;
            const float dy = (float(y) + 0.5f - cy) / ry;
            const float reach = dx * dx + dy * dy;
            if (reach >= 1.0f || canvas.get(x, y).a != 0)
                continue;
            canvas.set(x, y, {0, 0, 0, uint8_t(std::lround(kShadowAlpha * (1.0f - reach)))});
        }
}

} // namespace

cCanvas enlarge(const cCanvas& drawn, float scale) { return enlargeWithMargin(drawn, scale, 0); }

cCanvas finishObject(const cCanvas& drawn, float scale)
{
    // The margin holds the outline and the part of the shadow below the foot.
    const sBox drawnBox = solidBox(drawn);
    const float ry = shadowHeight(shadowWidth(drawnBox) * scale);
    const int margin = 2 + int(std::ceil(ry * 0.7f));
    cCanvas canvas = enlargeWithMargin(drawn, scale, margin);
    paintRims(canvas);
    paintOutline(canvas);
    paintShadow(canvas, solidBox(canvas));
    return canvas;
}

void finishFrames(cCanvas& sheet, unsigned frameWidth)
{
    const int height = int(sheet.getHeight());
    for (int left = 0; left + int(frameWidth) <= int(sheet.getWidth()); left += int(frameWidth))
    {
        cCanvas frame(frameWidth, sheet.getHeight(), kClear);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < int(frameWidth); ++x)
                frame.set(x, y, sheet.get(left + x, y));
        paintRims(frame);
        paintOutline(frame);
        paintShadow(frame, solidBox(frame));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < int(frameWidth); ++x)
                sheet.set(left + x, y, frame.get(x, y));
    }
}

} // namespace pictures
