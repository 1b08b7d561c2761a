#pragma once

#include "engine/files/Ini.h"
#include "tests/common/TempFolder.h"

#include <filesystem>
#include <string>

namespace test {

// Calls visit(file, ini) for every ".ini" file below the folder: file is its name relative to the
// folder with "/" separators, ini the file parsed under that name.
template <class Visit>
void forEachIni(const std::filesystem::path& folder, const Visit& visit)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".ini")
            continue;
        const std::string file = entry.path().lexically_relative(folder).generic_string();
        cIni ini(RBS::String::fromUtf8(file), false);
        const std::string bytes = readFile(entry.path().string());
        ini.parse(bytes.data(), uint32_t(bytes.size()));
        visit(file, static_cast<const cIni&>(ini));
    }
}

} // namespace test
