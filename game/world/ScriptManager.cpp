/*
 * Runs the text of a level script line by line, turning each line into a goal change or an object
 * command. Every run has its own Script and so its own next line, while all runs share one depth
 * counter that bounds nesting. A line that cannot be carried out is logged and the script goes on.
 */
#include "game/world/ScriptManager.h"

#include "engine/base/Format.h"
#include "engine/base/iLogManager.h"
#include "game/objects/Object.h"
#include "game/world/Location.h"
#include "game/world/iLevel.h"

namespace Game {

namespace {

// Runs of ScriptManager::run now in progress, the outermost counting 1.
int g_depth = 0;

struct sDepthGuard
{
    sDepthGuard() { ++g_depth; }
    ~sDepthGuard() { --g_depth; }
    sDepthGuard(const sDepthGuard&) = delete;
    sDepthGuard& operator=(const sDepthGuard&) = delete;
};

void warnSkipped(const std::vector<RBS::String>& words, const char* reason)
{
    RBS::String line;
    for (const RBS::String& word : words)
        line += (line.isEmpty() ? "" : " ") + word;
    writeLogLine("game", eLogLevel::Warning,
                 RBS::String::printf("script line \"%s\" skipped: %s", line.toUtf8().c_str(), reason));
}

bool setGoalActive(const RBS::String& name, bool active)
{
    iLevel* level = iLevel::getInstance();
    return level && level->setGoalActive(name, active);
}

Object* findObject(const RBS::String& name)
{
    const Location* location = Location::getInstance();
    return location ? location->findObject(name) : nullptr;
}

} // namespace

// CR becomes LF first, so CR LF yields an empty line, which is dropped.
Script::Script(const RBS::String& text) { split(text.replace("\r", "\n"), "\n", m_lines, true, true); }

void Script::run()
{
    while (m_nextLine < m_lines.size())
        runLine();
}

void Script::runLine()
{
    std::vector<RBS::String> words;
    split(m_lines[m_nextLine].replace("\t", " "), " ", words, false, true);
    if (!words.empty())
        execute(words);
    // Advanced only after the command, so getNextLine names the current line while it executes.
    ++m_nextLine;
}

void Script::execute(const std::vector<RBS::String>& words)
{
    // This test rests on the order of eScriptAction: values past SCRIPT_ACTION_RESTORE leave here
    // without a warning, even when no target follows.
    const eScriptAction action = parseScriptAction(words[0], SCRIPT_ACTION_NONE);
    if (action > SCRIPT_ACTION_RESTORE)
        return;
    if (words.size() < 2)
        return warnSkipped(words, "no target");
    const RBS::String& target = words[1];
    if (action == SCRIPT_ACTION_ACTIVATE || action == SCRIPT_ACTION_DEACTIVATE)
    {
        if (!setGoalActive(target, action == SCRIPT_ACTION_ACTIVATE))
            warnSkipped(words, "no such goal");
        return;
    }
    Object* object = findObject(target);
    if (!object)
        return warnSkipped(words, "no such object");
    // The size check above keeps begin() + 2 within the list; a line of exactly two words passes
    // no arguments.
    object->executeCommand(action, std::vector<RBS::String>(words.begin() + 2, words.end()));
}

void ScriptManager::run(const RBS::String& text)
{
    Script script(text);
    // Sixteen runs may be in progress; the seventeenth is refused before the guard counts it.
    if (g_depth >= kMaxDepth)
    {
        const RBS::String first = script.getLines().empty() ? RBS::String() : script.getLines().front();
        writeLogLine("game", eLogLevel::Error,
                     RBS::String::printf("script nested deeper than %d refused; its first line: \"%s\"", kMaxDepth,
                                         first.toUtf8().c_str()));
        return;
    }
    // Must outlive script.run(), so that the count drops again however the run is left.
    sDepthGuard guard;
    script.run();
}

} // namespace Game
