// RBS::String beside std::u32string on the operations the engine does most; the UTF-8 round trip
// beside ICU's validating decoder and its encoder.
#include "engine/base/String.h"

#include <benchmark/benchmark.h>
#include <unicode/utf8.h>

#include <string>

namespace {

// Plain ASCII, 50 characters, so one byte is one character in both string types.
const char* const kSample = "config/interface/panels/goals_panel_background.png";

// Widens byte by byte, which is right for ASCII only; it does not decode UTF-8. The cast to
// unsigned char keeps a byte such as 0xE9 from turning into 0xFFFFFFE9 where char is signed.
std::u32string toU32(const char* text)
{
    std::u32string out;
    for (const char* p = text; *p; ++p)
        out += char32_t(static_cast<unsigned char>(*p));
    return out;
}

void StringCopy_RBS(benchmark::State& state)
{
    const RBS::String source(kSample);
    for (auto _ : state) {
        RBS::String copy = source;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(StringCopy_RBS);

void StringCopy_U32(benchmark::State& state)
{
    const std::u32string source = toU32(kSample);
    for (auto _ : state) {
        std::u32string copy = source;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(StringCopy_U32);

void StringCompare_RBS(benchmark::State& state)
{
    const RBS::String a(kSample);
    // The two strings first differ at the third character from the end, after 47 equal ones, so a
    // comparison cannot be settled early.
    const RBS::String b = RBS::String(kSample).replace("png", "jpg");
    for (auto _ : state)
        benchmark::DoNotOptimize(a.compare(b));
}
BENCHMARK(StringCompare_RBS);

void StringCompare_U32(benchmark::State& state)
{
    const std::u32string a = toU32(kSample);
    std::u32string b = a;
    b.replace(b.size() - 3, 3, U"jpg");
    for (auto _ : state)
        benchmark::DoNotOptimize(a.compare(b));
}
BENCHMARK(StringCompare_U32);

void StringAppend_RBS(benchmark::State& state)
{
    // Each round starts from an empty string, so the cost of growing it over 64 appends is part of
    // the result.
    for (auto _ : state) {
        RBS::String text;
        for (int i = 0; i < 64; ++i)
            text += RBS::String::Unit('a' + i % 26);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(StringAppend_RBS);

void StringAppend_U32(benchmark::State& state)
{
    for (auto _ : state) {
        std::u32string text;
        for (int i = 0; i < 64; ++i)
            text += char32_t('a' + i % 26);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(StringAppend_U32);

void StringFind_RBS(benchmark::State& state)
{
    const RBS::String text(kSample);
    // The match starts at index 36, so the search has most of the path to pass over first.
    const RBS::String needle("background");
    for (auto _ : state)
        benchmark::DoNotOptimize(text.find(needle));
}
BENCHMARK(StringFind_RBS);

void StringFind_U32(benchmark::State& state)
{
    const std::u32string text = toU32(kSample);
    const std::u32string needle = U"background";
    for (auto _ : state)
        benchmark::DoNotOptimize(text.find(needle));
}
BENCHMARK(StringFind_U32);

// Mixes sequences of one, two, three and four bytes. A hex escape takes in every hex digit after
// it, so a letter from a to f or a digit must not directly follow one here.
const char* const kUtf8Sample = "Caf\xC3\xA9 \xE2\x82\xAC 42 \xF0\x9F\x98\x80 na\xC3\xAFve r\xC3\xA9sum\xC3\xA9 text";

void StringUtf8RoundTrip_RBS(benchmark::State& state)
{
    const std::string input(kUtf8Sample);
    for (auto _ : state) {
        const std::string out = RBS::String::fromUtf8(input).toUtf8();
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(StringUtf8RoundTrip_RBS);

void StringUtf8RoundTrip_ICU(benchmark::State& state)
{
    const std::string input(kUtf8Sample);
    const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
    const auto length = int32_t(input.size());
    for (auto _ : state) {
        std::u32string decoded;
        // The byte count is enough room, as each decoded character uses up at least one byte.
        decoded.reserve(input.size());
        // The loop has no step of its own: the macro moves i past each sequence and yields U+FFFD
        // for a malformed one.
        for (int32_t i = 0; i < length;)
        {
            UChar32 c;
            U8_NEXT_OR_FFFD(bytes, i, length, c);
            decoded += char32_t(c);
        }
        // Sized for the longest encoding, four bytes a character, because the append macro checks
        // no bounds. The resize afterwards cuts the string to the j bytes written.
        std::string out(decoded.size() * U8_MAX_LENGTH, '\0');
        auto* write = reinterpret_cast<uint8_t*>(out.data());
        size_t j = 0;
        for (const char32_t c : decoded)
            U8_APPEND_UNSAFE(write, j, c);
        out.resize(j);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(StringUtf8RoundTrip_ICU);

} // namespace

BENCHMARK_MAIN();
