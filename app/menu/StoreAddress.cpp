#include "app/menu/StoreAddress.h"

#include "engine/base/Exception.h"
#include "engine/base/iFileManager.h"
#include "engine/files/ByteBuffer.h"
#include "engine/files/Ini.h"
#include "engine/files/ReadWholeFile.h"
#include "engine/os/OpenUrl.h"

#include <list>

namespace Menu {

bool isWebAddress(const RBS::String& address) { return os::isWebAddress(address.toUtf8()); }

RBS::String readShortcutAddress(const char* bytes, uint32_t size)
{
    cIni shortcut("shortcut", false);
    try
    {
        shortcut.parse(bytes, size);
    }
    catch (const Debug::Exception&)
    {
        return RBS::String();
    }
    const RBS::String& address = shortcut.getValue("InternetShortcut", "URL");
    return isWebAddress(address) ? address : RBS::String();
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
    for (const RBS::String& name : names)
        if (files->getStoredFileName(name).endsWith(".url"))
            return name;
    return RBS::String();
}

} // namespace Menu
