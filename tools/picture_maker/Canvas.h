#pragma once

#include <cstdint>
#include <vector>

// One pixel: 8-bit red, green, blue and alpha.
struct sRgba
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};

// A fully clear pixel: the background of the pictures drawn on transparency.
constexpr sRgba kClear = {0, 0, 0, 0};

// The colour lighter or darker: red, green and blue times `by` (not below 0), cut at 255 and
// truncated; the alpha kept.
sRgba scaled(sRgba colour, float by);
// The colour `amount` (0 to 1, clamped) of the way from `from` to `to`, alpha included.
sRgba mixed(sRgba from, sRgba to, float amount);

// A picture in memory to paint shapes on, pixel by pixel. A pixel belongs to a shape when its
// centre lies inside it; whatever falls outside the picture is cut off.
class cCanvas
{
public:
    cCanvas(unsigned width, unsigned height, sRgba background);

    unsigned getWidth() const { return m_width; }
    unsigned getHeight() const { return m_height; }
    // R, G, B, A bytes, rows top to bottom.
    const std::vector<uint8_t>& getPixels() const { return m_pixels; }

    void set(int x, int y, sRgba color);
    // Clear (all zero) outside the picture.
    sRgba get(int x, int y) const;
    // Columns x0 to x1 and rows y0 to y1, the ends excluded.
    void fillRect(int x0, int y0, int x1, int y1, sRgba color);
    // The rectangle with its corners rounded off by circles of the radius.
    void fillRoundedRect(int x0, int y0, int x1, int y1, float radius, sRgba color);
    void fillCircle(float centreX, float centreY, float radius, sRgba color);
    // The pixels between the two radii.
    void fillRing(float centreX, float centreY, float inner, float outer, sRgba color);
    void fillTriangle(float ax, float ay, float bx, float by, float cx, float cy, sRgba color);
    // A stroke from a to b with round ends: the pixels within the radius of the segment.
    void fillLine(float ax, float ay, float bx, float by, float radius, sRgba color);
    // The picture laid over this one with its top left corner at (left, top), each pixel blended
    // by its alpha.
    void drawOver(const cCanvas& picture, int left, int top);

private:
    unsigned m_width;
    unsigned m_height;
    std::vector<uint8_t> m_pixels;
};
