/*
 * Keeps one flat table of texts by key, filled from worksheets in the current text language. Each
 * file goes through loadFile, which hands its worksheets to loadWorksheet; that finds the columns
 * from the header row and passes every keyed row to store. The list of registered files outlives
 * the texts, so a reload can rebuild the table after the language changes. Order matters: an
 * overlay replaces what earlier files stored, so it must come after them. The language listing
 * reads a file separately and leaves the table alone.
 */
#include "engine/files/StringManager.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Language.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iSettings.h"
#include "engine/files/SpreadsheetXml.h"
#include "engine/files/Xml.h"

#include <algorithm>
#include <optional>

namespace {

const RBS::String kKeyHeader("id");
const RBS::String kEnglish("en");
const RBS::String kEscapedLineFeed("\\n");
const RBS::String kLineFeed("\n");

constexpr int kNoColumn = -1;

// The texts of the header row's cells, in column order.
std::vector<RBS::String> headerTexts(const iXml& header)
{
    std::vector<RBS::String> texts;
    for (const auto& entry : header.getChildMap())
        texts.push_back(SpreadsheetXml::getCellText(*entry.second));
    return texts;
}

// The language columns of a worksheet, in column order; none when the sheet holds no keys (its header
// row is missing or has no "id" in its first column).
std::optional<std::vector<RBS::String>> languagesOf(const iXml& worksheet)
{
    const iXml* table = SpreadsheetXml::getTable(worksheet);
    const std::vector<iXml*> rows = table ? SpreadsheetXml::getRows(*table) : std::vector<iXml*>();
    if (rows.empty())
        return std::nullopt;
    const std::vector<RBS::String> header = headerTexts(*rows.front());
    if (header.empty() || !(header.front() == kKeyHeader))
        return std::nullopt;
    std::vector<RBS::String> languages;
    for (size_t column = 1; column < header.size(); ++column)
        if (!header[column].isEmpty())
            languages.push_back(header[column]);
    return languages;
}

} // namespace

cStringManager::cStringManager()
{
    m_files.push_back({kMainFile, false});
    reload();
    if (const iSettings* settings = iSettings::getInstance())
        fromString(m_strict, settings->get("Game", "str_mode"));
}

bool cStringManager::hasString(const RBS::String& key) { return key.isEmpty() || m_texts.contains(key); }

RBS::String cStringManager::getString(const RBS::String& key)
{
    if (key.isEmpty())
        return key;
    const auto found = m_texts.find(key);
    if (found != m_texts.end())
        return found->second;
    if (m_strict)
        throw Debug::Exception("String table key '" + key + "' is not found.");
    return key;
}

void cStringManager::reload()
{
    m_texts.clear();
    for (const sTableFile& file : m_files)
        loadFile(file.name, file.overlay);
}

void cStringManager::addFile(const RBS::String& fileName, bool overlay)
{
    const bool known = std::any_of(m_files.begin(), m_files.end(),
                                   [&](const sTableFile& file) { return file.name == fileName; });
    if (known)
        return;
    m_files.push_back({fileName, overlay});
    loadFile(fileName, overlay);
}

void cStringManager::loadFile(const RBS::String& fileName, bool overlay)
{
    const RBS::String language = Language::getTextLanguage();
    const cXml document(fileName);
    for (const iXml* worksheet : SpreadsheetXml::getWorksheets(document))
        if (!loadWorksheet(*worksheet, fileName, language, overlay))
            return;
}

bool cStringManager::loadWorksheet(const iXml& worksheet, const RBS::String& fileName, const RBS::String& language,
                                   bool overlay)
{
    const iXml* table = SpreadsheetXml::getTable(worksheet);
    if (!table)
        return true;
    const std::vector<iXml*> rows = SpreadsheetXml::getRows(*table);
    if (rows.empty() || rows.front()->getChildCount() == 0)
        return true;

    int keyColumn = kNoColumn;
    int defaultColumn = kNoColumn;
    int languageColumn = kNoColumn;
    const std::vector<RBS::String> header = headerTexts(*rows.front());
    for (int column = 0; column < int(header.size()); ++column)
    {
        // English is recorded as the default even when it is the current language; languageColumn
        // then stays unset and the fallback below selects the same column. For the header "id",
        // "en", "de" and the language "de", the three columns are 0, 1 and 2.
        if (column == 0 && header[0] == kKeyHeader)
            keyColumn = 0;
        else if (header[column] == kEnglish)
            defaultColumn = column;
        else if (column != 0 && header[column] == language)
            languageColumn = column;
    }

    if (languageColumn == kNoColumn) {
        if (defaultColumn == kNoColumn)
            throw Debug::Exception("Default local language is not found in '" + fileName + "' in worksheet '" +
                                   worksheet.getAttributeValue(SpreadsheetXml::kName) + "'.\n");
        // Falling back to English here would overwrite texts already loaded in the current
        // language, so an overlay without that language ends the whole file. English itself
        // passes, as its column was recorded as the default.
        if (overlay && !(language == kEnglish)) {
            writeLogLine("logic", eLogLevel::Warning,
                         "Current local " + language + " is not found in overaid sting file " + fileName);
            return false;
        }
        languageColumn = defaultColumn;
    }
    // Tested after the language, so a sheet without "id" is skipped only if it has a usable
    // language column; otherwise it has already thrown or ended the file.
    if (keyColumn == kNoColumn)
        return true;

    // Nothing right of this column is read: with keys in 0 and texts in 2, a row stops after its
    // third cell. A shorter row leaves the text empty, yet its key is still stored.
    const int lastColumn = std::max(keyColumn, languageColumn);
    for (size_t i = 1; i < rows.size(); ++i) {
        RBS::String key;
        RBS::String text;
        int column = 0;
        for (const auto& entry : rows[i]->getChildMap()) {
            if (column == keyColumn)
                key = SpreadsheetXml::getCellText(*entry.second);
            if (column == languageColumn)
                text = SpreadsheetXml::getCellText(*entry.second);
            if (++column > lastColumn)
                break;
        }
        if (!key.isEmpty())
            store(key, text.replace(kEscapedLineFeed, kLineFeed), fileName, overlay);
    }
    return true;
}

void cStringManager::store(const RBS::String& key, const RBS::String& text, const RBS::String& fileName, bool overlay)
{
    // try_emplace leaves an existing text untouched, so one lookup both adds a new key and detects
    // a repeated one, whether it came from this file or an earlier one.
    const auto [found, added] = m_texts.try_emplace(key, text);
    if (added)
        return;
    if (!overlay)
        throw Debug::Exception("String table key '" + key + "' already exists.\n" + "Failed to add it from file: " +
                               fileName);
    found->second = text;
}

std::vector<RBS::String> cStringManager::readLanguages(const RBS::String& fileName)
{
    const cXml document(fileName);
    // Unset means no sheet with keys has been seen yet. An empty list is different: it is the
    // result of an intersection, which later sheets must not refill.
    std::optional<std::vector<RBS::String>> languages;
    for (const iXml* worksheet : SpreadsheetXml::getWorksheets(document))
    {
        const std::optional<std::vector<RBS::String>> own = languagesOf(*worksheet);
        if (!own)
            continue;
        // Example: "en", "de", "fr" followed by a sheet with "fr", "en" leaves "en", "fr", in the
        // first sheet's order.
        if (!languages)
            languages = own;
        else
            std::erase_if(*languages, [&own](const RBS::String& language) {
                return std::find(own->begin(), own->end(), language) == own->end();
            });
    }
    return languages.value_or(std::vector<RBS::String>());
}
