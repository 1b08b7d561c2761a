#pragma once

#include "engine/base/String.h"
#include "engine/base/iTextureResource.h"

#include <cstdint>
#include <map>

// Which pixel format each texture file loads in, from a texture description file:
//  - lines end at CR or LF (CR LF gives an extra empty line); tabs count as blanks, and characters
//    up to code 32 are cut at both ends; empty lines and lines beginning with "//" are skipped;
//  - "[name]" opens a group: "Default", or a format name (AUTO, A8R8G8B8, A4R4G4B4, R8G8B8, R5G6B5);
//  - a line in the group Default is a format name and becomes the default format (the last wins);
//  - a line in a format group is a texture file name, stored normalized with the group's format
//    (the first line for a name wins);
//  - lines before the first group are ignored. An unknown format name is logged and ignored: a
//    group of an unknown format describes nothing, and the default stays as it was.
class cTextureDescriptions
{
public:
    // Names the five formats in EnumRegistry<eTextureLoadFormat>.
    cTextureDescriptions();

    // Reads the file through the file manager; without the file every texture keeps the default
    // format AUTO. A described texture file that does not exist is logged, and kept all the same.
    void read(const RBS::String& fileName);

    // The format of a normalized texture file name: its description's, else the default format.
    eTextureLoadFormat getFormat(const RBS::String& normalizedName) const;

private:
    struct sGroup;
    void parse(const char* bytes, uint32_t size);
    // One line, tabs made blanks and trimmed, inside the open group.
    void parseLine(const RBS::String& line, sGroup& group);

    std::map<RBS::String, eTextureLoadFormat> m_formats;
    eTextureLoadFormat m_defaultFormat = TEXTURE_LOAD_FORMAT_AUTO;
};
