/*
 * Turns a stage's entries into sorted lists of normalized names and compares two such lists to
 * find what a change of stage releases and loads. A LoadList only records entries; the file
 * manager is asked when collectFiles runs. collectGroupFiles produces the ordered, repeat-free
 * input that diffGroups needs.
 */
#include "app/LoadList.h"

#include "engine/base/Path.h"
#include "engine/base/iFileManager.h"

#include <algorithm>
#include <iterator>

void LoadList::addFile(const RBS::String& path) { m_entries.push_back({path, false, false}); }

void LoadList::addFolder(const RBS::String& path, bool recursive) { m_entries.push_back({path, true, recursive}); }

void LoadList::leaveOut(const RBS::String& path) { m_leftOut.push_back(path); }

void LoadList::collectFiles(std::list<RBS::String>& out) const
{
    iFileManager& files = *iFileManager::getInstance();
    for (const sEntry& entry : m_entries)
    {
        if (entry.isFolder)
            files.listFiles(out, entry.path, entry.recursive);
        else
            out.push_back(entry.path);
    }
}

std::vector<RBS::String> collectGroupFiles(const LoadList& group)
{
    std::list<RBS::String> listed;
    group.collectFiles(listed);
    std::vector<RBS::String> files;
    files.reserve(listed.size());
    for (const RBS::String& name : listed)
        files.push_back(normalizePath(name));
    std::sort(files.begin(), files.end());
    // std::unique drops only neighbouring repeats, so the sort has to come first: b, a, b becomes
    // a, b, b and then a, b.
    files.erase(std::unique(files.begin(), files.end()), files.end());
    if (group.getLeftOut().empty())
        return files;
    std::vector<RBS::String> leftOut;
    for (const RBS::String& name : group.getLeftOut())
        leftOut.push_back(normalizePath(name));
    std::sort(leftOut.begin(), leftOut.end());
    std::vector<RBS::String> kept;
    kept.reserve(files.size());
    // Both ranges must be sorted alike. A left-out name that no entry listed changes nothing.
    std::set_difference(files.begin(), files.end(), leftOut.begin(), leftOut.end(), std::back_inserter(kept));
    return kept;
}

sGroupChange diffGroups(const std::vector<RBS::String>& oldFiles, const std::vector<RBS::String>& newFiles)
{
    sGroupChange change;
    // Old a, b and new b, c give a to release and c to load; b appears in neither list and keeps
    // its reference.
    std::set_difference(oldFiles.begin(), oldFiles.end(), newFiles.begin(), newFiles.end(),
                        std::back_inserter(change.toRelease));
    std::set_difference(newFiles.begin(), newFiles.end(), oldFiles.begin(), oldFiles.end(),
                        std::back_inserter(change.toLoad));
    return change;
}
