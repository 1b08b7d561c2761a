#include "engine/files/StringManager.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Language.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iSettings.h"
#include "engine/files/SpreadsheetXml.h"
#include "engine/files/Xml.h"

#include <algorithm>

namespace {

const RBS::String kKeyHeader("id");
const RBS::String kEnglish("en");
const RBS::String kEscapedLineFeed("\\n");
const RBS::String kLineFeed("\n");

constexpr int kNoColumn = -1;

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
    RBS::String language = Language::getLanguage();
    if (language.isEmpty())
        language = kEnglish;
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
    int column = 0;
    for (const auto& entry : rows.front()->getChildMap()) {
        const RBS::String& header = SpreadsheetXml::getCellText(*entry.second);
        if (column == 0 && header == kKeyHeader)
            keyColumn = 0;
        else if (header == kEnglish)
            defaultColumn = column;
        else if (column != 0 && header == language)
            languageColumn = column;
        ++column;
    }

    if (languageColumn == kNoColumn) {
        if (defaultColumn == kNoColumn)
            throw Debug::Exception("Default local language is not found in '" + fileName + "' in worksheet '" +
                                   worksheet.getAttributeValue(SpreadsheetXml::kName) + "'.\n");
        if (overlay && !(language == kEnglish)) {
            writeLogLine("logic", eLogLevel::Warning,
                         "Current local " + language + " is not found in overaid sting file " + fileName);
            return false;
        }
        languageColumn = defaultColumn;
    }
    if (keyColumn == kNoColumn)
        return true;

    const int lastColumn = std::max(keyColumn, languageColumn);
    for (size_t i = 1; i < rows.size(); ++i) {
        RBS::String key;
        RBS::String text;
        column = 0;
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
    const auto [found, added] = m_texts.try_emplace(key, text);
    if (added)
        return;
    if (!overlay)
        throw Debug::Exception("String table key '" + key + "' already exists.\n" + "Failed to add it from file: " +
                               fileName);
    found->second = text;
}
