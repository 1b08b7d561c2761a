#pragma once

#include "engine/base/String.h"
#include "engine/base/Vector2.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One line of a play script: at a run time, a left click on a target or an undo (the right button).
struct sPlayStep
{
    enum class eAction
    {
        Click,
        Undo,
    };
    enum class eTarget
    {
        Name,   // a level object by name
        Number, // a level object by creation number ("#n")
        Point,  // a level point ("x,y")
        Screen, // a point of the screen ("screen x,y"): a panel's button
    };

    uint32_t milliseconds = 0;
    eAction action = eAction::Click;
    eTarget target = eTarget::Name;
    std::string name;
    uint32_t number = 0;
    Vector2 point;
    // 1 for the file's first line.
    unsigned line = 0;
};

// Reads a play script: one step a line, "<seconds> click <name | #n | x,y | screen x,y>" or "<seconds> undo",
// words apart by blanks (spaces, tabs, carriage returns), a click's target the rest of the line; blank lines and
// lines starting with "#" are skipped; CR LF ends a line as LF does. Seconds are a decimal number,
// 0 or more, rounded to the millisecond, and never less than the line before's.
// Throws Debug::Exception "<file>:<line>: <what is wrong>" at the first line that does not read.
std::vector<sPlayStep> readPlayScript(std::string_view text, const std::string& file);

// The step as a script line (without its line end), which readPlayScript reads back to the same step.
std::string formatPlayStep(const sPlayStep& step);

// The message of an error on a line of a script: "<file>:<line>: <what>".
RBS::String playScriptError(const std::string& file, unsigned line, const std::string& what);
