/*
 * Reads small kernel files and parses their text. The parsers work on text alone and touch no
 * file; they share a walk over "key : value" lines and a strict number reader, and malformed input
 * gives 0.
 */
#include "engine/os/SystemInfo.h"

#include "engine/os/File.h"
#include "engine/os/PosixFileSystem.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace os {

namespace {

// Kernel files are small; a larger one is cut here.
constexpr size_t kMaxFileSize = 1 << 20;

// Calls visit(key, value) for every "key : value" line, both trimmed.
template <class Visit>
void forEachKeyLine(std::string_view text, Visit visit)
{
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The line break goes with its line; a last line without one takes all that is left, which
        // ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Split at the first colon only, so a value may contain more of them. Lines without a
        // colon are skipped.
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            visit(trimBlanks(line.substr(0, colon)), trimBlanks(line.substr(colon + 1)));
    }
}

} // namespace

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::string readSmallFile(const std::string& path)
{
    File file;
    if (!file.open(path, File::Mode::Read))
        return {};
    std::string text;
    char block[4096];
    while (text.size() < kMaxFileSize)
    {
        const size_t got = file.read(block, sizeof(block));
        text.append(block, got);
        // A block that is not filled marks the end of the file. Otherwise reading stops after 256
        // full blocks, which make exactly one mebibyte.
        if (got < sizeof(block))
            break;
    }
    return text;
}

uint64_t parseSysfsNumber(std::string_view text)
{
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "1800000" with a line break gives 1800000, while "12 MHz",
    // "-5", an empty text or a number beyond 64 bits gives 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

uint32_t parseTopCpuMhz(std::string_view cpuinfo)
{
    double top = 0;
    forEachKeyLine(cpuinfo, [&top](std::string_view key, std::string_view value) {
        double mhz = 0;
        if (key != "cpu MHz")
            return;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), mhz);
        // from_chars also accepts "inf" and "nan", hence the test for a finite value.
        if (error == std::errc() && end == value.data() + value.size() && std::isfinite(mhz) && mhz > top)
            top = mhz;
    });
    const double rounded = std::round(top);
    // 3599.998 becomes 3600. The range is checked first, because converting a double that does not
    // fit the integer is undefined.
    return rounded < double(std::numeric_limits<uint32_t>::max()) ? uint32_t(rounded) : 0;
}

uint64_t parseMemTotalBytes(std::string_view meminfo)
{
    uint64_t bytes = 0;
    forEachKeyLine(meminfo, [&bytes](std::string_view key, std::string_view value) {
        if (key != "MemTotal" || value.size() < 3 || value.substr(value.size() - 3) != " kB")
            return;
        // "16384 kB" leaves 16384, which becomes 16777216 bytes. The limit keeps the
        // multiplication from wrapping around.
        const uint64_t kilobytes = parseSysfsNumber(trimBlanks(value.substr(0, value.size() - 3)));
        if (kilobytes <= std::numeric_limits<uint64_t>::max() / 1024)
            bytes = kilobytes * 1024;
    });
    return bytes;
}

} // namespace os
