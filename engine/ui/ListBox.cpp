/*
 * Keeps a list of item controls and shows the slice of it that fits the grid at the current scroll
 * value. Changes to the items, the scroll value or the visibility only set m_dirty; the next
 * update with the box visible switches the items off and places the current slice. The wheel sets
 * the scroll bar's value, whose change report comes back through onScrollChanged, while a click
 * changes the selection of the visible item under the mouse. init must run before load, which sets
 * up the bar that init made.
 */
#include "engine/ui/ListBox.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/ScrollBar.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace UI {

namespace {

using ListListener = MethodDelegate0<cListBox, void>;
using AxisListener = MethodDelegate2<cListBox, void, eMouseAxis, int>;
using ScrollListener = MethodDelegate1<cListBox, void, cScrollBar*>;

// Caps the cells per axis so that their product stays an int.
constexpr double kMaxCellsPerAxis = 32768.0;

// Whole cells of the item's size in the container's length (both truncated); 0 when an item is
// shorter than 1 unit, and for values that are not numbers.
int wholeCells(float container, float item)
{
    const double itemLength = std::trunc(double(item));
    // The negated tests also catch NaN, for which both comparisons are false.
    if (!(itemLength >= 1.0) || !(container >= 0.0f))
        return 0;
    // A container of 100.9 and an item of 32.5 count as 100 and 32 and give 3 cells. The cap comes
    // before the cast, because a double beyond int's range has no defined conversion; two capped
    // axes give 2^30 cells.
    return int(std::min(std::trunc(std::trunc(double(container)) / itemLength), kMaxCellsPerAxis));
}

// Ten items at 4 per line give 13 / 4 = 3 lines; per must be at least 1.
int ceilDiv(int count, int per) { return (count + per - 1) / per; }

void switchPart(cControl& control, bool on)
{
    control.setVisible(on);
    control.setEnabled(on);
    control.setActive(on);
}

} // namespace

bool cListBox::isControlType(eControlType type) const
{
    return type == CONTROL_TYPE_LIST_BOX || cPicture::isControlType(type);
}

void cListBox::init() { m_scrollBar = createControl<cScrollBar>(this); }

void cListBox::load(const iIni& ini, const RBS::String& section)
{
    cPicture::load(ini, section);
    readKey(ini, section, "container_pos", m_containerPos);
    readKey(ini, section, "item_size", m_itemSize);
    readKey(ini, section, "container_size", m_containerSize);
    readKey(ini, section, "click_processing", m_clickProcessing);
    readKey(ini, section, "toggle_selection", m_toggleSelection);
    readKey(ini, section, "max_selected", m_maxSelected);
    readKey(ini, section, "wheel_move", m_wheelMove);
    // Later layouts divide by these counts, so a section without a whole cell is refused here,
    // before the bar is loaded.
    const sGrid cells = grid();
    if (cells.cols < 1 || cells.rows < 1)
        throw Debug::Exception(RBS::format("Error in file '%1%'.\r\nThe list box of section '%2%' has no whole item "
                                           "cell: \"item_size\" needs at least 1 in each direction and "
                                           "\"container_size\" room for one item.",
                                           ini.getName(), section));
    m_scrollBar->load(ini, ini.getValue(section, "scroll_section"));
    m_scrollBar->onChange.add(new ScrollListener(this, &cListBox::onScrollChanged));
    m_scrollBar->setMax(0);
    m_scrollBar->setMin(0);
    m_scrollBar->setValue(0);
}

cListBox::sGrid cListBox::grid() const
{
    return {wholeCells(m_containerSize.x, m_itemSize.x), wholeCells(m_containerSize.y, m_itemSize.y)};
}

void cListBox::update()
{
    cPicture::update();
    // m_dirty stays set while the box is hidden, so several changes cost one layout once it is
    // visible.
    if (m_dirty && isVisibleInTree())
        layout();
}

