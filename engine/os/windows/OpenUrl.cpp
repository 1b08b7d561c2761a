#include "engine/os/OpenUrl.h"

#include "engine/os/windows/WideText.h"

#include <windows.h>

#include <shellapi.h>

namespace os {

// The shell opens the address with the user's browser; the address is one argument, never a command.
bool openUrl(const std::string& address)
{
    if (!isWebAddress(address))
        return false;
    const std::wstring file = widen(address);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != 0;
}

} // namespace os
