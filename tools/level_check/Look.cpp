/*
 * Turns one captured frame into two shares from 0 to 1. A single pass tests each pixel against its
 * right and lower neighbour and feeds both the total and the per-block counts.
 */
#include "tools/level_check/Look.h"

#include "tools/level_check/FrameCapture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

int brightness(const sFrame& frame, unsigned x, unsigned y)
{
    const uint8_t* pixel = &frame.rgba[(size_t(y) * frame.width + x) * 4];
    return (299 * pixel[0] + 587 * pixel[1] + 114 * pixel[2]) / 1000;
}

bool onEdge(const sFrame& frame, unsigned x, unsigned y)
{
    // Reads x + 1 and y + 1, so callers must stop one short of the last column and row.
    const int here = brightness(frame, x, y);
    return std::abs(brightness(frame, x + 1, y) - here) > kEdgeStep ||
           std::abs(brightness(frame, x, y + 1) - here) > kEdgeStep;
}

} // namespace

sLookMeasures measureLook(const sFrame& frame)
{
    sLookMeasures measures;
    // Below 17 pixels either way there is no full block; returning zeros also keeps both divisors
    // above zero.
    if (frame.width <= kLookBlock || frame.height <= kLookBlock)
        return measures;
    const unsigned columns = (frame.width - 1) / kLookBlock;
    const unsigned rows = (frame.height - 1) / kLookBlock;
    std::vector<unsigned> blockEdges(size_t(columns) * rows, 0);
    size_t edges = 0;
    for (unsigned y = 0; y + 1 < frame.height; ++y)
        for (unsigned x = 0; x + 1 < frame.width; ++x)
            if (onEdge(frame, x, y))
            {
                ++edges;
                // A width of 100 gives 99 / 16 = 6 block columns; pixels from x = 96 on count only
                // towards the total.
                if (x / kLookBlock < columns && y / kLookBlock < rows)
                    ++blockEdges[size_t(y / kLookBlock) * columns + x / kLookBlock];
            }
    measures.edges = float(edges) / float(size_t(frame.width - 1) * (frame.height - 1));
    measures.calmBlocks = float(std::count(blockEdges.begin(), blockEdges.end(), 0u)) / float(blockEdges.size());
    return measures;
}
