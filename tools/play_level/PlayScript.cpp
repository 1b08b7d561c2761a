#include "tools/play_level/PlayScript.h"

#include "engine/base/Exception.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// A carriage return left before a line end (CR CR LF) is a blank too.
constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kScreen = "screen";

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The first word of the text, and the text moves past it.
std::string_view takeWord(std::string_view& text)
{
    text = trimmed(text);
    const size_t end = std::min(text.find_first_of(kBlanks), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// The whole text as a number; false when anything is left over or it does not fit.
template <class T>
bool readWhole(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

class LineReader
{
public:
    LineReader(const std::string& file, unsigned line) : m_file(file), m_line(line) {}

    [[noreturn]] void fail(const std::string& what) const
    {
        throw Debug::Exception(playScriptError(m_file, m_line, what));
    }

    uint32_t readMilliseconds(std::string_view word) const
    {
        double seconds = 0.0;
        const double limit = double(std::numeric_limits<uint32_t>::max()) / 1000.0;
        if (!readWhole(word, seconds) || !std::isfinite(seconds) || seconds < 0.0 || seconds > limit)
            fail("the time '" + std::string(word) + "' is no number of seconds from 0 to " +
                 std::to_string(uint32_t(limit)));
        return uint32_t(std::lround(seconds * 1000.0));
    }

    void readPoint(std::string_view text, Vector2& point) const
    {
        const size_t comma = text.find(',');
        if (comma == std::string_view::npos || !readWhole(trimmed(text.substr(0, comma)), point.x) ||
            !readWhole(trimmed(text.substr(comma + 1)), point.y) || !std::isfinite(point.x) || !std::isfinite(point.y))
            fail("'" + std::string(text) + "' is no point x,y");
    }

    void readTarget(std::string_view text, sPlayStep& step) const
    {
        if (text.empty())
            fail("a click needs an object's name, #number, a point x,y or screen x,y");
        if (std::string_view rest = text; takeWord(rest) == kScreen && !trimmed(rest).empty())
        {
            step.target = sPlayStep::eTarget::Screen;
            readPoint(trimmed(rest), step.point);
        }
        else if (text.front() == '#')
        {
            step.target = sPlayStep::eTarget::Number;
            if (!readWhole(text.substr(1), step.number))
                fail("'" + std::string(text) + "' is no creation number #n");
        }
        else if (text.find(',') != std::string_view::npos)
        {
            step.target = sPlayStep::eTarget::Point;
            readPoint(text, step.point);
        }
        else
        {
            step.target = sPlayStep::eTarget::Name;
            step.name = text;
        }
    }

    sPlayStep read(std::string_view text) const
    {
        sPlayStep step;
        step.line = m_line;
        step.milliseconds = readMilliseconds(takeWord(text));
        const std::string_view action = takeWord(text);
        text = trimmed(text);
        if (action == "click")
        {
            step.action = sPlayStep::eAction::Click;
            readTarget(text, step);
        }
        else if (action == "undo")
        {
            step.action = sPlayStep::eAction::Undo;
            if (!text.empty())
                fail("undo takes nothing after it");
        }
        else
            fail("'" + std::string(action) + "' is no action: click or undo");
        return step;
    }

private:
    const std::string& m_file;
    const unsigned m_line;
};

} // namespace

std::string formatPlayStep(const sPlayStep& step)
{
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), "%u.%03u", step.milliseconds / 1000, step.milliseconds % 1000);
    std::string line = seconds;
    // No trailing zeros, nor a lone point.
    line.erase(line.find_last_not_of('0') + 1);
    if (line.back() == '.')
        line.pop_back();
    if (step.action == sPlayStep::eAction::Undo)
        return line + " undo";
    line += " click ";
    char point[64];
    std::snprintf(point, sizeof(point), "%g,%g", double(step.point.x), double(step.point.y));
    switch (step.target)
    {
    case sPlayStep::eTarget::Name:
        return line + step.name;
    case sPlayStep::eTarget::Number:
        return line + "#" + std::to_string(step.number);
    case sPlayStep::eTarget::Point:
        return line + point;
    case sPlayStep::eTarget::Screen:
        return line + std::string(kScreen) + " " + point;
    }
    return line;
}

RBS::String playScriptError(const std::string& file, unsigned line, const std::string& what)
{
    return RBS::String::fromUtf8(file + ":" + std::to_string(line) + ": " + what);
}

std::vector<sPlayStep> readPlayScript(std::string_view text, const std::string& file)
{
    std::vector<sPlayStep> steps;
    unsigned number = 0;
    while (!text.empty())
    {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        const LineReader reader(file, number);
        sPlayStep step = reader.read(line);
        if (!steps.empty() && step.milliseconds < steps.back().milliseconds)
            reader.fail("the time goes back: " + std::to_string(step.milliseconds) + " ms after line " +
                        std::to_string(steps.back().line) + "'s " + std::to_string(steps.back().milliseconds) + " ms");
        steps.push_back(std::move(step));
    }
    return steps;
}
