/*
 * Paints text as capitals built from line strokes. The UTF-8 text is decoded to code points, each
 * raised to its capital and mapped to a Latin twin where one looks the same, then looked up in a
 * table of strokes. The painter lays the whole line down three times, as shadow, edge and fill.
 * fitLettering() shrinks a look beforehand and counts letters through the same decoding, so both
 * agree on the number of places.
 */
#include "tools/picture_maker/Lettering.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace pictures {

namespace {

// Lies outside the grid, whose columns run from 0 to 4 and rows from 0 to 6, so no real point can
// be taken for a break.
constexpr float kBreak = -1.0f;

// A letter's strokes through grid points; a stroke ends at a point {kBreak, kBreak}.
struct sLetter
{
    char32_t letter;
    std::vector<std::pair<float, float>> points;
};

const std::vector<sLetter>& letters()
{
    // Built once on the first call and kept for the program's life, so the pointers shapeOf()
    // returns stay valid.
    static const std::vector<sLetter> shapes = {
        {U'A', {{0, 6}, {2, 0}, {4, 6}, {kBreak, kBreak}, {0.7f, 4}, {3.3f, 4}}},
        {U'B', {{0, 3}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}}},
        {U'C', {{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}},
        {U'D', {{0, 0}, {0, 6}, {2.5f, 6}, {4, 4.5f}, {4, 1.5f}, {2.5f, 0}, {0, 0}}},
        {U'E', {{4, 0}, {0, 0}, {0, 6}, {4, 6}, {kBreak, kBreak}, {0, 3}, {3, 3}}},
        {U'F', {{4, 0}, {0, 0}, {0, 6}, {kBreak, kBreak}, {0, 3}, {3, 3}}},
        {U'G', {{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.5f}, {2.5f, 3.5f}}},
        {U'H', {{0, 0}, {0, 6}, {kBreak, kBreak}, {4, 0}, {4, 6}, {kBreak, kBreak}, {0, 3}, {4, 3}}},
        {U'I', {{2, 0}, {2, 6}, {kBreak, kBreak}, {1, 0}, {3, 0}, {kBreak, kBreak}, {1, 6}, {3, 6}}},
        {U'K', {{0, 0}, {0, 6}, {kBreak, kBreak}, {4, 0}, {0, 4}, {kBreak, kBreak}, {1.4f, 2.6f}, {4, 6}}},
        {U'L', {{0, 0}, {0, 6}, {4, 6}}},
        {U'M', {{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}},
        {U'N', {{0, 6}, {0, 0}, {4, 6}, {4, 0}}},
        {U'O', {{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}},
        {U'P', {{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}},
        {U'R', {{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}, {kBreak, kBreak}, {2, 3}, {4, 6}}},
        {U'S', {{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}},
        {U'T', {{0, 0}, {4, 0}, {kBreak, kBreak}, {2, 0}, {2, 6}}},
        {U'U', {{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}},
        {U'V', {{0, 0}, {2, 6}, {4, 0}}},
        {U'X', {{0, 0}, {4, 6}, {kBreak, kBreak}, {4, 0}, {0, 6}}},
        {U'П', {{0, 6}, {0, 0}, {4, 0}, {4, 6}}},
        {U'Л', {{0, 6}, {1, 5}, {1.5f, 0}, {4, 0}, {4, 6}}},
        {U'И', {{0, 0}, {0, 6}, {4, 0}, {4, 6}}},
        {U'Б', {{4, 0}, {0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}},
        {U'У', {{0, 0}, {2, 4}, {kBreak, kBreak}, {4, 0}, {2, 4.5f}, {1.3f, 5.7f}, {0.5f, 6}}},
        {U'Ы',
         {{0, 0}, {0, 6}, {1.6f, 6}, {2.4f, 5.2f}, {2.4f, 3.8f}, {1.6f, 3}, {0, 3}, {kBreak, kBreak}, {4, 0}, {4, 6}}},
    };
    return shapes;
}

// The Cyrillic capitals painted as the Latin ones of their shape.
char32_t latinShape(char32_t letter)
{
    // The labels are Cyrillic and the results Latin, though they look alike on screen. Letters
    // such as П or Л have strokes of their own and pass through unchanged.
    switch (letter)
    {
    case U'А':
        return U'A';
    case U'В':
        return U'B';
    case U'С':
        return U'C';
    case U'Е':
        return U'E';
    case U'Н':
        return U'H';
    case U'М':
        return U'M';
    case U'О':
        return U'O';
    case U'Р':
        return U'P';
    case U'Т':
        return U'T';
    case U'Х':
        return U'X';
    default:
        return letter;
    }
}

// The capital of a small Latin, Latin-1 or Cyrillic letter; other codes as they are.
char32_t capitalOf(char32_t code)
{
    if (code >= U'a' && code <= U'z')
        return code - 0x20;
    // Latin-1 keeps its capitals 0x20 below the small letters, except that 0xF7 is the division
    // sign and has no capital.
    if (code >= 0xE0 && code <= 0xFE && code != 0xF7)
        return code - 0x20;
    if (code >= U'а' && code <= U'я')
        return code - 0x20;
    return code;
}

// The text's capitals, decoded from UTF-8; a malformed sequence throws.
std::u32string capitalsOf(const std::string& text)
{
    std::u32string codes;
    for (size_t index = 0; index < text.size();)
    {
        // Taken as unsigned because a signed char would turn negative for bytes from 0x80 up and
        // fail the shifted comparisons below.
        const auto lead = static_cast<unsigned char>(text[index]);
        // Sequences of one to three bytes are accepted; any other lead byte, a four-byte one
        // included, gives 0 and throws.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
        if (length == 0 || index + length > text.size())
            throw std::invalid_argument("lettering: malformed UTF-8 in \"" + text + "\"");
        // The lead byte's payload bits, to which each following byte adds six. For П, bytes D0 9F:
        // 0xD0 & 0x1F is 0x10, shifted to 0x400, and 0x1F joins it to make 0x41F.
        char32_t code = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
        for (size_t next = 1; next < length; ++next)
            code = (code << 6) | (static_cast<unsigned char>(text[index + next]) & 0x3F);
        // The capital must come first, as latinShape() knows capitals only: a small Cyrillic а
        // becomes А and then the Latin A.
        codes.push_back(latinShape(capitalOf(code)));
        index += length;
    }
    return codes;
}

// Null stands for a space, which takes up a letter's place but is not painted.
const sLetter* shapeOf(char32_t letter, const std::string& text)
{
    if (letter == U' ')
        return nullptr;
    for (const sLetter& shape : letters())
        if (shape.letter == letter)
            return &shape;
    throw std::invalid_argument("lettering: no letter for a character of \"" + text + "\"");
}

void strokeLetter(cCanvas& canvas, const sLetter& shape, float left, float top, float cell, float radius, sRgba colour)
{
    for (size_t point = 1; point < shape.points.size(); ++point)
    {
        const auto [ax, ay] = shape.points[point - 1];
        const auto [bx, by] = shape.points[point];
        // A segment with a break at either end is skipped, which lifts the pen between two
        // strokes.
        if (ax != kBreak && bx != kBreak)
            canvas.fillLine(left + ax * cell, top + ay * cell, left + bx * cell, top + by * cell, radius, colour);
    }
}

float widthOf(size_t letterCount, const sLettering& look)
{
    // The last letter has no gap after it, and the edge's radius sticks out on both sides. Three
    // letters with cell 5, gap 4 and stroke 2 take 3 * 24 - 4 + 6.4 = 74.4 pixels.
    return float(letterCount) * (4.0f * look.cell + look.gap) - look.gap + 2.0f * look.stroke * 1.6f;
}

} // namespace

void paintLettering(cCanvas& canvas, const std::string& text, float middle, const sLettering& look)
{
    const std::u32string codes = capitalsOf(text);
    // Every letter is looked up before the first stroke, so an unknown one throws with the canvas
    // untouched.
    std::vector<const sLetter*> shapes;
    for (const char32_t code : codes)
        shapes.push_back(shapeOf(code, text));
    const float advance = 4.0f * look.cell + look.gap;
    const float left = (float(canvas.getWidth()) - (float(shapes.size()) * advance - look.gap)) / 2.0f;
    const float top = middle - 3.0f * look.cell;
    const float edge = look.stroke * 1.6f;
    const float drop = look.stroke * 0.8f;
    // Each pass covers all letters before the next begins, so a letter's wide edge cannot cover
    // its neighbour's fill.
    for (const auto& [dx, dy, radius, colour] : {std::tuple{drop, drop, edge, look.shadow},
                                                 {0.0f, 0.0f, edge, look.edge},
                                                 {0.0f, 0.0f, look.stroke, look.fill}})
        for (size_t index = 0; index < shapes.size(); ++index)
            if (shapes[index])
                strokeLetter(canvas, *shapes[index], left + float(index) * advance + dx, top + dy, look.cell, radius,
                             colour);
}

sLettering fitLettering(const std::string& text, const sLettering& look, float width)
{
    const float natural = widthOf(capitalsOf(text).size(), look);
    // Cell, gap and stroke shrink by one factor, so the width shrinks by it too: 74.4 pixels into
    // 37.2 gives 0.5.
    const float scale = std::min(1.0f, width / natural);
    sLettering fitted = look;
    fitted.cell *= scale;
    fitted.gap *= scale;
    fitted.stroke *= scale;
    return fitted;
}

} // namespace pictures
