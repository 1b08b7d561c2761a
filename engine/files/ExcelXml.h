#pragma once

#include "engine/base/String.h"

#include <cstdint>
#include <map>
#include <vector>

class iXml;

// A workbook in the Excel 2003 XML spreadsheet form, read from an XML document that the caller has
// loaded through the resource manager (the workbook neither loads nor releases it). The document's
// "Worksheet" children, named by "ss:Name", become sheets; a worksheet's "Table" declares its size
// with "ss:ExpandedRowCount" and "ss:ExpandedColumnCount" and holds "Row" elements of "Cell"
// elements, each of which may carry "ss:Index", the 1-based number it stands at. A cell's text is
// the text of its "Data" child; everything else is ignored.
//
// The declared size is the grid: a row index that goes back or lies past the row count, or a cell
// with data past the column count, makes the workbook invalid (Debug::Exception), as do counts
// beyond the format's own limits (kMaxRows rows, kMaxColumns columns) and tables that declare more
// than kMaxCells rows and cells in all, which bounds the memory a small file can claim. Rows beyond the row
// count are ignored.
class cExcelXml
{
public:
    static constexpr uint32_t kMaxRows = 65536;
    static constexpr uint32_t kMaxColumns = 256;
    static constexpr uint64_t kMaxCells = uint64_t(1) << 20;

    class cSheet;

    // The texts of one row by 1-based column.
    class cRow
    {
    public:
        uint32_t getCellCount() const { return uint32_t(m_cells.size()); }
        // A column outside 1 to getCellCount() throws std::out_of_range.
        RBS::String getCell(uint32_t column) const { return m_cells.at(size_t(column) - 1); }

    private:
        friend class cSheet;
        std::vector<RBS::String> m_cells;
    };

    // The rows of one worksheet, as many as the table declares. Rows that the table fills have as
    // many cells as it declares columns; rows after the last "Row" element have none.
    class cSheet
    {
    public:
        uint32_t getRowCount() const { return uint32_t(m_rows.size()); }
        // A 0-based index past the rows throws std::out_of_range.
        const cRow& getRow(uint32_t index) const { return m_rows.at(index); }
        // Enters each text of the first row with its 1-based column (the leftmost of equal texts
        // wins); returns the first row's cell count (0 for a sheet without rows).
        uint32_t mapColumns(std::map<RBS::String, uint32_t>& out) const;
        // Enters the first cell's text of every row that has cells with its 1-based row number (the
        // first of equal texts wins); the header row takes part too.
        void mapRows(std::map<RBS::String, uint32_t>& out) const;

    private:
        friend class cExcelXml;
        // Fills the sheet from a "Worksheet" element, adding its declared rows and cells to `cells`;
        // `where` names the sheet in errors.
        void parse(const iXml& worksheet, const RBS::String& where, uint64_t& cells);
        // Gives the row columnCount empty cells, then the texts of the element's "Cell" children.
        static void parseRow(const iXml& element, uint32_t columnCount, const RBS::String& where, cRow& row);

        std::vector<cRow> m_rows;
    };

    // The workbook of a loaded XML document (iResourceManager::getXml's exceptions pass). Throws
    // Debug::Exception when a table breaks its declared size.
    explicit cExcelXml(const RBS::String& fileName);

    // Throws Debug::Exception with the text of "error_excel_xml_no_worksheet", "#name#" replaced.
    const cSheet& getSheet(const RBS::String& name) const;
    const std::map<RBS::String, cSheet>& getSheets() const { return m_sheets; }

private:
    std::map<RBS::String, cSheet> m_sheets;
};
