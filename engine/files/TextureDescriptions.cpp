/*
 * Turns a text file of bracketed groups into a map from texture name to load format, plus one
 * default format. The bytes are cut into lines, and each line either switches the current group or
 * is interpreted by it, so the order of lines matters. Lookups fall back to the default at query
 * time, so its group may stand anywhere in the file. A missing file leaves everything as it was.
 */
#include "engine/files/TextureDescriptions.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Path.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iLogManager.h"
#include "engine/files/ByteBuffer.h"
#include "engine/files/ReadWholeFile.h"

#include <optional>

namespace {

const char* const kLogName = "resources";

std::optional<eTextureLoadFormat> findFormat(const RBS::String& name)
{
    const EnumRegistry<eTextureLoadFormat>& names = EnumRegistry<eTextureLoadFormat>::get();
    // AUTO doubles as the fallback of the search, so that result counts as found only when the
    // name itself spells AUTO.
    const eTextureLoadFormat format = names.find(name, TEXTURE_LOAD_FORMAT_AUTO);
    if (format == TEXTURE_LOAD_FORMAT_AUTO && !(name == names.toName(TEXTURE_LOAD_FORMAT_AUTO)))
        return std::nullopt;
    return format;
}

void warnUnknownFormat(const RBS::String& name)
{
    writeLogLine(kLogName, eLogLevel::Warning, "Unknown texture format in texture descriptions: " + name);
}

} // namespace

// The group the lines below belong to.
struct cTextureDescriptions::sGroup
{
    enum eKind { NONE, DEFAULT, FORMAT, UNKNOWN } kind = NONE;
    eTextureLoadFormat format = TEXTURE_LOAD_FORMAT_AUTO;
};

cTextureDescriptions::cTextureDescriptions()
{
    EnumRegistry<eTextureLoadFormat>& names = EnumRegistry<eTextureLoadFormat>::get();
    names.add(TEXTURE_LOAD_FORMAT_AUTO, "AUTO");
    names.add(TEXTURE_LOAD_FORMAT_A8R8G8B8, "A8R8G8B8");
    names.add(TEXTURE_LOAD_FORMAT_A4R4G4B4, "A4R4G4B4");
    names.add(TEXTURE_LOAD_FORMAT_R8G8B8, "R8G8B8");
    names.add(TEXTURE_LOAD_FORMAT_R5G6B5, "R5G6B5");
}

void cTextureDescriptions::read(const RBS::String& fileName)
{
    iFileManager* files = iFileManager::getInstance();
    if (!files || !files->exists(fileName))
        return;
    cByteBuffer buffer;
    const uint32_t size = readWholeFile(fileName, buffer);
    parse(reinterpret_cast<const char*>(buffer.getData()), size);
}

void cTextureDescriptions::parse(const char* bytes, uint32_t size)
{
    sGroup group;
    uint32_t lineStart = 0;
    for (uint32_t i = 0; i < size; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        // A CR LF pair ends two lines, the second empty, which parseLine ignores. For "a\r\nb" the
        // calls get "a", "" and, after the loop, "b".
        parseLine(RBS::String::fromUtf8(bytes + lineStart, i - lineStart), group);
        lineStart = i + 1;
    }
    if (lineStart < size)
        parseLine(RBS::String::fromUtf8(bytes + lineStart, size - lineStart), group);
}

void cTextureDescriptions::parseLine(const RBS::String& rawLine, sGroup& group)
{
    const RBS::String line = rawLine.replace("\t", " ").trim();
    if (line.isEmpty() || line.startsWith("//"))
        return;
    if (line.length() >= 2 && line.startsWith("[") && line.endsWith("]")) {
        const RBS::String name = line.substr(1, line.length() - 2);
        if (name == "Default") {
            group.kind = sGroup::DEFAULT;
        } else if (const auto format = findFormat(name)) {
            group.kind = sGroup::FORMAT;
            group.format = *format;
        } else {
            // Entering this group keeps the lines below from being added to the previous format.
            group.kind = sGroup::UNKNOWN;
            warnUnknownFormat(name);
        }
        return;
    }
    switch (group.kind) {
    case sGroup::DEFAULT:
        if (const auto format = findFormat(line))
            m_defaultFormat = *format;
        else
            warnUnknownFormat(line);
        break;
    case sGroup::FORMAT: {
        iFileManager* files = iFileManager::getInstance();
        if (files && !files->exists(line))
            writeLogLine(kLogName, eLogLevel::Notice, "Cant find described texture: " + line);
        // The key is normalized because getFormat looks up normalized names. emplace keeps the
        // first entry, so a texture listed again under another format stays with the first. A file
        // that does not exist is still added.
        m_formats.emplace(normalizePath(line), group.format);
        break;
    }
    case sGroup::NONE:
    case sGroup::UNKNOWN:
        break;
    }
}

eTextureLoadFormat cTextureDescriptions::getFormat(const RBS::String& normalizedName) const
{
    const auto found = m_formats.find(normalizedName);
    return found == m_formats.end() ? m_defaultFormat : found->second;
}
