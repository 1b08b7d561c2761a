#pragma once

#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"
#include "game/effects/iFxObstacle.h"
#include "tests/common/CallCounter.h"
#include "tests/common/CurveFile.h"
#include "tests/game/effects/ParticleFixture.h"

#include <string>

namespace test {

// The curve set of the obstacle effects' tests, "obstacle.curve": "move.line" 0 to 100 over 1.5 s,
// "move.clamped" -20 until 0.5 s and 130 from 0.6 s, "fade.in" 0 to 255 over 2 s and "fade.out"
// 255 to 0 over 1 s; the folders "jump" (a hop of 10 pixels up over 1.5 s), "short" (alpha over
// 0.5 s) and "long" (alpha over 2 s).
inline const char* const kObstacleCurves = "obstacle.curve";
inline const char* const kObstacleIni = "obstacle.ini";

// Obstacle effects on the sample world: the pictures "dust" and "spark", the particle curves and
// the set above; helpers for the owner's pictures and an effect's finished calls.
class ObstacleEffectFixture : public ParticleFixture
{
protected:
    ObstacleEffectFixture()
    {
        resources.addCurveSet(
            kObstacleCurves,
            curveFile({{"move",
                        {{"line", {{0.0f, 0.0f}, {1.5f, 100.0f}}},
                         {"clamped", {{0.0f, -20.0f}, {0.5f, -20.0f}, {0.6f, 130.0f}, {1.0f, 130.0f}}}}},
                       {"fade", {{"in", {{0.0f, 0.0f}, {2.0f, 255.0f}}}, {"out", {{0.0f, 255.0f}, {1.0f, 0.0f}}}}},
                       {"jump", {{"pos_y", {{0.0f, 0.0f}, {0.75f, -10.0f}, {1.5f, 0.0f}}}}},
                       {"short", {{"alpha", {{0.0f, 0.0f}, {0.5f, 255.0f}}}}},
                       {"long", {{"alpha", {{0.0f, 0.0f}, {2.0f, 255.0f}}}}}}));
    }

    // The effects ini of the test, in place of any earlier one.
    const iIni& effectsIni(const std::string& text)
    {
        resources.addIni(kObstacleIni, text);
        return *resources.getIni(kObstacleIni);
    }
    // An owner's picture of "dust" under the terrain at the place.
    UI::cPicture* ownerPicture(const Vector2& at, float depth = 0.0f)
    {
        auto* picture = UI::createControl<UI::cPicture>(&terrain());
        picture->setPicture("dust");
        picture->setPosition(at);
        picture->setDepth(depth);
        picture->show();
        picture->activate();
        return picture;
    }
    // Frames of the milliseconds until the effect is over (at most the limit); the count run.
    int framesUntilOver(const Game::iFxObstacle& effect, int limit, uint32_t milliseconds)
    {
        int frames = 0;
        while (!effect.isOver() && frames < limit)
        {
            frame(milliseconds);
            ++frames;
        }
        return frames;
    }
    // Whether a warning of the log "game" holds the text.
    bool warned(const std::string& piece)
    {
        for (const std::string& line : logs.texts("game"))
            if (line.rfind("WARNING", 0) == 0 && line.find(piece) != std::string::npos)
                return true;
        return false;
    }
    // The effect's finished calls are recorded.
    void hear(Game::iFxObstacle& effect) { effect.finished.add(finishedCalls.delegate()); }

    CallRecorder<Game::iFxObstacle*> finishedCalls;
};

} // namespace test
