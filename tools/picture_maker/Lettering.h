#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>

// Capital letters painted as round strokes on a grid four cells wide and six tall, for names on
// boards, ribbons and splashes: a drop shadow, a dark edge and the letter's own colour. The letters
// known are those the data folder spells (A, B, E, F, L, M, N, R, S, T, X); a space leaves a gap.
namespace pictures {

struct sLettering
{
    // A grid cell's side in pixels, and the space between letters.
    float cell;
    float gap;
    // The stroke's half width; the edge adds half as much again.
    float stroke;
    sRgba shadow;
    sRgba edge;
    sRgba fill;
};

// The text centred on the canvas's middle column, its letters' middle on the row.
void paintLettering(cCanvas& canvas, const std::string& text, float middle, const sLettering& look);

} // namespace pictures
