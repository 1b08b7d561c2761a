#pragma once

#include "engine/ui/ListBox.h"

namespace test {

// A list-box item that only remembers whether it is selected.
class SelectableItem : public UI::cListBox::iItem
{
public:
    explicit SelectableItem(UI::cControl* parent) : iItem(parent) {}

    void select() override { m_selected = true; }
    void deselect() override { m_selected = false; }
    bool isSelected() const override { return m_selected; }

private:
    bool m_selected = false;
};

} // namespace test
