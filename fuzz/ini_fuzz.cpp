// Parses arbitrary bytes as an ini document; a document that parses must come back unchanged
// through save and a second parse.
#include "engine/base/Exception.h"
#include "engine/files/Ini.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <cstdlib>
#include <list>

namespace {

// The lists are compared in order, so a section or key that moved counts as a change just like one
// that was lost. Values are looked up once the key lists are known to be equal, which lets one
// list serve both documents.
bool sameDocument(const cIni& a, const cIni& b)
{
    std::list<RBS::String> sections;
    std::list<RBS::String> otherSections;
    a.getSections(sections);
    b.getSections(otherSections);
    if (sections != otherSections)
        return false;
    for (const RBS::String& section : sections) {
        std::list<RBS::String> keys;
        std::list<RBS::String> otherKeys;
        a.getKeys(section, keys);
        b.getKeys(section, otherKeys);
        if (keys != otherKeys)
            return false;
        for (const RBS::String& key : keys)
            if (!(a.getValue(section, key) == b.getValue(section, key)))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    cIni ini("fuzz.ini", false);
    try {
        ini.parse(reinterpret_cast<const char*>(data), uint32_t(size));
    } catch (const Debug::Exception&) {
        // Refused input is a normal end of the run, unlike a refusal of the second parse below,
        // which aborts: text that serialize wrote must be readable again.
        return 0;
    }
    const std::string saved = ini.serialize();
    cIni again("fuzz.ini", false);
    try {
        again.parse(saved.data(), uint32_t(saved.size()));
    } catch (const Debug::Exception&) {
        std::abort();
    }
    // Equal text is not required, just equal sections, keys and values.
    if (!sameDocument(ini, again))
        std::abort();
    return 0;
}
