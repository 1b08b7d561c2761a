/*
 * Finds an internet-shortcut file in the data folder and takes a web address out of its text. The
 * steps are separate: findShortcutFile gives a name, readShortcutFile loads its bytes, and
 * readShortcutAddress scans them and accepts a value only if the engine's own address check does.
 * Each step reports failure as an empty string.
 */
#include "app/menu/StoreAddress.h"

#include "engine/base/Exception.h"
#include "engine/base/iFileManager.h"
#include "engine/files/ByteBuffer.h"
#include "engine/files/ReadWholeFile.h"
#include "engine/os/OpenUrl.h"

#include <algorithm>
#include <cctype>
#include <list>
#include <string>
#include <string_view>

namespace Menu {

namespace {

// "  URL " gives first 2 and last 4, so 3 characters are kept. The result is a view into the text
// and lives no longer than it.
std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::string_view();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool equalsIgnoringCase(std::string_view text, std::string_view expected)
{
    // The casts matter: tolower is undefined for negative char values, which bytes above 127 can
    // be.
    return text.size() == expected.size() && std::equal(text.begin(), text.end(), expected.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// "key = ...", the key in any letter case.
bool startsWithKey(std::string_view line, std::string_view key)
{
    // The whole name before the first "=" must match, so "URLS=x" is no "URL" key.
    const size_t equals = line.find('=');
    return equals != std::string_view::npos && equalsIgnoringCase(trimmed(line.substr(0, equals)), key);
}

} // namespace

bool isWebAddress(const RBS::String& address) { return os::isWebAddress(address.toUtf8()); }

RBS::String readShortcutAddress(const char* bytes, uint32_t size)
{
    // Read line by line as the shell writes it: "//" is no comment here, as addresses hold it.
    const std::string_view text(bytes, size);
    bool inShortcut = false;
    for (size_t begin = 0; begin < text.size();)
    {
        // A "\r\n" pair ends two lines, the second one empty, which matches nothing below.
        size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = trimmed(text.substr(begin, end - begin));
        begin = end + 1;
        // Any other section header turns the flag off again. The length check keeps a lone "["
        // from passing as a header.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            inShortcut = equalsIgnoringCase(line.substr(1, line.size() - 2), "InternetShortcut");
        else if (inShortcut && startsWithKey(line, "URL"))
        {
            // Cut at the first "=" only, so "URL=a?b=c" keeps "a?b=c".
            const std::string value(trimmed(line.substr(line.find('=') + 1)));
            // Addresses are ASCII (anything else is percent-encoded); checked as the bytes stand.
            const bool ascii =
                std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            return ascii && os::isWebAddress(value) ? RBS::String::fromUtf8(value) : RBS::String();
        }
    }
    return RBS::String();
}

RBS::String readShortcutFile(const RBS::String& name)
{
    cByteBuffer bytes;
    try
    {
        const uint32_t size = readWholeFile(name, bytes);
        return readShortcutAddress(reinterpret_cast<const char*>(bytes.getData()), size);
    }
    catch (const Debug::Exception&)
    {
        return RBS::String();
    }
}

RBS::String findShortcutFile()
{
    iFileManager* files = iFileManager::getInstance();
    std::list<RBS::String> names;
    files->listFiles(names, RBS::String(), false);
    // The stored name decides the ending, but the listed name is returned.
    for (const RBS::String& name : names)
        if (files->getStoredFileName(name).endsWith(".url"))
            return name;
    return RBS::String();
}

} // namespace Menu
