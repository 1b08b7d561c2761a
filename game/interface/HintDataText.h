#pragma once

#include "game/interface/iHintData.h"

#include <vector>

namespace Game {

// A hint of a dark red title and plain lines: messages and the hints of things without costs.
class HintDataText : public iHintData
{
public:
    RBS::String getText() override;
    bool isEmpty() const override { return m_title.isEmpty() && m_lines.empty(); }
    void setActive(bool) override {}

    void setTitle(const RBS::String& title);
    void addLine(const RBS::String& line);
    // No title, no lines.
    void clear();

private:
    RBS::String m_title;
    std::vector<RBS::String> m_lines;
    RBS::String m_composed;
    // The data changed since the text was last composed.
    bool m_dirty = true;
};

} // namespace Game
