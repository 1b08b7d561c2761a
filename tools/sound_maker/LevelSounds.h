#pragma once

#include <string>
#include <utility>
#include <vector>

namespace synth {

// The won level's jingles (config/game/common.ini [SOUND] level_win and level_win_medal): rising
// notes, one WAV file each, as (file name under the data folder, bytes).
std::vector<std::pair<std::string, std::string>> makeLevelSounds();

} // namespace synth
