#pragma once

#include "engine/base/Exception.h"
#include "tests/common/LevelHost.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The sample level's buildings and level file, the click input's files and the tutorial window
// and arrow without fonts or curves.
inline void addTutorialSample(test::LevelHost& host, const std::string& assets)
{
    host.addSampleBuildings();
    host.resources.addXml(test::kSampleLevel, test::readFile(assets + "/" + test::kSampleLevel));
    host.resources.addIni("config/game/characters/task_sounds.ini", "[WORKER]\n");
    host.resources.addIni("config/game/interface/panel_tutorial.ini",
                          "[COMMON]\nbounds = -100,-100, 100,-100, 100,100, -100,100\n"
                          "[BUTTON]\nbutton_type = button\n[TEXT_WITH_BUTTON]\n[TEXT_WITHOUT_BUTTON]\n");
    host.resources.addIni("config/game/interface/tutorial_arrow.ini", "[COMMON]\n[ARROW_PANEL]\n[ARROW]\n");
}

// The text before a line "#events" becomes the ini and the file at the path; the bytes after it
// are the moves. False when the text is no ini (the file is then not set).
inline bool addFileAndMoves(test::LevelHost& host, const char* path, const uint8_t* data, size_t size,
                            std::string& moves)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find("\n#events\n");
    const std::string text = bytes.substr(0, split);
    moves = split == std::string::npos ? std::string() : bytes.substr(split + 9);
    try
    {
        host.resources.addIni(path, text);
    }
    catch (const Debug::Exception&)
    {
        return false;
    }
    host.files.setFile(path, text);
    return true;
}

} // namespace fuzz
