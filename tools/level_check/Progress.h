#pragma once

#include <filesystem>

// --progress: a fresh player's progress on the level of the campaign, from the progress managers
// made over the data folder as the program makes them: both campaigns' level counts, the level's
// cut-scenes before and after it and the first three tips the player gets there. Returns the exit
// code; the managers' load errors pass on.
int printProgress(const std::filesystem::path& dataFolder, unsigned campaign, unsigned level);
