/*
 * Serves failures that come too early for the normal texts or end the program. getStartupTexts
 * supplies built-in English messages, and reportFatalError passes its text through makePrintable
 * once and uses the result for both stderr and the message box.
 */
#include "engine/platform/StartFailure.h"

#include "engine/os/MessageBox.h"

#include <cstdio>

namespace {

// As in xml/strings.xml.
constexpr sFallbackText kStartupTexts[] = {
    {"error_file_not_found", "File '#name#' is not found."},
    {"error_file_cannot_open", "Can't open the file '#name#'."},
    {"error_file_cannot_create", "Can't create the file '#name#'."},
    {"error_cannol_allocate_memory", "Can't allocate memory."},
    {"error_pack_bad_format", "The pack '#pack#' is damaged."},
    {"error_pack_read_error", "The pack '#pack#' cannot be read."},
    {"error_pack_no_file", "The pack '#pack#' holds no file '#file#'."},
    {"error_pack_no_key", "The pack '#pack#' cannot be opened without its key."},
    {"error_unsupported_function", "This operation is not supported."},
};

} // namespace

std::span<const sFallbackText> getStartupTexts() { return kStartupTexts; }

RBS::String makePrintable(const RBS::String& text)
{
    RBS::String printable;
    for (uint32_t i = 0; i < text.length(); ++i)
    {
        const uint32_t unit = text[i];
        // A line feed becomes \x0A, which keeps the report on one line, and 0x9F becomes \x9F;
        // 0x7E and 0xA0 lie just outside the range and stay as they are.
        if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0))
            printable += RBS::String::printf("\\x%02X", unsigned(unit));
        else
            printable += unit;
    }
    return printable;
}

void reportFatalError(const char* program, const RBS::String& text)
{
    const RBS::String printable = makePrintable(text);
    std::fprintf(stderr, "%s: %s\n", program, printable.toUtf8().c_str());
    // Flushed first, so the line is out before a message box can hold up the program.
    std::fflush(stderr);
    os::tryShowMessageBox(printable, "Error", os::eMessageBoxIcon::Error);
}
