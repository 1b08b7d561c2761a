// Reads arbitrary bytes as an internet-shortcut file: what comes out is no address or one the
// engine hands to the browser, and such an address written back into a shortcut reads the same.
#include "app/menu/StoreAddress.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const RBS::String address = Menu::readShortcutAddress(reinterpret_cast<const char*>(data), uint32_t(size));
    if (address.isEmpty())
        return 0;
    fuzz::check(Menu::isWebAddress(address));
    const std::string again = "[InternetShortcut]\r\nURL=" + address.toUtf8() + "\r\n";
    fuzz::check(Menu::readShortcutAddress(again.data(), uint32_t(again.size())) == address);
    return 0;
}