void cListBox::onShow()
{
    cPicture::onShow();
    m_dirty = true;
}

void cListBox::onEnable()
{
    addKeyListener(eControl::MouseLeftDown, new ListListener(this, &cListBox::onClick));
    addMouseAxisListener(new AxisListener(this, &cListBox::onMouseAxis));
}

void cListBox::onDisable()
{
    // New delegate objects, not the pointers passed in onEnable, name what to remove, so both
    // methods must use the same object and method pairs.
    removeKeyListener(eControl::MouseLeftDown, new ListListener(this, &cListBox::onClick));
    removeMouseAxisListener(new AxisListener(this, &cListBox::onMouseAxis));
}

void cListBox::prepareItem(iItem* item)
{
    item->queueReparent(this);
    item->setInheritTransform(true);
    item->setRelativeDepth(true);
    m_dirty = true;
}

void cListBox::addItem(iItem* item)
{
    prepareItem(item);
    m_items.push_back(item);
}

void cListBox::insertItem(iItem* before, iItem* item)
{
    prepareItem(item);
    const auto place = before ? std::find(m_items.begin(), m_items.end(), before) : m_items.begin();
    m_items.insert(place, item);
}

void cListBox::removeItem(iItem* item)
{
    const auto place = std::find(m_items.begin(), m_items.end(), item);
    if (place == m_items.end())
        return;
    deleteControl(item);
    // The pointer leaves the list at once, so a later layout cannot touch a control that awaits
    // deletion.
    m_items.erase(place);
    m_dirty = true;
}

void cListBox::clearItems()
{
    for (iItem* item : m_items)
        deleteControl(item);
    m_items.clear();
    m_dirty = true;
}

bool cListBox::hasItem(iItem* item) const { return std::find(m_items.begin(), m_items.end(), item) != m_items.end(); }

cListBox::iItem* cListBox::getSelectedItem() const
{
    const auto selected =
        std::find_if(m_items.begin(), m_items.end(), [](const iItem* item) { return item->isSelected(); });
    return selected == m_items.end() ? nullptr : *selected;
}

void cListBox::getSelectedItems(Items& out) const
{
    std::copy_if(m_items.begin(), m_items.end(), std::back_inserter(out),
                 [](const iItem* item) { return item->isSelected(); });
}

void cListBox::clearSelection()
{
    for (iItem* item : m_items)
        if (item->isSelected())
            item->deselect();
}

unsigned cListBox::countSelected() const
{
    return unsigned(
        std::count_if(m_items.begin(), m_items.end(), [](const iItem* item) { return item->isSelected(); }));
}

bool cListBox::isScrollVertical() const
{
    const cScrollBar::eOrientation orientation = m_scrollBar->getOrientation();
    return orientation == cScrollBar::ORIENTATION_UPWARD || orientation == cScrollBar::ORIENTATION_DOWNWARD;
}

void cListBox::layout()
{
    // Items that leave the slice are not tracked, so every item is switched off before the slice
    // is switched on.
    for (iItem* item : m_items)
        switchPart(*item, false);
    const sGrid cells = grid();
    // Only a list box that was never loaded has no cell.
    if (cells.cols > 0 && cells.rows > 0)
        placeVisibleItems(cells);
    else
    {
        switchPart(*m_scrollBar, false);
        m_firstVisible = m_endVisible = 0;
    }
    // Cleared last: a scroll change reported while the bar gets its new range sets m_dirty again,
    // but this layout has already used the resulting value.
    m_dirty = false;
}

int cListBox::fitScrollBar(const sGrid& cells, int count)
{
    if (cells.cols * cells.rows >= count)
    {
        switchPart(*m_scrollBar, false);
        m_scrollBar->setValue(0);
        return 0;
    }
    switchPart(*m_scrollBar, true);
    // The maximum is the number of lines that do not fit. Ten items in 3 columns and 2 rows fill 4
    // rows, so a vertical bar goes to 4 - 2 = 2; a horizontal one has 5 columns and goes to 5 - 3
    // = 2. It is at least 1, as there are more items than cells.
    return isScrollVertical() ? ceilDiv(count, cells.cols) - cells.rows : ceilDiv(count, cells.rows) - cells.cols;
}

