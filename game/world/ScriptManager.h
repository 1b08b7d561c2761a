#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"

#include <vector>

namespace Game {

// One level script, alive while it runs: its non-empty trimmed lines (CR, LF and CR LF end a line)
// and the next one to run. A line is split at blanks and tabs into words: the command
// (an eScriptAction name, exact case), the target, and the arguments of an object command.
class Script
{
public:
    explicit Script(const RBS::String& text);

    // Every line from the next one on, in order.
    void run();
    // The next line's words executed (when it has any); then the line after it is next.
    void runLine();
    // activate and deactivate set a goal's active flag; show to restore go to the object as its
    // command with the words from the third on; the tutorial's commands and unknown words do
    // nothing. A line without target, or naming none of the level's, is skipped with a warning.
    void execute(const std::vector<RBS::String>& words);

    const std::vector<RBS::String>& getLines() const { return m_lines; }
    unsigned getNextLine() const { return m_nextLine; }

private:
    std::vector<RBS::String> m_lines;
    unsigned m_nextLine = 0;
};

// Runs level scripts. A command may fire events whose scripts run nested in the current one;
// a run nested deeper than kMaxDepth is refused with an error naming its first line.
class ScriptManager : public Singleton<ScriptManager>
{
public:
    static constexpr int kMaxDepth = 16;

    // The text's script, run to its end before returning.
    static void run(const RBS::String& text);
};

} // namespace Game
