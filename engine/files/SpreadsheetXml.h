#pragma once

#include "engine/base/String.h"

#include <vector>

class iXml;

// The parts of the Excel 2003 XML spreadsheet form that every reader of it walks: a document of
// "Worksheet" elements, named by "ss:Name", each with a "Table" of "Row" elements whose cells hold
// their text in a "Data" child.
namespace SpreadsheetXml {

// The attribute that names a worksheet.
extern const RBS::String kName;

// The document's "Worksheet" children in document order.
std::vector<iXml*> getWorksheets(const iXml& document);
// The worksheet's "Table" child, or null.
const iXml* getTable(const iXml& worksheet);
// The table's "Row" children in document order.
std::vector<iXml*> getRows(const iXml& table);
// The cell's "Data" child, or null.
const iXml* getCellData(const iXml& cell);
// The text of the cell's "Data" child; empty when it has none.
const RBS::String& getCellText(const iXml& cell);

} // namespace SpreadsheetXml
