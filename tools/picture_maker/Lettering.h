#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>

// Capital letters painted as round strokes on a grid four cells wide and six tall, for names on
// boards, ribbons and splashes: a drop shadow, a dark edge and the letter's own colour. The text is
// UTF-8; small letters are painted as their capitals. The letters known are those the data folder
// spells: the studio's and the game's names and the extras' word in every language of the string
// tables (Latin A to X as they need them, Cyrillic П, Л, И, Б, У and Ы, and the Cyrillic letters
// shaped as Latin ones); a space leaves a gap. A letter not known throws std::invalid_argument.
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

// The look scaled down (never up) so that the text is at most `width` wide with its edges.
sLettering fitLettering(const std::string& text, const sLettering& look, float width);

} // namespace pictures
