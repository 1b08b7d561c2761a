/*
 * Checks how a spreadsheet saved as XML is read into sheets, rows and cells. The helpers build the
 * file's text from nested pieces, the fixture stores it in a fake file manager and loads it
 * through the resource manager, and cExcelXml then reads the loaded document by name. Most results
 * are compared as a grid of strings. Rows are numbered from 0 and cells from 1 in the interface,
 * while ss:Index in the file starts at 1 for both.
 */
#include "engine/files/ExcelXml.h"

#include "engine/base/Exception.h"
#include "engine/files/ResourceManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeStringManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using RBS::String;

namespace {

// A workbook file around the worksheets' XML.
std::string workbook(const std::string& worksheets)
{
    return "<?xml version=\"1.0\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
           " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
           " <Styles><Style ss:ID=\"s1\"/></Styles>\n" +
           worksheets + "</Workbook>\n";
}

// A worksheet whose table declares the counts and holds the rows' XML.
std::string worksheet(const std::string& name, unsigned rows, unsigned columns, const std::string& content)
{
    // The counts are written as given and not derived from the rows, so a test can let them
    // disagree with the content.
    return "<Worksheet ss:Name=\"" + name + "\">\n <Table ss:ExpandedColumnCount=\"" + std::to_string(columns) +
           "\" ss:ExpandedRowCount=\"" + std::to_string(rows) + "\" x:FullRows=\"1\">\n" + content +
           " </Table>\n <WorksheetOptions/>\n</Worksheet>\n";
}

// The attributes are pasted straight after the tag name, so a non-empty text has to begin with a
// space.
std::string cell(const std::string& text, const std::string& attributes = "")
{
    return "<Cell" + attributes + "><Data ss:Type=\"String\">" + text + "</Data></Cell>";
}

// Every row of a sheet, each a list of its cells.
std::vector<std::vector<std::string>> gridOf(const cExcelXml::cSheet& sheet)
{
    // A row that has no cells becomes an empty list, which differs from a row whose cells are
    // empty strings. Several tests depend on that difference.
    std::vector<std::vector<std::string>> grid;
    for (uint32_t r = 0; r < sheet.getRowCount(); ++r) {
        const cExcelXml::cRow& row = sheet.getRow(r);
        grid.emplace_back();
        for (uint32_t c = 1; c <= row.getCellCount(); ++c)
            grid.back().push_back(row.getCell(c).toUtf8());
    }
    return grid;
}

using Grid = std::vector<std::vector<std::string>>;

class ExcelXmlTest : public testing::Test
{
protected:
    // Loads the text as the XML resource "xml/book.xml" and reads it as a workbook.
    std::unique_ptr<cExcelXml> read(const std::string& text)
    {
        files.setFile("xml/book.xml", text);
        // Without this, a second read in the same test could get the document loaded before
        // instead of the new text.
        resources.unload("xml/book.xml");
        resources.load("xml/book.xml");
        return std::make_unique<cExcelXml>("xml/book.xml");
    }
    Grid gridOfSheet1(const std::string& rows, unsigned rowCount, unsigned columnCount)
    {
        // The workbook is a temporary that lives until the end of this expression, so the sheet
        // stays valid while its texts are copied into the grid.
        return gridOf(read(workbook(worksheet("Sheet1", rowCount, columnCount, rows)))->getSheet("Sheet1"));
    }

