/*
 * Turns a spreadsheet XML document, held by the resource manager, into grids of cell texts kept by
 * worksheet name. The constructor hands each worksheet to the sheet's parser, which checks the
 * declared size, allocates the rows and passes each row element on to be filled. One running cell
 * count is shared by the worksheets, so the limit applies to the workbook as a whole. Lookups
 * afterwards read only the stored grids.
 */
#include "engine/files/ExcelXml.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/files/SpreadsheetXml.h"

namespace {

const RBS::String kCell("Cell");
const RBS::String kIndex("ss:Index");
const RBS::String kRowCount("ss:ExpandedRowCount");
const RBS::String kColumnCount("ss:ExpandedColumnCount");

} // namespace

cExcelXml::cExcelXml(const RBS::String& fileName)
{
    iResourceManager* resources = iResourceManager::getInstance();
    if (!resources)
        throw Debug::Exception("No resource manager holds the workbook '" + fileName + "'.");
    const iXml& document = *resources->getXml(fileName);
    uint64_t cells = 0;
    for (const iXml* worksheet : SpreadsheetXml::getWorksheets(document)) {
        const RBS::String& name = worksheet->getAttribute(SpreadsheetXml::kName);
        // The first worksheet of a name wins. A later one is skipped before parsing, so its size
        // is neither counted nor checked.
        if (m_sheets.contains(name))
            continue;
        cSheet sheet;
        sheet.parse(*worksheet, "worksheet '" + name + "' of '" + fileName + "'", cells);
        m_sheets.emplace(name, std::move(sheet));
    }
}

const cExcelXml::cSheet& cExcelXml::getSheet(const RBS::String& name) const
{
    const auto found = m_sheets.find(name);
    if (found == m_sheets.end())
        throw Debug::Exception(getLocalizedText("error_excel_xml_no_worksheet").replace("#name#", name));
    return found->second;
}

void cExcelXml::cSheet::parse(const iXml& worksheet, const RBS::String& where, uint64_t& cells)
{
    const iXml* table = SpreadsheetXml::getTable(worksheet);
    // A worksheet without a table still becomes a sheet, one with no rows.
    if (!table)
        return;
    unsigned rowCount = 0;
    unsigned columnCount = 0;
    fromString(rowCount, table->getAttribute(kRowCount));
    fromString(columnCount, table->getAttribute(kColumnCount));
    if (rowCount > kMaxRows || columnCount > kMaxColumns)
        throw Debug::Exception(RBS::format("The table of %1% declares %2% rows and %3% columns; at most %4% and %5% fit.",
                                           where, rowCount, columnCount, kMaxRows, kMaxColumns));
    // Each row counts as a cell of its own: rows without columns take memory too.
    cells += uint64_t(rowCount) * (columnCount + 1);
    // Checked before the resize below, so an oversized table claims no memory. For a first sheet,
    // 65536 rows of 15 columns give 65536 * 16 = 1048576, exactly the limit, and pass; 16 columns
    // do not.
    if (cells > kMaxCells)
        throw Debug::Exception(RBS::format("The tables up to %1% declare more than %2% rows and cells.", where, kMaxCells));
    m_rows.resize(rowCount);

    unsigned r = 1;
    for (const iXml* row : SpreadsheetXml::getRows(*table)) {
        if (r > rowCount)
            break;
        unsigned target = r;
        fromString(target, row->getAttribute(kIndex));
        // Rows may skip forward but not back, which keeps r - 1 a valid position in m_rows below.
        if (target < r || target > rowCount)
            throw Debug::Exception(RBS::format("Row index %1% of %2% lies outside rows %3% to %4%.", target, where, r,
                                               rowCount));
        // Skipped rows get blank cells: with r at 1 and an index of 3, rows 1 and 2 are filled
        // here and the element goes to row 3.
        for (; r < target; ++r)
            m_rows[r - 1].m_cells.resize(columnCount);
        parseRow(*row, columnCount, where, m_rows[r - 1]);
        ++r;
    }
}

void cExcelXml::cSheet::parseRow(const iXml& element, uint32_t columnCount, const RBS::String& where, cRow& row)
{
    row.m_cells.assign(columnCount, RBS::String());
    std::vector<iXml*> cells;
    element.getChildren(kCell, cells);
    unsigned c = 1;
    for (const iXml* cell : cells) {
        // An index moves the position for the following cells too: after a cell at 5, the next one
        // without an index stands at 6.
        fromString(c, cell->getAttribute(kIndex));
        if (const iXml* data = SpreadsheetXml::getCellData(*cell)) {
            // Only cells with data are checked, so an empty cell may stand past the last column.
            // Column 0 must be refused because c - 1 would wrap around.
            if (c < 1 || c > columnCount)
                throw Debug::Exception(RBS::format("A cell of %1% has data in column %2%, outside columns 1 to %3%.",
                                                   where, c, columnCount));
            row.m_cells[c - 1] = data->getText();
        }
        ++c;
    }
}

uint32_t cExcelXml::cSheet::mapColumns(std::map<RBS::String, uint32_t>& out) const
{
    if (m_rows.empty())
        return 0;
    const std::vector<RBS::String>& header = m_rows.front().m_cells;
    // emplace keeps an entry that is already there, so texts the caller put into the map
    // beforehand also win over the header.
    for (uint32_t column = 1; column <= header.size(); ++column)
        out.emplace(header[column - 1], column);
    return uint32_t(header.size());
}

void cExcelXml::cSheet::mapRows(std::map<RBS::String, uint32_t>& out) const
{
    for (uint32_t index = 0; index < m_rows.size(); ++index)
        if (!m_rows[index].m_cells.empty())
            out.emplace(m_rows[index].m_cells.front(), index + 1);
}
