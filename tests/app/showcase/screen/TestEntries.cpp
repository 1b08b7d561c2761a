/*
 * Builds a name field with its confirmation text and a list of numbered items, with the controls
 * and the items reading the same ini. Enter in the field copies its text to the confirmation. The
 * list's items are made and filled here, and each changes its plate picture when it is selected or
 * deselected.
 */
#include "tests/app/showcase/screen/TestEntries.h"

#include "engine/base/Delegate.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kEntriesLayout = "config/test_entry.ini";
constexpr int kItemCount = 30;

const iIni& entriesIni() { return *iResourceManager::getInstance()->getIni(kEntriesLayout); }

} // namespace

void cTestEntries::init()
{
    show();
    enable();
    activate();
    const UI::cControlLayout layout(this, entriesIni());
    m_confirmed = layout.getText("NAME_CONFIRMED");
    layout.getControl<UI::cEditBox>("NAME_BOX")
        ->onEnter.add(new MethodDelegate1<cTestEntries, void, UI::cEditBox*>(this, &cTestEntries::onNameEntered));
    UI::cListBox* list = layout.getListBox("LIST");
    // Counts from 1 because the number is what the item displays: the list runs from 1 to 30.
    for (int number = 1; number <= kItemCount; ++number)
        list->addItem(UI::createControl<cNumberedItem>(this, number));
}

void cTestEntries::onNameEntered(UI::cEditBox* box) { m_confirmed->setText(box->getText()); }

void cNumberedItem::init()
{
    const iIni& ini = entriesIni();
    m_plate = UI::createControl<UI::cPicture>(this);
    m_plate->load(ini, "ITEM_PLATE");
    auto* number = UI::createControl<UI::cText>(this);
    number->load(ini, "ITEM_NUMBER");
    number->setText(toString(m_number));
}

void cNumberedItem::select()
{
    m_selected = true;
    // Both looks are keys of the plate's own section, so deselect can go back to the one under
    // "picture".
    m_plate->setPicture(entriesIni().getValue("ITEM_PLATE", "picture_selected"));
}

void cNumberedItem::deselect()
{
    m_selected = false;
    m_plate->setPicture(entriesIni().getValue("ITEM_PLATE", "picture"));
}
