#pragma once

#include "tests/common/RecordingGraphics.h"

namespace test {

// The recording renderer without the recording: it only counts the sprites, so that it costs
// next to nothing per sprite (for measuring what the callers spend).
class CountingGraphics : public RecordingGraphics
{
public:
    void drawSprite(const sSprite&) override { ++spriteCount; }

    long long spriteCount = 0;
};

} // namespace test
