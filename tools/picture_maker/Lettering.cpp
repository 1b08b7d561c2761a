#include "tools/picture_maker/Lettering.h"

#include <tuple>
#include <utility>
#include <vector>

namespace pictures {

namespace {

constexpr float kBreak = -1.0f;

// A letter's strokes through grid points; a stroke ends at a point {kBreak, kBreak}.
struct sLetter
{
    char letter;
    std::vector<std::pair<float, float>> points;
};

const std::vector<sLetter>& letters()
{
    static const std::vector<sLetter> shapes = {
        {'A', {{0, 6}, {2, 0}, {4, 6}, {kBreak, kBreak}, {0.7f, 4}, {3.3f, 4}}},
        {'B', {{0, 3}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}}},
        {'E', {{4, 0}, {0, 0}, {0, 6}, {4, 6}, {kBreak, kBreak}, {0, 3}, {3, 3}}},
        {'F', {{4, 0}, {0, 0}, {0, 6}, {kBreak, kBreak}, {0, 3}, {3, 3}}},
        {'L', {{0, 0}, {0, 6}, {4, 6}}},
        {'M', {{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}},
        {'N', {{0, 6}, {0, 0}, {4, 6}, {4, 0}}},
        {'R', {{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}, {kBreak, kBreak}, {2, 3}, {4, 6}}},
        {'S', {{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}},
        {'T', {{0, 0}, {4, 0}, {kBreak, kBreak}, {2, 0}, {2, 6}}},
        {'X', {{0, 0}, {4, 6}, {kBreak, kBreak}, {4, 0}, {0, 6}}},
    };
    return shapes;
}

void strokeLetter(cCanvas& canvas, char letter, float left, float top, float cell, float radius, sRgba colour)
{
    for (const sLetter& shape : letters())
        if (shape.letter == letter)
            for (size_t point = 1; point < shape.points.size(); ++point)
            {
                const auto [ax, ay] = shape.points[point - 1];
                const auto [bx, by] = shape.points[point];
                if (ax != kBreak && bx != kBreak)
                    canvas.fillLine(left + ax * cell, top + ay * cell, left + bx * cell, top + by * cell, radius,
                                    colour);
            }
}

} // namespace

void paintLettering(cCanvas& canvas, const std::string& text, float middle, const sLettering& look)
{
    const float advance = 4.0f * look.cell + look.gap;
    const float left = (float(canvas.getWidth()) - (float(text.size()) * advance - look.gap)) / 2.0f;
    const float top = middle - 3.0f * look.cell;
    const float edge = look.stroke * 1.6f;
    const float drop = look.stroke * 0.8f;
    for (const auto& [dx, dy, radius, colour] : {std::tuple{drop, drop, edge, look.shadow},
                                                 {0.0f, 0.0f, edge, look.edge},
                                                 {0.0f, 0.0f, look.stroke, look.fill}})
        for (size_t index = 0; index < text.size(); ++index)
            strokeLetter(canvas, text[index], left + float(index) * advance + dx, top + dy, look.cell, radius, colour);
}

} // namespace pictures
