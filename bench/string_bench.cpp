// RBS::String beside std::u32string on the operations the engine does most.
#include "engine/base/String.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const char* const kSample = "config/interface/panels/goals_panel_background.png";

std::u32string toU32(const char* text)
{
    std::u32string out;
    for (const char* p = text; *p; ++p)
        out += char32_t(static_cast<unsigned char>(*p));
    return out;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::u32string decodeUtf8(const std::string& in)
{
    std::u32string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const auto lead = static_cast<unsigned char>(in[i]);
        const size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra && i + k < in.size(); ++k)
            value = (value << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
        out += value;
        i += extra + 1;
    }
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

void StringUtf8RoundTrip_U32(benchmark::State& state)
{
    const std::string input(kUtf8Sample);
    for (auto _ : state) {
        std::string out;
        for (char32_t c : decodeUtf8(input))
            appendUtf8(out, c);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(StringUtf8RoundTrip_U32);

} // namespace

BENCHMARK_MAIN();
