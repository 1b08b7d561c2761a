/*
 * Makes a log line printable, as bytes or as UTF-8. Both forms first find where the closing CR/LF
 * run starts, then escape control characters before that point and copy the rest unchanged.
 */
#include "engine/base/LogText.h"

namespace {

bool isControl(uint32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// Where the trailing run of CR and LF begins (the length when there is none).
uint32_t lineEndStart(const RBS::String& text)
{
    uint32_t end = text.length();
    while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n'))
        --end;
    return end;
}

template <class Text>
void appendEscape(Text& out, uint32_t code)
{
    // Two digits are enough, since isControl passes nothing above 0x9F.
    const char* const digits = "0123456789ABCDEF";
    const char escape[] = {'\\', 'x', digits[(code >> 4) & 0xF], digits[code & 0xF], '\0'};
    out += escape;
}

} // namespace

std::string toLogBytes(const RBS::String& text)
{
    const uint32_t end = lineEndStart(text);
    std::string out;
    out.reserve(text.length());
    for (uint32_t i = 0; i < text.length(); ++i)
    {
        // The cut comes before the test, because a harmless unit can become a control byte: 0x010A
        // is cut to 0x0A and written as "\x0A".
        const uint32_t byte = text[i] & 0xFF;
        if (i < end && isControl(byte))
            appendEscape(out, byte);
        else
            out += char(byte);
    }
    return out;
}

std::string toLogUtf8(const RBS::String& text)
{
    const uint32_t end = lineEndStart(text);
    uint32_t first = 0;
    while (first < end && !isControl(text[first]))
        ++first;
    // Nothing to escape, so the text converts without a rebuilt copy.
    if (first == end)
        return text.toUtf8();
    RBS::String escaped = text.substr(0, first);
    for (uint32_t i = first; i < text.length(); ++i)
    {
        if (i < end && isControl(text[i]))
            appendEscape(escaped, text[i]);
        else
            escaped += RBS::String::Unit(text[i]);
    }
    return escaped.toUtf8();
}
