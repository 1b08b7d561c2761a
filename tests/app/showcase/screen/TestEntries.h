#pragma once

#include "engine/ui/ListBox.h"

namespace UI {
class cEditBox;
class cPicture;
class cText;
} // namespace UI

// The test screen's text entry and list: the controls of "config/test_entry.ini", a name field
// whose Enter shows the confirmed name in a text beside it, and a list box of numbered items with
// its scroll bar. Made under the screen, it switches itself on.
class cTestEntries : public UI::cControl
{
public:
    explicit cTestEntries(UI::cControl* parent) : UI::cControl(parent) {}

    // Builds the layout and fills the list. A bad layout throws.
    void init() override;

private:
    void onNameEntered(UI::cEditBox* box);

    UI::cText* m_confirmed = nullptr;
};

// One numbered entry of the test screen's list: a plate that turns to its selected picture while
// the item is selected, and its number on it.
class cNumberedItem : public UI::cListBox::iItem
{
public:
    cNumberedItem(UI::cControl* parent, int number) : iItem(parent), m_number(number) {}

    // The plate and the number from "config/test_entry.ini".
    void init() override;
    void select() override;
    void deselect() override;
    bool isSelected() const override { return m_selected; }

private:
    UI::cPicture* m_plate = nullptr;
    int m_number;
    bool m_selected = false;
};
