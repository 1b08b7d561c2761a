#pragma once

#include <cstdint>
#include <string>
#include <vector>

class cGraphics;
class DataFolderSettings;

namespace Game {
class Location;
}

namespace UI {
class cControl;
}

// One fault of a level: the file to mend, the object, node, key or line in it, and what is wrong.
struct sLintFault
{
    std::string file;
    std::string where;
    std::string what;
};

// The faults found, in the order the checks found them.
class LintReport
{
public:
    void add(std::string file, std::string where, std::string what);
    const std::vector<sLintFault>& getFaults() const { return m_faults; }
    // Each fault as "<file>: <where>: <what>" on stdout; "no faults" when there is none.
    void print() const;

private:
    std::vector<sLintFault> m_faults;
};

// What the lint runs on: the loaded level's world under the level's root control, and the renderer,
// settings and window the check made (the lint resets the renderer for each screen it looks at).
struct sLintLevel
{
    Game::Location& world;
    UI::cControl& root;
    cGraphics& graphics;
    DataFolderSettings& settings;
    uint32_t windowId;
};

// --lint: what a level author gets wrong and a load does not catch, for the current campaign and
// level of the user data: the roads and the objects' nodes on them (LintRoads.h), the dressing
// (LintScenery.h), where the objects and nodes show on a 4:3 and a 16:9 screen and whether each
// object takes its clicks (LintScreens.h), and the texts, pictures and side files the level needs
// (LintContent.h). Prints the report; 1 when it holds a fault, else 0.
int runLint(const sLintLevel& level);