void cListBox::placeVisibleItems(const sGrid& cells)
{
    const int count = int(m_items.size());
    m_scrollBar->setMax(fitScrollBar(cells, count));
    const bool vertical = isScrollVertical();
    // The scroll value counts whole lines. With a vertical bar, 3 columns, 2 rows and 10 items,
    // value 2 starts at item 6 and ends at min(12, 10) = 10, leaving two cells empty.
    m_firstVisible = m_scrollBar->getValue() * (vertical ? cells.cols : cells.rows);
    const Vector2 scale = getScale();
    const Vector2 step(m_itemSize.x * scale.x, m_itemSize.y * scale.y);
    m_endVisible = std::min(m_firstVisible + cells.cols * cells.rows, count);
    for (int i = m_firstVisible; i < m_endVisible; ++i)
    {
        const int d = i - m_firstVisible;
        // For d = 3 in 3 columns and 2 rows, a vertical bar gives column 0, row 1; a horizontal
        // one gives column 1, row 1.
        const int column = vertical ? d % cells.cols : d / cells.rows;
        const int row = vertical ? d / cells.cols : d % cells.rows;
        iItem* item = m_items[std::size_t(i)];
        item->setPosition(Vector2(m_containerPos.x + float(column) * step.x, m_containerPos.y + float(row) * step.y));
        switchPart(*item, true);
    }
}

void cListBox::onScrollChanged(cScrollBar* bar)
{
    if (bar->getValue() == m_lastScrollValue)
        return;
    m_lastScrollValue = bar->getValue();
    m_dirty = true;
}

bool cListBox::isOverContainer() const
{
    const Vector2 point = getMousePosition() - getWorldPosition();
    return Math::pointInRect(point, Rect(m_containerPos, m_containerPos + m_containerSize));
}

cListBox::iItem* cListBox::itemUnderMouse() const
{
    const Vector2 mouse = getMousePosition();
    for (iItem* item : m_items)
    {
        // Scrolled-out items keep the position of their last layout, which a shown item may now
        // occupy.
        if (!item->isVisibleInTree())
            continue;
        const Vector2 corner = item->getWorldPosition();
        if (Math::pointInRect(mouse, Rect(corner, corner + m_itemSize)))
            return item;
    }
    return nullptr;
}

void cListBox::onClick()
{
    if (!m_clickProcessing || !isActiveInTree() || !isVisibleInTree() || !isOverContainer())
        return;
    iItem* clicked = itemUnderMouse();
    if (!clicked)
        return;
    if (clicked->isSelected())
    {
        if (m_toggleSelection)
            clicked->deselect();
        return;
    }
    // With a limit of 3, a click on a fourth item is ignored until one is deselected; a limit of 0
    // lets no click select.
    if (m_maxSelected == 1)
    {
        clearSelection();
        clicked->select();
    }
    else if (countSelected() < m_maxSelected)
        clicked->select();
}

void cListBox::onMouseAxis(eMouseAxis axis, int delta)
{
    if (axis != eMouseAxis::Wheel || !isActiveInTree() || !isVisibleInTree() || !isOverContainer())
        return;
    // Only the sign of delta counts: with m_wheelMove at 3 and the bar at 5, a positive delta asks
    // for 2 and a negative one for 8. The sum is formed in long long because an int sum could
    // overflow.
    const long long move = delta > 0 ? -(long long)m_wheelMove : m_wheelMove;
    const long long value = std::clamp(m_scrollBar->getValue() + move, (long long)INT_MIN, (long long)INT_MAX);
    m_scrollBar->setValue(int(value));
}

} // namespace UI
