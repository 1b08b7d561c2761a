// cIni beside inih on parsing one settings-sized document into lookup maps.
#include "engine/files/Ini.h"

#include <benchmark/benchmark.h>
#include <ini.h>

#include <map>
#include <string>

namespace {

// Sections of keys with numbers, words, ranges and quoted texts: the kinds of values the data
// files hold. Both parsers read it alike.
std::string makeDocument(int sectionCount, int keyCount)
{
    std::string text;
    for (int s = 0; s < sectionCount; ++s) {
        text += "[SECTION_" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < keyCount; ++k) {
            text += "key_" + std::to_string(k) + " = ";
            // The key number picks the kind, so 20 keys give five of each: in section 3, key_4 is
            // the number 3004 and key_5 a picture path.
            switch (k % 4) {
            case 0: text += std::to_string(s * 1000 + k); break;
            case 1: text += "config/interface/picture_" + std::to_string(k) + ".png"; break;
            case 2: text += "12.5, 40"; break;
            // The spaces inside the quotes belong to the value.
            default: text += "\"  a quoted text  \""; break;
            }
            text += "\r\n";
        }
        text += "\r\n";
    }
    return text;
}

const std::string& document()
{
    // Built once, on the first call, so both parsers read the same 100 sections of 20 keys.
    static const std::string text = makeDocument(100, 20);
    return text;
}

void parseWithIni(benchmark::State& state)
{
    const std::string& text = document();
    // One object takes every parse, whereas the inih run below fills a new map each time.
    cIni ini("bench.ini", false);
    for (auto _ : state) {
        ini.parse(text.data(), uint32_t(text.size()));
        benchmark::DoNotOptimize(ini.hasSection("SECTION_0"));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(parseWithIni);

using InihDocument = std::map<std::string, std::map<std::string, std::string>>;

// Called by inih for each key; the map creates a section on first use, and a repeated key
// overwrites the earlier value.
int storeInih(void* user, const char* section, const char* name, const char* value)
{
    (*static_cast<InihDocument*>(user))[section][name] = value;
    // Nonzero tells inih that the pair was accepted.
    return 1;
}

void parseWithInih(benchmark::State& state)
{
    const std::string& text = document();
    for (auto _ : state) {
        // Declared inside the loop, so building and freeing the maps is timed too.
        InihDocument parsed;
        ini_parse_string(text.c_str(), &storeInih, &parsed);
        benchmark::DoNotOptimize(parsed.count("SECTION_0"));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(parseWithInih);

} // namespace

BENCHMARK_MAIN();
