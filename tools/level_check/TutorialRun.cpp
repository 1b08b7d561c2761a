/*
 * Prints the tutorial of the current level step by step and turns its data errors into an exit
 * code. The file name is built from the level number, the file is read into a list of steps, and
 * each step is written by small helpers that turn positions, indices, commands and events into
 * words. Indices count from 0 in memory and from 1 in the output.
 */
#include "tools/level_check/TutorialRun.h"

#include "engine/base/Format.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "game/interface/TutorialFile.h"
#include "tools/level_check/EnumName.h"
#include "tools/level_check/Quoted.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// %g drops trailing zeros, so 512 and 40.5 give "512,40.5".
std::string vector(const Vector2& value)
{
    return RBS::String::printf("%g,%g", double(value.x), double(value.y)).toUtf8();
}

// Step indices numbered as in the file.
std::string numbers(const std::vector<int>& indices)
{
    std::string out;
    for (const int index : indices)
    {
        if (!out.empty())
            out += ',';
        // The indices 0 and 2 come out as "1,3".
        out += std::to_string(index + 1);
    }
    return out.empty() ? "none" : out;
}

std::string commands(const std::vector<eScriptAction>& actions)
{
    std::string out;
    // The separator goes before each entry but the first, so none trails at the end.
    for (const eScriptAction action : actions)
        out += (out.empty() ? "" : ", ") + nameOf(action);
    return out.empty() ? "none" : out;
}

// EVENT_COUNT stands for no event at all, and the key is then left out.
std::string eventOf(eEvent event, const RBS::String& key)
{
    return event == EVENT_COUNT ? "none" : nameOf(event) + " \"" + text(key) + "\"";
}

// A negative index means that the target has no arrow or circle. Index 0 gives "1", which matches
// the numbers on the arrow and circle lines of the same step.
std::string marker(int index) { return index < 0 ? "none" : std::to_string(index + 1); }

// What the player may click while the step runs.
std::string filter(const Game::TutorialStep& step)
{
    // The unlocked objects are looked at just when everything is locked by "*". This test wants
    // the exact text, while the next one ignores blanks around it, so a list of spaces locks
    // nothing.
    if (step.lockedObjects == "*")
        return "only \"" + text(step.unlockedObjects) + "\"";
    if (step.lockedObjects.trim().isEmpty())
        return "everything";
    return "all but \"" + text(step.lockedObjects) + "\"";
}

// Arrows and circles are printed before the targets, whose lines refer to them by number.
void printStep(size_t index, const Game::TutorialStep& step)
{
    std::printf("step %zu\n", index + 1);
    std::printf("  delay %g, start event %s, start object %s\n", double(step.startDelay),
                eventOf(step.startEvent, step.startEventName).c_str(),
                step.startObject.isEmpty() ? "none" : quoted(text(step.startObject)).c_str());
    std::printf("  next %s, canceled %s\n", numbers(step.nextSteps).c_str(), numbers(step.canceledSteps).c_str());
    std::printf("  start commands %s; finish commands %s\n", commands(step.startCommands).c_str(),
                commands(step.finishCommands).c_str());
    std::printf("  clicks: %s\n", filter(step).c_str());
    std::printf("  window at %s %s: \"%s\"\n", vector(step.windowPosition).c_str(),
                step.windowButton ? "with button" : "without button",
                text(Game::formatTutorialText(step.windowText, "Player")).c_str());
    for (size_t n = 0; n < step.arrows.size(); ++n)
    {
        const Game::TutorialArrowSpec& arrow = step.arrows[n];
        std::printf("  arrow %zu at %s pointing %s, %d targets\n", n + 1, vector(arrow.position).c_str(),
                    nameOf(arrow.direction).c_str(), arrow.references);
    }
    for (size_t n = 0; n < step.circles.size(); ++n)
    {
        const Game::TutorialCircleSpec& circle = step.circles[n];
        std::printf("  circle %zu at %s scale %s, %d targets\n", n + 1, vector(circle.position).c_str(),
                    vector(circle.scale).c_str(), circle.references);
    }
    for (size_t n = 0; n < step.targets.size(); ++n)
    {
        const Game::TutorialTarget& target = step.targets[n];
        std::printf("  target %zu %s", n + 1, eventOf(target.event, target.name).c_str());
        // The value belongs to the parameter, so without a parameter neither is printed.
        if (!target.param.isEmpty())
            std::printf(" with %s = \"%s\"", text(target.param).c_str(), text(target.value).c_str());
        std::printf(", arrow %s, circle %s\n", marker(target.arrow).c_str(), marker(target.circle).c_str());
    }
}

} // namespace

int printTutorial()
{
    const RBS::String name = RBS::format(Game::TutorialFile::kPattern, currentLevel());
    // The file name depends on the level number alone, so a level of another campaign could match
    // a file of the first one. The campaign is therefore checked before the file is looked for.
    if (currentCampaign() != 0)
    {
        std::printf("tutorial: none outside the first campaign\n");
        return 0;
    }
    // A level without a tutorial file is a normal answer with exit code 0, and the resource
    // manager is not asked for the file.
    if (!iFileManager::getInstance()->exists(name))
    {
        std::printf("tutorial: none (%s does not exist)\n", text(name).c_str());
        return 0;
    }
    const Game::TutorialFile file = Game::readTutorialFile(*iResourceManager::getInstance()->getIni(name));
    std::printf("tutorial %s: %zu steps\n", text(name).c_str(), file.steps.size());
    for (size_t index = 0; index < file.steps.size(); ++index)
        printStep(index, file.steps[index]);
    // Errors do not stop the listing: the steps that were read are already printed, and the errors
    // follow on stderr.
    for (const RBS::String& error : file.errors)
        std::fprintf(stderr, "%s\n", text(error).c_str());
    return file.errors.empty() ? 0 : 1;
}
