#include "engine/os/MessageBox.h"

#include "engine/base/iLogManager.h"

#include <SDL.h>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace os {

namespace {

std::atomic<bool> g_interactive{true};

bool isSwitchedOffByEnvironment()
{
    const char* value = std::getenv(kNoMessageBoxesVariable);
    return value && *value && std::strcmp(value, "0") != 0;
}

eLogLevel logLevelOf(eMessageBoxIcon icon)
{
    switch (icon)
    {
    case eMessageBoxIcon::Error: return eLogLevel::Error;
    case eMessageBoxIcon::Warning: return eLogLevel::Warning;
    case eMessageBoxIcon::Information:
    case eMessageBoxIcon::None: break;
    }
    return eLogLevel::Notice;
}

Uint32 sdlFlagOf(eMessageBoxIcon icon)
{
    switch (icon)
    {
    case eMessageBoxIcon::Error: return SDL_MESSAGEBOX_ERROR;
    case eMessageBoxIcon::Warning: return SDL_MESSAGEBOX_WARNING;
    case eMessageBoxIcon::Information: return SDL_MESSAGEBOX_INFORMATION;
    case eMessageBoxIcon::None: break;
    }
    return 0;
}

} // namespace

bool tryShowMessageBox(const RBS::String& text, const RBS::String& caption, eMessageBoxIcon icon)
{
    return areMessageBoxesInteractive() &&
           SDL_ShowSimpleMessageBox(sdlFlagOf(icon), caption.toUtf8().c_str(), text.toUtf8().c_str(), nullptr) == 0;
}

void showMessageBox(const RBS::String& text, const RBS::String& caption, eMessageBoxIcon icon)
{
    if (!tryShowMessageBox(text, caption, icon))
        writeLogLine("game", logLevelOf(icon), caption + ": " + text);
}

void setMessageBoxesInteractive(bool interactive) { g_interactive = interactive; }

bool areMessageBoxesInteractive() { return g_interactive && !isSwitchedOffByEnvironment(); }

} // namespace os
