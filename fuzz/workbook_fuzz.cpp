// Reads arbitrary bytes as a workbook: the XML document through the resource manager, then every
// cell of every sheet and both maps. A workbook that loads must stay inside its grid limits.
#include "engine/base/Exception.h"
#include "engine/files/ExcelXml.h"
#include "engine/files/ResourceManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

void walk(const cExcelXml::cSheet& sheet)
{
    if (sheet.getRowCount() > cExcelXml::kMaxRows)
        std::abort();
    for (uint32_t r = 0; r < sheet.getRowCount(); ++r) {
        const cExcelXml::cRow& row = sheet.getRow(r);
        if (row.getCellCount() > cExcelXml::kMaxColumns)
            std::abort();
        for (uint32_t c = 1; c <= row.getCellCount(); ++c)
            row.getCell(c);
    }
    std::map<RBS::String, uint32_t> columns;
    const uint32_t columnCount = sheet.mapColumns(columns);
    if (columns.size() > columnCount)
        std::abort();
    std::map<RBS::String, uint32_t> rows;
    sheet.mapRows(rows);
    for (const auto& entry : rows)
        if (entry.second < 1 || entry.second > sheet.getRowCount())
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    test::FakeFileManager files;
    files.setFile("xml/book.xml", std::string(reinterpret_cast<const char*>(data), size));
    cResourceManager resources;
    try {
        resources.load("xml/book.xml");
    } catch (const Debug::Exception&) {
        return 0;
    }
    try {
        const cExcelXml book("xml/book.xml");
        for (const auto& entry : book.getSheets())
            walk(entry.second);
    } catch (const Debug::Exception&) {
    }
    return 0;
}
