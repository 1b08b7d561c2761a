/*
 * Walks a spreadsheet document one level at a time, from worksheet to table to row to cell text,
 * by asking the XML elements for children with fixed tag names.
 */
#include "engine/files/SpreadsheetXml.h"

#include "engine/base/iXml.h"

namespace SpreadsheetXml {

namespace {

const RBS::String kWorksheet("Worksheet");
const RBS::String kTable("Table");
const RBS::String kRow("Row");
const RBS::String kData("Data");
// Has static lifetime because getCellText returns a reference to it for a cell without data.
const RBS::String kEmpty;

std::vector<iXml*> childrenOf(const iXml& element, const RBS::String& tag)
{
    std::vector<iXml*> children;
    element.getChildren(tag, children);
    return children;
}

} // namespace

const RBS::String kName("ss:Name");

std::vector<iXml*> getWorksheets(const iXml& document) { return childrenOf(document, kWorksheet); }

const iXml* getTable(const iXml& worksheet) { return worksheet.getChild(kTable); }

std::vector<iXml*> getRows(const iXml& table) { return childrenOf(table, kRow); }

const iXml* getCellData(const iXml& cell) { return cell.getChild(kData); }

const RBS::String& getCellText(const iXml& cell)
{
    const iXml* data = getCellData(cell);
    return data ? data->getText() : kEmpty;
}

} // namespace SpreadsheetXml
