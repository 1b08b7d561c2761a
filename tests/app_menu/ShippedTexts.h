#pragma once

#include "engine/base/Language.h"
#include "engine/files/StringManager.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/ShippedLanguages.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace test {

// A committed file of the assets folder.
inline std::string asset(const std::string& name)
{
    return readFile(std::string(test::kSourceRoot) + "/assets/" + name);
}

// A text key and where it was read.
using NamedKeys = std::vector<std::pair<RBS::String, std::string>>;

// Every key is set and is a text of the extra content's string table in every language of the table.
inline void expectShippedTexts(FakeFileManager& files, const NamedKeys& keys)
{
    files.setFile(cStringManager::kMainFile, asset("ce/xml/ce_strings.xml"));
    for (const char* language : test::shippedLanguages())
    {
        Language::setLanguages(language);
        cStringManager strings;
        for (const auto& [key, where] : keys)
        {
            EXPECT_FALSE(key.isEmpty()) << where;
            EXPECT_TRUE(strings.hasString(key)) << key.toUtf8() << " of " << where << " in " << language;
            EXPECT_FALSE(strings.getString(key).isEmpty()) << key.toUtf8() << " in " << language;
        }
    }
    Language::setLanguages("");
}

} // namespace test
