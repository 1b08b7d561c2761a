#pragma once

#include "engine/base/String.h"

// Where the program finds its data folder. A build folder holds it beside the executable
// (kDataFolderName); an installation puts it at getInstalledDataFolder() from the executable's
// folder ("../share/settlement" under the usual prefix), so an installed game runs wherever its
// prefix is, also after the whole prefix was moved. The executable's folder is its real one
// (getModuleFolder, from /proc/self/exe): a link to the program elsewhere finds the same data.
// Nothing is ever written into the data folder; an installed one is read-only.

// The data folder's name beside the executable.
constexpr const char* kDataFolderName = "assets";

// The installed data folder relative to the installed executable's folder, as the install rules
// lay them out.
const char* getInstalledDataFolder();

struct sDataFolder
{
    // The folder that holds the data folder, ending in "/", and the data folder's name in it: the
    // module folder and data folder name of cFileManager.
    RBS::String parent;
    RBS::String name;
    // The folder pack.key is read from, ending in "/": the executable's folder in a build folder (the
    // key beside the program and its data folder), the data folder itself in an installation (the
    // only folder of the game's own there).
    RBS::String keyFolder;

    // The data folder's path, ending in "/".
    RBS::String path() const { return parent + name + "/"; }
};

// The folder (absolute, without links) followed by the relative path, ending in "/", each ".."
// taking away the folder before it but never the root: "/", a drive ("C:/") or, on Windows, a
// share ("//server/share/"). A text operation, which is right because the folder holds no link.
RBS::String joinFolders(const RBS::String& folder, const RBS::String& relative);

// The data folder seen from the executable's folder (an absolute path without links, "/" at its end
// or not): the one beside it when it exists, else the installed one. Throws Debug::Exception naming
// both paths when neither exists.
sDataFolder findDataFolder(const RBS::String& programFolder);
