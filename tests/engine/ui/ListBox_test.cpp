/*
 * Checks how a list box places its items in a grid, scrolls them with its bar or the wheel, and
 * selects them by clicks. The direction of the bar's slider decides whether the grid fills by rows
 * or by columns, and one step of the bar moves the first shown item by a whole row or column.
 * Adding or removing changes the item list at once, but items move under the list box and get new
 * places during a frame. For that reason the tests run a frame before they look at positions or
 * visibility.
 */
#include "engine/ui/ListBox.h"

#include "engine/ui/ControlLayout.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/ScrollBar.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/MessageOf.h"
#include "tests/common/SelectableItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::SelectableItem;
using UI::cListBox;

// A list box at (100, 100) whose grid is 300 x 200 from its origin, cells of 100 x 100 (3 columns,
// 2 rows), with a trackbar from the section SCROLL of the same ini whose slider runs downward
// unless the test gives other slider keys.
class ListBox : public test::ButtonFixture
{
protected:
    // A layout can make a list box from the key control = list_box only while this creator is
    // registered. The destructor takes it out again so that the registration does not outlast the
    // test.
    ListBox() { UI::registerControlCreator<cListBox>("list_box"); }
    ~ListBox() override { UI::unregisterControlCreator("list_box"); }

    // The list keys go in just before the [SCROLL] header and so must end with a line break. The
    // slider keys come last, which makes them part of [BUTTON_SLIDER].
    static std::string listIni(const std::string& listKeys = "",
                               const std::string& slider = "position_begin = 0, 0\nposition_end = 0, 200\n")
    {
        return "[LIST]\nposition = 100, 100\ncontainer_pos = 0, 0\ncontainer_size = 300, 200\n"
               "item_size = 100, 100\nscroll_section = SCROLL\n" +
               listKeys +
               "[SCROLL]\nposition = 320, 0\n"
               "[COMMON]\nmode = trackbar\n"
               "[BACKGROUND]\npicture = track.png\n"
               "[BUTTON_SLIDER]\nsize = 6, 6\ntexture_normal = slider.png\n" +
               slider;
    }
    cListBox* makeList(const std::string& ini, int items)
    {
        // Each list of a test gets an ini name of its own, list1.ini, list2.ini and so on, so a
        // later list does not replace the ini of an earlier one.
        const std::string name = "list" + std::to_string(++m_lists) + ".ini";
        resources.addIni(name, ini);
        auto* list = UI::createControl<cListBox>(root);
        list->load(*resources.getIni(RBS::String::fromUtf8(name)), "LIST");
        for (int i = 0; i < items; ++i)
            add(*list);
        frame();
        return list;
    }
    // An item made under the holder (the root when none) and added.
    SelectableItem* add(cListBox& list, UI::cControl* holder = nullptr)
    {
        // The item starts under another parent. addItem puts it in the list at once, but the list
        // box becomes its parent later, in the frame.
        auto* item = UI::createControl<SelectableItem>(holder ? holder : root);
        list.addItem(item);
        return item;
    }
    SelectableItem* item(const cListBox& list, int index) const
    {
        // The cast holds because the tests put nothing but SelectableItem objects in their lists.
        // The index must be within the list, as it is not checked.
        return static_cast<SelectableItem*>(list.getItems()[std::size_t(index)]);
    }
    // The indices of the items the layout shows.
    static std::vector<int> shownItems(const cListBox& list)
    {
        // Visibility is asked through the whole tree, so items also count as not shown when a
        // parent of theirs is hidden.
        std::vector<int> shown;
        for (std::size_t i = 0; i < list.getItems().size(); ++i)
            if (list.getItems()[i]->isVisibleInTree())
                shown.push_back(int(i));
        return shown;
    }
    static std::vector<int> selectedItems(const cListBox& list)
    {
        std::vector<int> selected;
        for (std::size_t i = 0; i < list.getItems().size(); ++i)
            if (list.getItems()[i]->isSelected())
                selected.push_back(int(i));
        return selected;
    }
    // The middle of a grid cell on the screen.
    static Vector2 cell(int column, int row) { return Vector2(150 + 100 * float(column), 150 + 100 * float(row)); }
    void wheel(int notches)
    {
        // The turn is handled in the frame that follows. The mouse must already be over the
        // container for the list to take it.
        driver.turnWheel(notches);
        frame();
    }

private:
    int m_lists = 0;
};

