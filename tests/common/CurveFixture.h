#pragma once

#include "engine/base/ManualTime.h"
#include "tests/common/CurveFile.h"
#include "tests/common/PictureFixture.h"

#include <cstdint>
#include <string>

namespace test {

// Pictures with curves: a stepping clock, curve sets held in memory and the not-loaded error
// naming the resource.
class CurveFixture : public PictureFixture
{
protected:
    CurveFixture()
    {
        strings.strings["error_resource_not_loaded"] = "Resource '#name#' is not loaded.";
        // Past the clock's first frame, whose step is a fixed default.
        clock.step(kFrameMs);
    }

    // One frame: the clock moves on by the milliseconds, then the tree's update pass.
    void frame(uint32_t milliseconds = kFrameMs)
    {
        clock.step(milliseconds);
        updatePass();
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }

    static constexpr uint32_t kFrameMs = 50;
    static constexpr float kFrame = 0.05f;
    cManualTime clock;
};

} // namespace test
