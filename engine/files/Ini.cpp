#include "engine/files/Ini.h"

#include "engine/files/ReadWholeFile.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iStringManager.h"
#include "engine/files/ByteBuffer.h"

#include <memory>
#include <utility>

namespace {

bool isBlank(uint32_t c) { return c == ' ' || c == '\t'; }
bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// Drops blanks and tabs, then one double quote, at the start; then the same at the end.
void trim(const char*& begin, const char*& end)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    if (begin < end && *begin == '"')
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    if (end > begin && end[-1] == '"')
        --end;
}

// The end of the line before its first "//" outside double quotes.
const char* cutComment(const char* begin, const char* end)
{
    bool quoted = false;
    for (const char* p = begin; p < end; ++p) {
        if (*p == '"')
            quoted = !quoted;
        else if (*p == '/' && p > begin && p[-1] == '/' && !quoted)
            return p - 1;
    }
    return end;
}

RBS::String makeString(const char* begin, const char* end) { return RBS::String(begin, uint32_t(end - begin)); }

// The string table's text of a structure error filled with its arguments. Before the string table
// exists (the first reads of the settings) an English text takes its place.
template <class... Args>
Debug::Exception structureError(const char* key, const char* fallback, const Args&... args)
{
    iStringManager* strings = iStringManager::getInstance();
    const RBS::String pattern = strings && strings->hasString(key) ? strings->getString(key) : RBS::String(fallback);
    return Debug::Exception(RBS::format(pattern, args...));
}

// What a name or value needs to be written so that the reader gets it back unchanged.
struct sFieldNeeds
{
    bool open = false;             // it starts with a blank, a tab or a quote
    bool close = false;            // it ends with one
    bool hasComment = false;       // it holds "//"
    bool quotesBeforeComment = false; // odd number of quotes before the first "//"
    bool quotesOdd = false;        // odd number of quotes in all
};

sFieldNeeds getNeeds(const RBS::String& text)
{
    sFieldNeeds needs;
    const uint32_t length = text.length();
    if (length == 0)
        return needs;
    needs.open = isBlank(text[0]) || text[0] == '"';
    needs.close = isBlank(text[length - 1]) || text[length - 1] == '"';
    for (uint32_t i = 0; i < length; ++i) {
        if (text[i] == '"') {
            needs.quotesOdd = !needs.quotesOdd;
        } else if (!needs.hasComment && i > 0 && text[i] == '/' && text[i - 1] == '/') {
            needs.hasComment = true;
            needs.quotesBeforeComment = needs.quotesOdd;
        }
    }
    return needs;
}

// The quotes written around one name or value.
struct sQuotes
{
    bool open = false;
    bool close = false;
};

// Quotes for a field read while the line is inside quotes (`quoted`) or not. The reader drops one
// quote at each end whatever surrounds it, so quotes may always be added: an opening one where the
// text starts with a blank or a quote, or to bring the text's "//" inside quotes, where the reader
// leaves it alone; a closing one where the text ends with a blank or a quote, and to pair an
// opening one.
sQuotes chooseQuotes(const sFieldNeeds& needs, bool quoted)
{
    sQuotes quotes;
    quotes.open = needs.open || (needs.hasComment && quoted == needs.quotesBeforeComment);
    quotes.close = needs.close || quotes.open;
    return quotes;
}

// Whether the line is inside quotes after the written field.
bool quotedAfter(bool quoted, const sFieldNeeds& needs, const sQuotes& quotes)
{
    return quoted != (quotes.open != (needs.quotesOdd != quotes.close));
}

void appendField(std::string& out, const RBS::String& text, const sQuotes& quotes)
{
    if (quotes.open)
        out += '"';
    out += text.toStdString();
    if (quotes.close)
        out += '"';
}

// Quotes for "key = value". A value that must start with a quote and holds "//" needs the line in
// a given quote state before it; a quote of the key that the key itself does not need (its closing
// one, else its opening one) switches that state.
void chooseKeyLineQuotes(const sFieldNeeds& key, const sFieldNeeds& value, sQuotes& keyQuotes, sQuotes& valueQuotes)
{
    keyQuotes = chooseQuotes(key, false);
    bool quoted = quotedAfter(false, key, keyQuotes);
    if (value.open && value.hasComment && quoted != value.quotesBeforeComment) {
        if (!key.close)
            keyQuotes.close = !keyQuotes.close;
        else if (!key.open && !key.hasComment)
            keyQuotes.open = !keyQuotes.open;
        quoted = quotedAfter(false, key, keyQuotes);
    }
    valueQuotes = chooseQuotes(value, quoted);
}

const RBS::String kEmpty;

} // namespace

cIni::cIni(const RBS::String& name, bool load) : m_name(name)
{
    if (load)
        this->load();
}

void cIni::load()
{
    cByteBuffer buffer;
    const uint32_t size = readWholeFile(m_name, buffer);
    parse(reinterpret_cast<const char*>(buffer.getData()), size);
}

void cIni::reload()
{
    m_sections.clear();
    load();
}

