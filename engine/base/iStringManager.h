#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"

// Localized texts by key. Implemented by the string table; until one exists, lookups return the key.
class iStringManager : public Singleton<iStringManager>
{
public:
    virtual bool hasString(const RBS::String& key) = 0;
    virtual RBS::String getString(const RBS::String& key) = 0;
    virtual void reload() = 0;
    virtual void addFile(const RBS::String& fileName, bool overlay) = 0;
};
