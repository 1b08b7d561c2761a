#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/base/iFile.h"

#include <list>

// Every data and user file by its file-system name: relative to the data folder, under a root
// ("common:", "user:", "docs:", "desktop:"), or an absolute system path. Names are case-blind.
class iFileManager : public Singleton<iFileManager>
{
public:
    virtual void rescan() = 0;
    virtual const RBS::String& getDataFolder() const = 0;
    virtual const RBS::String& getCommonFolder() const = 0;
    virtual const RBS::String& getUserFolder() const = 0;
    virtual const RBS::String& getDocsFolder() const = 0;
    virtual const RBS::String& getDesktopFolder() const = 0;
    // The caller owns the file.
    virtual iFile* open(const RBS::String& name, eFileMode mode) = 0;
    virtual void remove(const RBS::String& name) = 0;
    virtual void copy(const RBS::String& from, const RBS::String& to, bool addToIndex) = 0;
    virtual bool exists(const RBS::String& name) = 0;
    virtual void listFiles(std::list<RBS::String>& out, const RBS::String& folder, bool recursive) = 0;
    // The last part of the name as its file is stored: on disk, in the file's own letter case (names
    // are listed case-blind). A packed file, or a name not indexed, gives the name's own last part.
    virtual RBS::String getStoredFileName(const RBS::String& name) const = 0;
    // Moves an indexed file to another name, replacing that name's file in one step (a reader of
    // the target sees the old file or the new one, never part of one). False when it could not.
    virtual bool rename(const RBS::String& from, const RBS::String& to) = 0;
};
