#pragma once

#include <cstdint>
#include <vector>

class cGraphics;

// A drawn frame's pixels, RGBA by rows.
struct sFrame
{
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint8_t> rgba;
};

// Draws the control tree once into a captured frame; throws when none could be captured.
sFrame captureFrame(cGraphics& graphics);
