#pragma once

#include "engine/base/String.h"
#include "engine/os/MessageBox.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace test {

// Answers message boxes by the labels of the buttons to press, in order; once the script is used
// up, every box gets its default answer. Keeps the caption and text of every box shown.
class ScriptedMessageBoxes
{
public:
    explicit ScriptedMessageBoxes(std::deque<std::string> presses) : m_presses(std::move(presses)) {}

    size_t operator()(const RBS::String& text, const RBS::String& caption, os::eMessageBoxIcon,
                      const std::vector<RBS::String>& buttons, size_t defaultButton, size_t)
    {
        captions.push_back(caption.toUtf8());
        texts.push_back(text.toUtf8());
        if (m_presses.empty())
            return defaultButton;
        const std::string press = m_presses.front();
        m_presses.pop_front();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].toUtf8() == press)
                return i;
        return defaultButton;
    }

    std::vector<std::string> captions;
    std::vector<std::string> texts;

private:
    std::deque<std::string> m_presses;
};

} // namespace test
