#pragma once

#include "engine/base/iStringManager.h"

#include <map>
#include <vector>

class iXml;

// The string table: texts by key in the current language, read from spreadsheet files in the
// Excel 2003 XML form. Every worksheet's first row names its columns: "id" in the first column
// holds the keys, "en" the English texts, the current language code its own texts; a sheet without
// the current language falls back to English. "\n" in a text becomes a line feed.
class cStringManager : public iStringManager
{
public:
    static constexpr const char* kMainFile = "xml/strings.xml";
    // The extra campaign's table, added by the application when the data folder has it.
    static constexpr const char* kExtraFile = "ce/xml/ce_strings.xml";

    // Registers and loads "xml/strings.xml", then reads Game/"str_mode" from the settings: "0"
    // makes missing keys return themselves, anything else keeps them fatal.
    cStringManager();

    // True for the empty key and every loaded key.
    bool hasString(const RBS::String& key) override;
    // The empty key gives the empty text; a missing key throws Debug::Exception when strict, else
    // comes back itself.
    RBS::String getString(const RBS::String& key) override;
    // Empties the table and loads every registered file again, in registration order.
    void reload() override;
    // Registers a file not registered yet and loads it at once; a known name does nothing. Keys of
    // an overlay file replace loaded ones; elsewhere a repeated key throws Debug::Exception.
    void addFile(const RBS::String& fileName, bool overlay) override;

    // Reads one table file into the texts. Throws when the file is missing or malformed, when a
    // worksheet has neither the current language nor "en", and on a repeated key outside overlays.
    void loadFile(const RBS::String& fileName, bool overlay);
    // The languages the table file has a column for in every worksheet that holds keys, in the
    // order of the first such worksheet's header. Throws as the XML reader does.
    static std::vector<RBS::String> readLanguages(const RBS::String& fileName);

private:
    struct sTableFile
    {
        RBS::String name;
        bool overlay;
    };

    // Reads one worksheet's rows; false when the rest of the file is to be skipped.
    bool loadWorksheet(const iXml& worksheet, const RBS::String& fileName, const RBS::String& language, bool overlay);
    void store(const RBS::String& key, const RBS::String& text, const RBS::String& fileName, bool overlay);

    std::map<RBS::String, RBS::String> m_texts;
    bool m_strict = true;
    std::vector<sTableFile> m_files;
};
