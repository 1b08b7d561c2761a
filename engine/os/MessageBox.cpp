/*
 * Shows modal boxes through SDL, with a fallback when none may or can appear. Each box first
 * passes areMessageBoxesInteractive, which joins a process-wide atomic switch with an environment
 * variable read anew each time. A plain message that could not be shown goes to the log, while a
 * question is answered with its default button.
 */
#include "engine/os/MessageBox.h"

#include "engine/base/iLogManager.h"

#include <SDL.h>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace os {

namespace {

std::atomic<bool> g_interactive{true};

bool isSwitchedOffByEnvironment()
{
    const char* value = std::getenv(kNoMessageBoxesVariable);
    // Unset, "" and "0" leave boxes on; any other text, even "false", switches them off.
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
    // The order matters: in non-interactive mode SDL is never called, so nothing can block.
    return areMessageBoxesInteractive() &&
           SDL_ShowSimpleMessageBox(sdlFlagOf(icon), caption.toUtf8().c_str(), text.toUtf8().c_str(), nullptr) == 0;
}

void showMessageBox(const RBS::String& text, const RBS::String& caption, eMessageBoxIcon icon)
{
    if (!tryShowMessageBox(text, caption, icon))
        writeLogLine("game", logLevelOf(icon), caption + ": " + text);
}

size_t askMessageBox(const RBS::String& text, const RBS::String& caption, eMessageBoxIcon icon,
                     const std::vector<RBS::String>& buttons, size_t defaultButton, size_t escapeButton)
{
    if (areMessageBoxesInteractive())
    {
        // The button data keeps bare pointers into these strings, so all labels are added before
        // any c_str() is taken; a later push_back could move them.
        std::vector<std::string> labels;
        for (const RBS::String& button : buttons)
            labels.push_back(button.toUtf8());
        std::vector<SDL_MessageBoxButtonData> data(buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            // The id is the button's index, so the id SDL reports is directly the return value.
            data[i].buttonid = static_cast<int>(i);
            data[i].text = labels[i].c_str();
            const Uint32 returnKey = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            const Uint32 escapeKey = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            // One button may carry both keys when the two indices are equal.
            data[i].flags = (i == defaultButton ? returnKey : 0u) | (i == escapeButton ? escapeKey : 0u);
        }
        const std::string title = caption.toUtf8();
        const std::string message = text.toUtf8();
        const SDL_MessageBoxData box{
            sdlFlagOf(icon), nullptr, title.c_str(), message.c_str(), static_cast<int>(data.size()),
            data.data(),     nullptr};
        int pressed = -1;
        // SDL reports -1 when the box was closed without a button, which counts as Escape.
        if (SDL_ShowMessageBox(&box, &pressed) == 0)
            return pressed >= 0 ? static_cast<size_t>(pressed) : escapeButton;
    }
    return defaultButton;
}

void setMessageBoxesInteractive(bool interactive) { g_interactive = interactive; }

bool areMessageBoxesInteractive() { return g_interactive && !isSwitchedOffByEnvironment(); }

} // namespace os
