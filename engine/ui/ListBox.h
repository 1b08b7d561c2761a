#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/iInput.h"
#include "engine/ui/Picture.h"

#include <vector>

namespace UI {

class cScrollBar;

// Item controls in a grid of cells inside a container rectangle, scrolled by a child scroll bar
// and the mouse wheel over the container, selected by clicks. The items draw themselves and show
// their own selection: the list box places, shows and hides them and calls select and deselect.
//
// A vertical bar (upward or downward) scrolls by rows, the items filling each row left to right;
// any other bar scrolls by columns, the items filling each column top to bottom. The grid is laid
// out at the update after a change (items, scroll value, showing), while the box is visible.
//
// Items join through addItem or insertItem, which move them under the box at the end of the
// update pass; removeItem and clearItems hand them to deferred deletion. The tree owns the items.
class cListBox : public cPicture
{
public:
    // The base of the application's items.
    class iItem : public cControl
    {
    public:
        explicit iItem(cControl* parent) : cControl(parent) {}
        virtual void select() = 0;
        virtual void deselect() = 0;
        virtual bool isSelected() const = 0;
    };
    using Items = std::vector<iItem*>;

    explicit cListBox(cControl* parent) : cPicture(parent) {}

    eControlType getControlType() const override { return CONTROL_TYPE_LIST_BOX; }
    bool isControlType(eControlType type) const override;
    // Makes the scroll bar.
    void init() override;
    // The picture keys, "container_pos", "item_size", "container_size", "click_processing",
    // "toggle_selection", "max_selected", "wheel_move", and the scroll bar from the section named
    // by "scroll_section". A grid without a whole cell in each direction throws naming the section.
    void load(const iIni& ini, const RBS::String& section) override;
    // The children, then the layout when it is due and the box is visible.
    void update() override;
    void onShow() override;
    void onEnable() override;
    void onDisable() override;

    virtual void addItem(iItem* item);
    // In front of `before`; at the front when it is null, at the end when it is not an item.
    virtual void insertItem(iItem* before, iItem* item);
    virtual void removeItem(iItem* item);
    virtual void clearItems();
    virtual bool hasItem(iItem* item) const;
    virtual const Items& getItems() const { return m_items; }
    // The first selected item in list order, or null.
    virtual iItem* getSelectedItem() const;
    // Appends the selected items in list order.
    virtual void getSelectedItems(Items& out) const;
    virtual void clearSelection();
    virtual void setClickProcessing(bool on) { m_clickProcessing = on; }
    virtual bool isClickProcessing() const { return m_clickProcessing; }
    // 1 makes a click move the selection.
    virtual void setMaxSelected(unsigned count) { m_maxSelected = count; }
    virtual unsigned getMaxSelected() const { return m_maxSelected; }
    // A click on a selected item deselects it.
    virtual void setToggleSelection(bool on) { m_toggleSelection = on; }
    virtual bool isToggleSelection() const { return m_toggleSelection; }

    cScrollBar* getScrollBar() const { return m_scrollBar; }
    // The shown items are those from the first visible index up to the end index (excluded).
    int getFirstVisible() const { return m_firstVisible; }
    int getEndVisible() const { return m_endVisible; }

private:
    // Whole cells per axis of the container; 0 when there is none.
    struct sGrid
    {
        int cols = 0;
        int rows = 0;
    };
    sGrid grid() const;
    void prepareItem(iItem* item);
    bool isScrollVertical() const;
    void layout();
    // Shows the bar when the items overflow the grid and returns the scroll range's maximum.
    int fitScrollBar(const sGrid& cells, int count);
    void placeVisibleItems(const sGrid& cells);
    bool isOverContainer() const;
    iItem* itemUnderMouse() const;
    unsigned countSelected() const;
    void onScrollChanged(cScrollBar* bar);
    void onClick();
    void onMouseAxis(eMouseAxis axis, int delta);

    cScrollBar* m_scrollBar = nullptr;
    Items m_items;
    Vector2 m_containerPos;
    Vector2 m_itemSize;
    Vector2 m_containerSize;
    int m_firstVisible = 0;
    int m_endVisible = 0;
    bool m_dirty = false;
    int m_lastScrollValue = -1;
    int m_wheelMove = 3;
    bool m_clickProcessing = true;
    bool m_toggleSelection = false;
    unsigned m_maxSelected = 1;
};

} // namespace UI
