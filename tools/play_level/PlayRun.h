#pragma once

#include "tools/play_level/PlayScript.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// What a play is asked to do: the level of a data folder, the script with its file name (for its
// errors), the random seed, the step of the manual clock and the run time at which it gives up.
struct sPlayOptions
{
    std::filesystem::path dataFolder;
    unsigned campaign = 0;
    unsigned level = 1;
    std::string scriptFile;
    std::vector<sPlayStep> steps;
    uint32_t seed = 1;
    uint32_t stepMilliseconds = 20;
    uint32_t maxSeconds = 600;
};

// How a play ended.
enum class ePlayEnd
{
    Finished,  // the level loop finished
    TimeLimit, // the run time reached maxSeconds first
};

// Builds the engine as the level check does (offscreen drawing, no audio, the clock stepped by
// hand), a general loop's stand-in with the application's managers for a fresh anonymous player
// on the level, and the level loop under it; then runs frames, carrying out the script's steps as
// the mouse would (moved to the target, then the button pressed and released, a frame each), and
// writes the log (EventLog's events, StateLog's states of the level loop as each is set), each step
// carried out, and at the end the loop's result, the level's medal, score and seconds. A load
// error, or a step whose object the level lacks, throws Debug::Exception (the latter naming the
// script's file and line).
ePlayEnd playLevel(const sPlayOptions& options, std::ostream& out);
