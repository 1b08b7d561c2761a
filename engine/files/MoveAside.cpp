/*
 * Finds a free name beside a damaged file, then renames the file to it.
 */
#include "engine/files/MoveAside.h"

#include "engine/base/iFileManager.h"

RBS::String getAsideName(const RBS::String& fileName)
{
    const RBS::String first = fileName + ".corrupt";
    iFileManager* files = iFileManager::getInstance();
    if (!files)
        return first;
    RBS::String name = first;
    // Numbering starts at 2 because the bare suffix counts as the first copy: after "a.corrupt"
    // comes "a.corrupt2".
    for (unsigned number = 2; files->exists(name); ++number)
        name = first + RBS::String::printf("%u", number);
    return name;
}

bool moveAside(const RBS::String& fileName, RBS::String& aside)
{
    aside = getAsideName(fileName);
    iFileManager* files = iFileManager::getInstance();
    return files && files->rename(fileName, aside);
}
