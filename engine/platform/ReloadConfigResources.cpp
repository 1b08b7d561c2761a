/*
 * Reloads the configuration in a running program: the names from both folders are gathered first,
 * then reloaded one by one, and the string tables follow last.
 */
#include "engine/platform/ReloadConfigResources.h"

#include "engine/base/iFileManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iStringManager.h"

#include <list>

void reloadConfigResources()
{
    std::list<RBS::String> files;
    iFileManager::getInstance()->listFiles(files, "config", true);
    iFileManager::getInstance()->listFiles(files, "ce/config", true);
    for (const RBS::String& name : files)
        iResourceManager::getInstance()->reload(name);
    iStringManager::getInstance()->reload();
}