TEST_F(ListBox, LaysTheItemsOutInRowsAndScrollsByRows)
{
    cListBox* list = makeList(listIni(), 8);
    UI::cScrollBar* bar = list->getScrollBar();
    EXPECT_TRUE(bar->isVisibleInTree());
    EXPECT_EQ(bar->getRange().max, 1) << "ceil(8 / 3) - 2";
    EXPECT_EQ(shownItems(*list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Index 4 in rows of three is column 1 of row 1, hence (100, 100) inside the list box.
    EXPECT_EQ(item(*list, 4)->getPosition(), Vector2(100, 100));
    EXPECT_EQ(item(*list, 4)->getWorldPosition(), Vector2(200, 200)) << "under the list box";

    bar->setValue(1);
    frame();
    // One step of the bar is a row of three items, so the first shown index is 1 * 3.
    EXPECT_EQ(list->getFirstVisible(), 3);
    // The last row holds two items only, and its third cell stays empty.
    EXPECT_EQ(shownItems(*list), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(item(*list, 3)->getPosition(), Vector2(0, 0)) << "from the top";
    EXPECT_EQ(item(*list, 7)->getPosition(), Vector2(100, 100));

    // Six items fit: the bar goes and its value returns to 0.
    list->removeItem(item(*list, 7));
    // Index 7 was removed before index 6. The other way round, index 7 would no longer exist at
    // the second call.
    list->removeItem(item(*list, 6));
    frame();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(bar->getValue(), 0);
    EXPECT_EQ(shownItems(*list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ListBox, AHorizontalBarScrollsByColumnsFilledTopToBottom)
{
    // The slider's end points differ in x and not in y, which turns the scrolling sideways.
    // Columns of two are filled from the top: item 1 lies below item 0, and item 2 starts the next
    // column.
    cListBox* list = makeList(listIni("", "position_begin = 0, 0\nposition_end = 200, 0\n"), 8);
    EXPECT_EQ(list->getScrollBar()->getRange().max, 1) << "ceil(8 / 2) - 3";
    EXPECT_EQ(item(*list, 1)->getPosition(), Vector2(0, 100));
    EXPECT_EQ(item(*list, 2)->getPosition(), Vector2(100, 0));
    list->getScrollBar()->setValue(1);
    frame();
    // One step is now a column of two items, so the first shown index is 1 * 2.
    EXPECT_EQ(list->getFirstVisible(), 2);
    EXPECT_EQ(shownItems(*list), (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

TEST_F(ListBox, ClicksSelectByTheListsRules)
{
    // The keys are added to the list's section, the clicks are made in order, and the expected
    // indices are what is selected after the last one.
    struct sCase
    {
        const char* keys;
        std::vector<Vector2> clicks;
        std::vector<int> expected;
    };
    // With one selection allowed, a new click replaces the old one and a repeated click changes
    // nothing. With two allowed, a third click is ignored. With toggling, the fourth case selects
    // 0 and 1, drops 0 by the third click, and so has room for index 5.
    const sCase cases[] = {
        {"", {cell(0, 0), cell(1, 0)}, {1}},
        {"", {cell(0, 0), cell(0, 0)}, {0}},
        {"max_selected = 2\n", {cell(0, 0), cell(1, 0), cell(2, 0)}, {0, 1}},
        {"max_selected = 2\ntoggle_selection = 1\n", {cell(0, 0), cell(1, 0), cell(0, 0), cell(2, 1)}, {1, 5}},
        {"toggle_selection = 1\n", {cell(1, 1), cell(1, 1)}, {}},
        {"click_processing = 0\n", {cell(0, 0)}, {}},
        // The container's edge is inside; below it no item is hit.
        {"", {Vector2(400, 300), Vector2(150, 301)}, {5}},
    };
    for (const sCase& c : cases)
    {
        cListBox* list = makeList(listIni(c.keys), 8);
        for (const Vector2& point : c.clicks)
            clickAt(point);
        EXPECT_EQ(selectedItems(*list), c.expected) << c.keys;
        // The next list is made at the same place, so this one has to go before the next clicks.
        UI::deleteControl(list);
        frame();
    }
}

TEST_F(ListBox, TheSelectionIsReadInListOrderAndCleared)
{
    cListBox* list = makeList(listIni("max_selected = 3\n"), 8);
    EXPECT_EQ(list->getSelectedItem(), nullptr);
    clickAt(cell(2, 0));
    clickAt(cell(0, 1));
    // The clicks hit indices 2 and 3 (row 1, column 0), and the single getter gives the first
    // selected item in the list.
    EXPECT_EQ(list->getSelectedItem(), item(*list, 2));
    cListBox::Items selected;
    list->getSelectedItems(selected);
    EXPECT_EQ(selected, (cListBox::Items{item(*list, 2), item(*list, 3)}));
    list->clearSelection();
    EXPECT_TRUE(selectedItems(*list).empty());

    // Clicks on a hidden or disabled list select nothing.
    list->disable();
    clickAt(cell(0, 0));
    // The list is enabled again before it is hidden, so the second click tests the hidden state
    // alone.
    list->enable();
    list->hide();
    clickAt(cell(0, 0));
    EXPECT_TRUE(selectedItems(*list).empty());
}

TEST_F(ListBox, TheWheelOverTheContainerScrollsAndClamps)
{
    // 20 items in 3 columns: 7 rows, 5 of them scrolled away at most.
    cListBox* list = makeList(listIni(), 20);
    UI::cScrollBar* bar = list->getScrollBar();
    driver.moveMouse(cell(1, 1));
    // No wheel_move is set, so a notch moves the default three rows. The values run 0, 3, then 6
    // clamped to 5, then 2, then -1 clamped to 0.
    wheel(-1);
    EXPECT_EQ(bar->getValue(), 3) << "toward the player: three rows on";
    EXPECT_EQ(list->getFirstVisible(), 9);
    wheel(-1);
    EXPECT_EQ(bar->getValue(), 5);
    wheel(1);
    EXPECT_EQ(bar->getValue(), 2);
    wheel(1);
    EXPECT_EQ(bar->getValue(), 0) << "away from the player, clamped at 0";
    EXPECT_EQ(list->getFirstVisible(), 0);

    // x = 50 lies left of the list, which begins at 100.
    driver.moveMouse(Vector2(50, 150));
    wheel(-1);
    EXPECT_EQ(bar->getValue(), 0) << "outside the container";
}

TEST_F(ListBox, WithoutScrollBarSectionsTheListStillLaysOutAndTakesTheWheel)
{
    // There is no scroll_section here, yet a bar still exists and holds the scroll position.
    // wheel_move = 1 makes one notch one column, so the first shown item becomes index 2.
    cListBox* list = makeList("[LIST]\nposition = 100, 100\ncontainer_size = 300, 200\nitem_size = 100, 100\n"
                              "wheel_move = 1\n",
                              8);
    // The bar's slider points coincide: it runs rightward, so the grid scrolls by columns.
    EXPECT_EQ(list->getScrollBar()->getRange().max, 1);
    EXPECT_EQ(shownItems(*list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    driver.moveMouse(cell(0, 0));
    wheel(-1);
    EXPECT_EQ(list->getFirstVisible(), 2);
    EXPECT_EQ(shownItems(*list), (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

TEST_F(ListBox, AGridWithoutAWholeCellIsAnErrorNamingTheSection)
{
    // Each grid fails in its own way: a cell width below 1, a cell height of 0, a container
    // narrower than one cell, a negative height, and no container size at all. Accepting one would
    // leave no whole column or row to divide the items by.
    const char* grids[] = {
        "container_size = 300, 200\nitem_size = 0.5, 100\n",
        "container_size = 300, 200\nitem_size = 100, 0\n",
        "container_size = 99, 200\nitem_size = 100, 100\n",
        "container_size = 300, -200\nitem_size = 100, 100\n",
        "item_size = 100, 100\n",
    };
    for (const char* grid : grids)
    {
        // The same name is registered again in every round, so the load reads the current grid.
        resources.addIni("bad.ini", std::string("[LIST]\n") + grid);
        auto* list = UI::createControl<cListBox>(root);
        const std::string message = test::messageOf([&] { list->load(*resources.getIni("bad.ini"), "LIST"); });
        EXPECT_NE(message.find("bad.ini"), std::string::npos) << grid;
        EXPECT_NE(message.find("'LIST'"), std::string::npos) << message;
        UI::deleteControl(list);
        frame();
    }
    // Made by code and never loaded: items added to it are kept hidden, nothing is divided.
    auto* unloaded = UI::createControl<cListBox>(root);
    // The list itself is shown and activated, so the item found hidden below is hidden by the
    // list's handling and not by a hidden parent.
    unloaded->show();
    unloaded->activate();
    add(*unloaded);
    frame();
    EXPECT_TRUE(shownItems(*unloaded).empty());
}

TEST_F(ListBox, AnItemAddedLaterIsPlacedAfterItsMoveFromAHiddenDisabledHolder)
{
    cListBox* list = makeList(listIni(), 2);
    test::JournalControl* holder = make(root, "holder");
    SelectableItem* late = add(*list, holder);
    EXPECT_EQ(late->getParent(), holder) << "moved at the end of the update pass";
    frame();
    EXPECT_EQ(late->getParent(), list);
    EXPECT_TRUE(late->isVisibleInTree());
    EXPECT_TRUE(late->isEnabledInTree());
    // The third item lands in column 2 of row 0: 100 + 200 across and 100 down. The holder's state
    // no longer counts once the item has its new parent.
    EXPECT_EQ(late->getWorldPosition(), Vector2(300, 100));
    clickAt(cell(2, 0));
    EXPECT_TRUE(late->isSelected());
}

TEST_F(ListBox, InsertsRemovesAndClears)
{
    cListBox* list = makeList(listIni(), 2);
    SelectableItem* first = item(*list, 0);
    SelectableItem* second = item(*list, 1);
    auto* front = UI::createControl<SelectableItem>(root);
    auto* middle = UI::createControl<SelectableItem>(root);
    auto* back = UI::createControl<SelectableItem>(root);
    // A null `before` puts the item at the front, while an existing item puts it right before that
    // one.
    list->insertItem(nullptr, front);
    list->insertItem(second, middle);
    // A `before` that is no item puts it at the end.
    list->insertItem(back, back);
    EXPECT_EQ(list->getItems(), (cListBox::Items{front, first, middle, second, back}));
    frame();
    // Index 2 is the last cell of the first row. The click below relies on this place to hit the
    // item.
    EXPECT_EQ(middle->getPosition(), Vector2(200, 0));

    // A selected item removed leaves no selection behind, then or after its deletion.
    clickAt(cell(2, 0));
    ASSERT_TRUE(middle->isSelected());
    list->removeItem(middle);
    // Membership and selection change with the call itself. The item after it moves up into the
    // free cell only in the next frame.
    EXPECT_FALSE(list->hasItem(middle));
    EXPECT_EQ(list->getSelectedItem(), nullptr);
    frame();
    EXPECT_EQ(second->getPosition(), Vector2(200, 0));
    clickAt(cell(2, 0));
    EXPECT_EQ(list->getSelectedItem(), second);
    list->removeItem(middle);
    EXPECT_EQ(list->getItems().size(), 4u) << "an item no more in the list is left alone";

    list->clearItems();
    EXPECT_TRUE(list->getItems().empty());
    // Clearing closes the items as well as dropping them from the list. They leave the list box's
    // children in the frame that follows.
    EXPECT_TRUE(first->isClosed());
    frame();
    EXPECT_EQ(list->getChildren().size(), 1u) << "only the scroll bar";
}

TEST_F(ListBox, TheLayoutFindsTheListBoxByItsClass)
{
    // Two sections name a class: a list box and a picture. Asking for the picture as a list box
    // must fail with an error that names the section, not return a control of the wrong type.
    resources.addIni("layout.ini", listIni("control = list_box\n") + "[PICTURE]\ncontrol = picture\n");
    const UI::cControlLayout layout(root, *resources.getIni("layout.ini"));
    EXPECT_NE(layout.getListBox("LIST"), nullptr);
    EXPECT_NE(test::messageOf([&] { layout.getListBox("PICTURE"); }).find("Can't cast the control 'PICTURE'"),
              std::string::npos);
}

} // namespace
