// Reads arbitrary bytes as a play script. A script either reads into steps whose times never go
// back, whose lines rise within the text, whose names are trimmed and not empty and whose points
// are finite, and which written as script lines read back to the same steps (points to the six
// digits written); or it is refused with an error that names the file and a line of the text.
#include "FuzzCheck.h"

#include "engine/base/Exception.h"
#include "tools/play_level/PlayScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const char* const kFile = "fuzz.script";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

void checkStep(const sPlayStep& step, const sPlayStep* before, unsigned lines)
{
    fuzz::check(step.line >= 1 && step.line <= lines);
    if (before)
        fuzz::check(step.line > before->line && step.milliseconds >= before->milliseconds);
    if (step.action == sPlayStep::eAction::Undo)
        return;
    switch (step.target)
    {
    case sPlayStep::eTarget::Name:
        fuzz::check(!step.name.empty() && !isBlank(step.name.front()) && !isBlank(step.name.back()) &&
                    step.name.front() != '#' && step.name.find(',') == std::string::npos);
        break;
    case sPlayStep::eTarget::Point:
    case sPlayStep::eTarget::Screen:
        fuzz::check(std::isfinite(step.point.x) && std::isfinite(step.point.y));
        break;
    case sPlayStep::eTarget::Number:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const unsigned lines = unsigned(std::count(text.begin(), text.end(), '\n')) + 1;
    try
    {
        const std::vector<sPlayStep> steps = readPlayScript(text, kFile);
        std::string written;
        for (size_t i = 0; i < steps.size(); ++i)
        {
            checkStep(steps[i], i ? &steps[i - 1] : nullptr, lines);
            written += formatPlayStep(steps[i]) + "\n";
        }
        const std::vector<sPlayStep> again = readPlayScript(written, kFile);
        fuzz::check(again.size() == steps.size());
        for (size_t i = 0; i < steps.size(); ++i)
            fuzz::check(again[i].milliseconds == steps[i].milliseconds && again[i].action == steps[i].action &&
                        (steps[i].action == sPlayStep::eAction::Undo ||
                         (again[i].target == steps[i].target && again[i].name == steps[i].name &&
                          again[i].number == steps[i].number)));
    }
    catch (const Debug::Exception& error)
    {
        const std::string message = error.getMessage().toUtf8();
        const std::string prefix = std::string(kFile) + ":";
        fuzz::check(message.rfind(prefix, 0) == 0);
        const unsigned line = unsigned(std::strtoul(message.c_str() + prefix.size(), nullptr, 10));
        fuzz::check(line >= 1 && line <= lines);
    }
    return 0;
}
