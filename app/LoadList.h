#pragma once

#include "engine/base/String.h"

#include <list>
#include <vector>

// The resource group of a stage: files and folders in order; a folder stands for the files that
// the file index lists under it.
class LoadList
{
public:
    struct sEntry
    {
        RBS::String path;
        bool isFolder = false;
        bool recursive = false;
    };

    void addFile(const RBS::String& path);
    void addFolder(const RBS::String& path, bool recursive);
    // A file that the group does not hold although a listed folder lists it.
    void leaveOut(const RBS::String& path);
    // Appends the entries' files in entry order: a folder's as iFileManager::listFiles lists them, a
    // file's path unchanged.
    void collectFiles(std::list<RBS::String>& out) const;

    const std::vector<sEntry>& getEntries() const { return m_entries; }
    const std::vector<RBS::String>& getLeftOut() const { return m_leftOut; }

private:
    std::vector<sEntry> m_entries;
    std::vector<RBS::String> m_leftOut;
};

// The files of a group by their index keys (normalizePath), ascending and each once: a file that
// also lies in a listed folder is loaded and released once; the files left out are not among them.
std::vector<RBS::String> collectGroupFiles(const LoadList& group);

// What a change of group does to the loaded files.
struct sGroupChange
{
    std::vector<RBS::String> toRelease;
    std::vector<RBS::String> toLoad;
};

// The old group's files missing from the new one, and the new group's missing from the old one; both
// lists ascending without repeats, as collectGroupFiles gives them.
sGroupChange diffGroups(const std::vector<RBS::String>& oldFiles, const std::vector<RBS::String>& newFiles);
