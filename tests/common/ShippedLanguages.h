#pragma once

#include "tests/common/StringTableRows.h"
#include "tests/common/TestPaths.h"

#include <string>
#include <vector>

namespace test {

// The languages the shipped string table holds (its columns after "id", English first), read once;
// the tests that go through the shipped texts in every language loop over them.
inline const std::vector<const char*>& shippedLanguages()
{
    static const std::vector<std::string> languages =
        stringTableLanguages(std::string(test::kSourceRoot) + "/assets/xml/strings.xml");
    static const std::vector<const char*> names = [] {
        std::vector<const char*> pointers;
        for (const std::string& language : languages)
            pointers.push_back(language.c_str());
        return pointers;
    }();
    return names;
}

} // namespace test