void cIni::parse(const char* bytes, uint32_t size)
{
    m_sections.clear();
    Sections sections;
    Sections::value_type* current = nullptr;
    const char* const end = bytes + size;
    const char* p = bytes;
    while (p < end) {
        while (p < end && isLineBreak(*p))
            ++p;
        const char* lineBegin = p;
        while (p < end && !isLineBreak(*p))
            ++p;
        if (p > lineBegin)
            parseLine(lineBegin, p, sections, current);
    }
    m_sections = std::move(sections);
}

void cIni::parseLine(const char* begin, const char* end, Sections& sections, Sections::value_type*& current) const
{
    end = cutComment(begin, end);
    const char* trimmedBegin = begin;
    const char* trimmedEnd = end;
    trim(trimmedBegin, trimmedEnd);
    if (trimmedBegin == trimmedEnd)
        return;

    if (trimmedEnd - trimmedBegin >= 2 && *trimmedBegin == '[' && trimmedEnd[-1] == ']') {
        const char* nameBegin = trimmedBegin + 1;
        const char* nameEnd = trimmedEnd - 1;
        trim(nameBegin, nameEnd);
        if (nameBegin == nameEnd)
            throw Debug::Exception("Bad format of section name.");
        RBS::String name = makeString(nameBegin, nameEnd);
        const auto [section, added] = sections.try_emplace(std::move(name));
        if (!added)
            throw structureError("error_ini_section_redefinition", "Section '%2%' is defined twice in '%1%'.",
                                 m_name, name);
        current = &*section;
        return;
    }

    // Key and value are cut from the line before it is trimmed, so that the closing quote of a
    // value at the end of the line still protects the value's trailing blanks.
    const char* keyBegin = trimmedBegin;
    const char* keyEnd = trimmedEnd;
    const char* valueBegin = end;
    const char* valueEnd = end;
    for (const char* p = begin; p < end; ++p) {
        if (*p == '=') {
            keyBegin = begin;
            keyEnd = p;
            valueBegin = p + 1;
            trim(keyBegin, keyEnd);
            trim(valueBegin, valueEnd);
            if (keyBegin == keyEnd)
                throw Debug::Exception("Bad format of value name.");
            break;
        }
    }

    RBS::String key = makeString(keyBegin, keyEnd);
    if (!current)
        throw structureError("error_ini_section_undefined", "Key '%2%' stands before any section in '%1%'.",
                             m_name, key);
    // try_emplace leaves the key alone when it is already there.
    if (!current->second.try_emplace(std::move(key), makeString(valueBegin, valueEnd)).second)
        throw structureError("error_ini_attribute_redefinition",
                             "Key '%2%' is defined twice in section '%3%' of '%1%'.", m_name, key, current->first);
}

void cIni::setValue(const RBS::String& section, const RBS::String& key, const RBS::String& value)
{
    m_sections[section][key] = value;
}

std::string cIni::serialize() const
{
    // The exact size without quotes: "[" name "]" CR LF per section, key " = " value CR LF per
    // key, CR LF CR LF after each section; quotes are rare and may grow it.
    size_t size = 0;
    for (const auto& [section, keys] : m_sections) {
        size += section.length() + 8;
        for (const auto& [key, value] : keys)
            size += key.length() + value.length() + 5;
    }
    std::string out;
    out.reserve(size);
    for (const auto& [section, keys] : m_sections) {
        out += '[';
        appendField(out, section, chooseQuotes(getNeeds(section), false));
        out += "]\r\n";
        for (const auto& [key, value] : keys) {
            sQuotes keyQuotes;
            sQuotes valueQuotes;
            chooseKeyLineQuotes(getNeeds(key), getNeeds(value), keyQuotes, valueQuotes);
            appendField(out, key, keyQuotes);
            out += " = ";
            appendField(out, value, valueQuotes);
            out += "\r\n";
        }
        out += "\r\n\r\n";
    }
    return out;
}

void cIni::save(const RBS::String& fileName) const
{
    iFileManager* files = iFileManager::getInstance();
    if (!files)
        throw Debug::Exception("No file manager to write \"" + fileName + "\".");
    const std::string text = serialize();
    const std::unique_ptr<iFile> file(files->open(fileName, FILE_MODE_WRITE));
    file->write(text.data(), uint32_t(text.size()));
}

const RBS::String& cIni::getValue(const RBS::String& section, const RBS::String& key) const
{
    const auto found = m_sections.find(section);
    if (found == m_sections.end())
        return kEmpty;
    const auto value = found->second.find(key);
    return value == found->second.end() ? kEmpty : value->second;
}

bool cIni::hasSection(const RBS::String& section) const { return m_sections.contains(section); }

bool cIni::hasValue(const RBS::String& section, const RBS::String& key) const
{
    const auto found = m_sections.find(section);
    return found != m_sections.end() && found->second.contains(key);
}

void cIni::getSections(std::list<RBS::String>& out) const
{
    for (const auto& entry : m_sections)
        out.push_back(entry.first);
}

void cIni::getKeys(const RBS::String& section, std::list<RBS::String>& out) const
{
    const auto found = m_sections.find(section);
    if (found == m_sections.end())
        return;
    for (const auto& entry : found->second)
        out.push_back(entry.first);
}
