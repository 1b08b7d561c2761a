#include "engine/files/MoveAside.h"

#include "engine/base/iFileManager.h"

RBS::String getAsideName(const RBS::String& fileName) { return fileName + ".corrupt"; }

bool moveAside(const RBS::String& fileName)
{
    iFileManager* files = iFileManager::getInstance();
    return files && files->rename(fileName, getAsideName(fileName));
}