    // Every text is its key with a visible name placeholder.
    test::EchoStringManager strings;
    test::FakeFileManager files;
    // Declared last, so it is destroyed first, while the file manager and the strings still exist.
    cResourceManager resources;
};

TEST_F(ExcelXmlTest, RowIndexesSkipRowsThatGetEmptyCells)
{
    // The second Row element jumps to row 3. The skipped row 2 gets as many empty cells as the
    // table has columns, here two.
    const Grid grid = gridOfSheet1("<Row>" + cell("a") + cell("b") + "</Row>\n"
                                   "<Row ss:Index=\"3\">" + cell("c") + "</Row>\n",
                                   3, 2);
    EXPECT_EQ(grid, Grid({{"a", "b"}, {"", ""}, {"c", ""}}));
}

TEST_F(ExcelXmlTest, CellIndexesSkipColumnsAndCellsWithoutDataOnlyAdvance)
{
    // In the first row b is placed in column 2 and c follows in column 3. In the second, cells
    // without data take up columns 1 and 3. An empty ss:Index counts as none, so q lands in the
    // next row's first column.
    const Grid grid = gridOfSheet1("<Row>" + cell("b", " ss:Index=\"2\"") + cell("c") + "</Row>\n"
                                   "<Row><Cell ss:StyleID=\"s1\"/>" + cell("y") + "<Cell/>" + cell("w") + "</Row>\n"
                                   "<Row ss:Index=\"\">" + cell("q", " ss:Index=\"\"") + "</Row>\n",
                                   3, 4);
    EXPECT_EQ(grid, Grid({{"", "b", "c", ""}, {"", "y", "", "w"}, {"q", "", "", ""}}));
}

TEST_F(ExcelXmlTest, TheDeclaredRowCountBoundsTheRows)
{
    // Rows past the count are ignored; rows after the last Row element have no cells.
    EXPECT_EQ(gridOfSheet1("<Row>" + cell("a") + "</Row><Row>" + cell("b") + "</Row><Row>" + cell("c") + "</Row>", 2, 1),
              Grid({{"a"}, {"b"}}));
    // Rows after the last Row element exist but have no cells, unlike rows skipped by an index.
    EXPECT_EQ(gridOfSheet1("<Row>" + cell("a") + "</Row>", 3, 1), Grid({{"a"}, {}, {}}));
    EXPECT_EQ(gridOfSheet1("<Row>" + cell("a") + "</Row>", 0, 1), Grid());
}

TEST_F(ExcelXmlTest, CellTextIsTheDataTextUntrimmed)
{
    // Spaces are kept, the entity is decoded, and an empty Data element gives an empty text.
    EXPECT_EQ(gridOfSheet1("<Row>" + cell(" two  words ") + cell("a &amp; b") + "<Cell><Data></Data></Cell></Row>", 1, 3),
              Grid({{" two  words ", "a & b", ""}}));
}

TEST_F(ExcelXmlTest, MissingStructureGivesEmptySheets)
{
    const auto book = read(workbook("<Worksheet ss:Name=\"NoTable\"/>\n"
                                    "<Worksheet ss:Name=\"NoCounts\"><Table><Row>" + cell("a") + "</Row></Table></Worksheet>\n"
                                    "<Worksheet><Table ss:ExpandedRowCount=\"1\" ss:ExpandedColumnCount=\"1\"/></Worksheet>\n"));
    EXPECT_EQ(book->getSheet("NoTable").getRowCount(), 0u);
    // The table has a row but declares no counts, so the row lies outside the grid and is ignored.
    EXPECT_EQ(book->getSheet("NoCounts").getRowCount(), 0u);
    // A worksheet without a name is the sheet of the empty name; a row no Row element reached has no cells.
    EXPECT_EQ(gridOf(book->getSheet("")), Grid({{}}));
}

TEST_F(ExcelXmlTest, TheFirstWorksheetOfANameWins)
{
    const auto book = read(workbook(worksheet("Tips", 1, 1, "<Row>" + cell("first") + "</Row>") +
                                    worksheet("Other", 1, 1, "<Row>" + cell("other") + "</Row>") +
                                    worksheet("Tips", 1, 1, "<Row>" + cell("second") + "</Row>")));
    // Three worksheets give two sheets, because the second "Tips" is dropped and not merged into
    // the first.
    EXPECT_EQ(book->getSheets().size(), 2u);
    EXPECT_EQ(gridOf(book->getSheet("Tips")), Grid({{"first"}}));
    EXPECT_EQ(gridOf(book->getSheet("Other")), Grid({{"other"}}));
}

TEST_F(ExcelXmlTest, AnUnknownSheetNameThrows)
{
    const auto book = read(workbook(worksheet("Tips", 0, 0, "")));
    try {
        // Sheet names are case-sensitive, so "tips" does not find "Tips". The message carries the
        // name that was asked for.
        book->getSheet("tips");
        FAIL() << "no exception";
    } catch (const Debug::Exception& e) {
        EXPECT_EQ(e.getMessage(), "error_excel_xml_no_worksheet [tips]");
    }
}

TEST_F(ExcelXmlTest, IndexesOutsideTheGridThrowOutOfRange)
{
    const auto book = read(workbook(worksheet("S", 2, 2, "<Row>" + cell("a") + "</Row>")));
    const cExcelXml::cSheet& sheet = book->getSheet("S");
    // Two rows are declared, so 0 and 1 are valid. Row 0 has both of its cells, the second one
    // empty, while no Row element reached row 1 and even its cell 1 is out of range.
    EXPECT_THROW(sheet.getRow(2), std::out_of_range);
    EXPECT_THROW(sheet.getRow(0).getCell(0), std::out_of_range);
    EXPECT_THROW(sheet.getRow(0).getCell(3), std::out_of_range);
    EXPECT_THROW(sheet.getRow(1).getCell(1), std::out_of_range);
    EXPECT_EQ(sheet.getRow(0).getCell(2), "");
}

TEST_F(ExcelXmlTest, MapsHeaderTextsToColumnsAndFirstCellsToRows)
{
    const auto book = read(workbook(worksheet("S", 5, 4,
                                              "<Row>" + cell("id") + cell("en") + cell("de") + cell("en") + "</Row>"
                                              "<Row>" + cell("hello") + cell("Hello") + "</Row>"
                                              "<Row>" + cell("bye") + "</Row>"
                                              "<Row>" + cell("hello") + cell("again") + "</Row>")));
    const cExcelXml::cSheet& sheet = book->getSheet("S");
    std::map<String, uint32_t> columns;
    // The result counts the header's four cells, not the three distinct texts. Of the two "en"
    // columns the first is kept.
    EXPECT_EQ(sheet.mapColumns(columns), 4u);
    EXPECT_EQ(columns, (std::map<String, uint32_t>{{"id", 1}, {"en", 2}, {"de", 3}}));
    // The fifth row has no cells and is left out; the header row takes part.
    std::map<String, uint32_t> rows;
    sheet.mapRows(rows);
    // The values are row numbers from 0, and "hello" keeps row 1 because the first occurrence wins
    // over the one in row 3.
    EXPECT_EQ(rows, (std::map<String, uint32_t>{{"id", 1}, {"hello", 2}, {"bye", 3}}));

    const auto empty = read(workbook(worksheet("S", 0, 3, "")));
    // Cleared so that the check below shows that a sheet without rows adds no columns.
    columns.clear();
    EXPECT_EQ(empty->getSheet("S").mapColumns(columns), 0u);
    EXPECT_TRUE(columns.empty());
}

TEST_F(ExcelXmlTest, DataOutsideTheDeclaredGridMakesTheWorkbookInvalid)
{
    const struct
    {
        const char* what;
        unsigned rows;
        unsigned columns;
        std::string content;
    } cases[] = {
        {"row index past the row count", 2, 1, "<Row ss:Index=\"3\">" + cell("a") + "</Row>"},
        {"row index past the row count, no cells", 2, 1, "<Row ss:Index=\"4294967295\"/>"},
        {"row index going back", 3, 1, "<Row ss:Index=\"2\"/><Row ss:Index=\"1\"/>"},
        {"row index zero", 3, 1, "<Row ss:Index=\"0\"/>"},
        {"cell with data past the column count", 2, 2, "<Row>" + cell("a") + cell("b") + cell("c") + "</Row>"},
        {"cell index past the column count", 2, 2, "<Row>" + cell("a", " ss:Index=\"3\"") + "</Row>"},
        {"cell index zero", 2, 2, "<Row>" + cell("a", " ss:Index=\"0\"") + "</Row>"},
        {"cell index wrapping around", 2, 2, "<Row><Cell ss:Index=\"4294967295\"/>" + cell("a") + "</Row>"},
        {"too many rows", cExcelXml::kMaxRows + 1, 1, ""},
        {"too many columns", 1, cExcelXml::kMaxColumns + 1, ""},
    };
    // An index that points outside the grid is an error, whereas surplus rows without an index are
    // just ignored. In the wrapping case the cell after index 4294967295 would get number 0 in 32
    // bits, and it must not slip through as a low column.
    for (const auto& test : cases)
        EXPECT_THROW(read(workbook(worksheet("S", test.rows, test.columns, test.content))), Debug::Exception)
            << test.what;
}

TEST_F(ExcelXmlTest, TheTablesOfAWorkbookShareOneSizeBudget)
{
    // Rows count as cells: (columns + 1) per row.
    const unsigned columns = unsigned(cExcelXml::kMaxCells / cExcelXml::kMaxRows / 2);
    // One column fewer than computed, because a row itself costs one. The table then costs
    // kMaxRows * columns, which is half of kMaxCells, provided that the divisions leave no
    // remainder.
    const std::string half = worksheet("A", cExcelXml::kMaxRows, columns - 1, "");
    EXPECT_EQ(read(workbook(half))->getSheet("A").getRowCount(), cExcelXml::kMaxRows);
    const std::string otherHalf = worksheet("B", cExcelXml::kMaxRows, columns - 1, "");
    EXPECT_NO_THROW(read(workbook(half + otherHalf)));
    // One more column in the second table adds kMaxRows to the cost and exceeds the budget.
    EXPECT_THROW(read(workbook(half + worksheet("B", cExcelXml::kMaxRows, columns, ""))), Debug::Exception);
    // The two halves use up the budget exactly, so a single row without columns, at a cost of 1,
    // is already too much.
    EXPECT_THROW(read(workbook(half + otherHalf + worksheet("C", 1, 0, ""))), Debug::Exception);
}

TEST_F(ExcelXmlTest, CellsWithoutDataMayLiePastTheColumnCount)
{
    // The second cell lies past the one declared column and the third jumps to column 9. Neither
    // has data, so they are dropped, while a cell with data in the same place makes the workbook
    // invalid.
    EXPECT_EQ(gridOfSheet1("<Row>" + cell("a") + "<Cell/><Cell ss:Index=\"9\"/></Row>", 1, 1), Grid({{"a"}}));
}

TEST_F(ExcelXmlTest, TheDocumentMustBeLoadedAndStaysLoaded)
{
    files.setFile("xml/tips.xml", workbook(worksheet("Tips", 1, 1, "<Row>" + cell("tip") + "</Row>")));
    // The file exists but has not been loaded as a resource, and the workbook does not load it by
    // itself.
    EXPECT_THROW(cExcelXml("xml/tips.xml"), Debug::Exception);
    resources.load("xml/tips.xml");
    {
        // The resource is found although the letter case differs from the name it was loaded
        // under.
        const cExcelXml book("XML/Tips.xml");
        EXPECT_EQ(book.getSheet("Tips").getRow(0).getCell(1), "tip");
    }
    // The workbook is gone by now, and the document can still be fetched: reading it neither takes
    // it over nor unloads it.
    EXPECT_NO_THROW(resources.getXml("xml/tips.xml"));
}

} // namespace
