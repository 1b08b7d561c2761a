#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"

#include <cstdint>
#include <map>
#include <vector>

// The named options of the process's command line: "-test", "-stage=name" and so on.
// Names are kept lower-cased (the minus sign is part of the name); values keep their case and are
// empty when the option had no "=". The first occurrence of a name wins. The program reads it
// through iPlatform::hasCommandLineOption / getCommandLineValue.
//
// Some systems hand a program one command-line text; Linux hands it argv, already
// split into words by the shell (quotes and escapes removed). The argv constructor builds the same
// map that the text parser builds from the equivalent text:
// - a word boundary counts as a blank, and blanks inside a word (it was quoted) separate a name from
//   what follows, as in the text;
// - a name is a run of units above 32 up to "=" or the end of its word;
// - after a name, blanks and word boundaries are skipped; when "=" follows, the value is the rest of
//   that word after the "=" (leading blanks dropped), or, when the "=" ends its word, the whole next
//   word, blanks included, as a quoted value would be (empty when there is no next word);
// - parsing stops at the first argument that begins with "=";
// - quote characters inside argv words are plain characters (the shell has done the quoting).
class cCommandLine : public Singleton<cCommandLine>
{
public:
    using OptionMap = std::map<RBS::String, RBS::String>;

    // From main's arguments: argv[0], the program name, is skipped; the words are UTF-8.
    cCommandLine(int argc, const char* const* argv);
    // From one command-line text (the program name not included):
    // every backslash directly before a quote is removed, then the text is parsed.
    explicit cCommandLine(const RBS::String& text);
    ~cCommandLine() override = default;

    // Names are case-blind: the query is lower-cased.
    bool hasOption(const RBS::String& name) const;
    // The value, or the empty string when the option is absent or had no value.
    RBS::String getOption(const RBS::String& name) const;
    const OptionMap& getOptions() const { return m_options; }

private:
    // The parser of a whole command-line text, on m_text.
    void parse();
    bool parseArgument(uint32_t& position, RBS::String& name, RBS::String& value, bool toEnd) const;
    void skipSpaces(uint32_t& position) const;

    // The argv parser (see above).
    void parseWords(const std::vector<RBS::String>& words);

    // Does nothing when the name is already present.
    void addOption(const RBS::String& name, const RBS::String& value);

    RBS::String m_text;
    OptionMap m_options;
};
