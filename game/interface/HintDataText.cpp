/*
 * Joins a title and plain lines into one hint text: the setters mark the data dirty, and getText
 * composes once and returns the cached string until the next change.
 */
#include "game/interface/HintDataText.h"

#include "game/interface/HintMarkup.h"

#include <utility>

namespace Game {

RBS::String HintDataText::getText()
{
    // The text depends on the stored data alone, so this flag is the whole test.
    if (!m_dirty)
        return m_composed;
    RBS::String text;
    HintMarkup::appendTitle(text, m_title);
    for (const RBS::String& line : m_lines)
    {
        HintMarkup::startLine(text);
        text += line;
    }
    m_composed = std::move(text);
    m_dirty = false;
    return m_composed;
}

void HintDataText::setTitle(const RBS::String& title)
{
    m_title = title;
    m_dirty = true;
}

void HintDataText::addLine(const RBS::String& line)
{
    m_lines.push_back(line);
    m_dirty = true;
}

void HintDataText::clear()
{
    m_title = RBS::String();
    m_lines.clear();
    m_dirty = true;
}

} // namespace Game
