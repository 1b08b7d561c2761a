// cXml beside a bare expat pass (the floor: the same parser with callbacks that do nothing) and
// pugixml on parsing whole documents into trees: a level-like file heavy with attributes and a
// string table heavy with text. Each figure comes with its heap allocations per parse ("allocs").
#include "engine/files/Xml.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <pugixml.hpp>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>

// Every malloc, calloc and realloc of the process (expat's and pugixml's included) is counted by
// standing in front of glibc's. Not under the sanitizers, which replace malloc themselves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
namespace {
// These constant answers let cAllocationCounter compile unchanged under a sanitizer, where it then
// leaves out the "allocs" figure.
bool countsAllocations() { return false; }
uint64_t allocationCount() { return 0; }
} // namespace
#else
extern "C" {
// The replacements below forward to these glibc entry points. Calling malloc there by its own name
// would recurse without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace {
// Constant initialisation gives this its zero before any constructor runs, so allocations made
// during startup can already be counted.
std::atomic<uint64_t> g_allocations{0};
bool countsAllocations() { return true; }
uint64_t allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
} // namespace

extern "C" void* malloc(size_t size) noexcept
{
    // Relaxed order is enough because only the total matters; no other data is handed between
    // threads through this counter.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size) noexcept
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size) noexcept
{
    // A realloc counts as one allocation even if the block stays where it is. Nothing lowers the
    // count, so it measures calls and not live memory.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}
#endif

namespace {

// Heap allocations per iteration of the loop it watches.
class cAllocationCounter
{
public:
    // The starting count is taken here, so this object must be made after any setup that should
    // stay out of the figure and just before the loop.
    explicit cAllocationCounter(benchmark::State& state) : m_state(state), m_start(allocationCount()) {}
    ~cAllocationCounter()
    {
        // kAvgIterations divides the difference by the number of iterations: 5,000 allocations
        // over 100 iterations show as 50.
        if (countsAllocations())
            m_state.counters["allocs"] =
                benchmark::Counter(double(allocationCount() - m_start), benchmark::Counter::kAvgIterations);
    }
    cAllocationCounter(const cAllocationCounter&) = delete;
    cAllocationCounter& operator=(const cAllocationCounter&) = delete;

private:
    benchmark::State& m_state;
    uint64_t m_start;
};

// Each object brings three elements with eleven attributes and no text except whitespace.
// Positions wrap by remainder: object 70 gets x 6.5 (70 % 64) and y 22 (70 % 48).
std::string makeLevel(int objectCount)
{
    std::string text = "<?xml version=\"1.0\"?>\n<level version=\"2\">\n <terrain width=\"64\" height=\"48\"/>\n <objects>\n";
    for (int i = 0; i < objectCount; ++i) {
        const std::string n = std::to_string(i);
        text += "  <object name=\"object_" + n + "\" type=\"hut\" x=\"" + std::to_string(i % 64) + ".5\" y=\"" +
                std::to_string(i % 48) + "\" level=\"1\">\n   <event on=\"built\" script=\"show_hint(" + n +
                ")\"/>\n   <cost food=\"10\" wood=\"" + n + "\" stone=\"0\" money=\"5\"/>\n  </object>\n";
    }
    return text + " </objects>\n</level>\n";
}

// Writes a header row and then rowCount rows of three text cells.
std::string makeStringTable(int rowCount)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                       "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n <Worksheet ss:Name=\"Strings\">\n"
                       "  <Table>\n";
    const auto cell = [](const std::string& data) {
        return "<Cell><Data ss:Type=\"String\">" + data + "</Data></Cell>";
    };
    text += "   <Row>" + cell("id") + cell("en") + cell("de") + "</Row>\n";
    for (int i = 0; i < rowCount; ++i) {
        const std::string n = std::to_string(i);
        // The &amp; makes the parsers decode an entity in every row, and the two escaped bytes are
        // one UTF-8 letter. The second escape ends at the t; a hex digit there would be read as
        // part of it.
        text += "   <Row>" + cell("hint_" + n) + cell("Send a worker to the hut number " + n + " &amp; wait.") +
                cell("Schicke einen Arbeiter zur H\xC3\xBCtte Nummer " + n + ".") + "</Row>\n";
    }
    return text + "  </Table>\n </Worksheet>\n</Workbook>\n";
}

const std::string& levelDocument()
{
    // Built on the first call and shared afterwards. BENCHMARK_CAPTURE evaluates its argument on
    // every run of a benchmark, before the allocation counter exists, so building the text is
    // neither timed nor counted.
    static const std::string text = makeLevel(2000);
    return text;
}

const std::string& stringTableDocument()
{
    static const std::string text = makeStringTable(3000);
    return text;
}

void parseWithXml(benchmark::State& state, const std::string& text)
{
    // One cXml serves all iterations and is made before the counter, so its construction is not in
    // the figures, unlike the parser and document of the other two.
    cXml xml("bench.xml", false);
    const cAllocationCounter allocations(state);
    for (auto _ : state) {
        xml.parse(text.data(), uint32_t(text.size()));
        benchmark::DoNotOptimize(xml.getChildCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void XMLCALL ignoreStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL ignoreEnd(void*, const XML_Char*) {}
void XMLCALL ignoreText(void*, const XML_Char*, int) {}

void parseWithBareExpat(benchmark::State& state, const std::string& text)
{
    const cAllocationCounter allocations(state);
    for (auto _ : state) {
        // Creating and freeing the parser belongs to each iteration, as a finished expat parser
        // takes no second document without a reset.
        XML_Parser parser = XML_ParserCreate(nullptr);
        // Empty handlers are still registered so that the floor includes expat's calls out to
        // them.
        XML_SetElementHandler(parser, &ignoreStart, &ignoreEnd);
        XML_SetCharacterDataHandler(parser, &ignoreText);
        benchmark::DoNotOptimize(XML_Parse(parser, text.data(), int(text.size()), 1));
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void parseWithPugixml(benchmark::State& state, const std::string& text)
{
    const cAllocationCounter allocations(state);
    for (auto _ : state) {
        pugi::xml_document document;
        // load_buffer parses a copy of its own, so the shared text stays intact for the next
        // iteration. The tree is destroyed within the timed loop.
        benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()).status);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

BENCHMARK_CAPTURE(parseWithXml, level, levelDocument());
BENCHMARK_CAPTURE(parseWithBareExpat, level, levelDocument());
BENCHMARK_CAPTURE(parseWithPugixml, level, levelDocument());
BENCHMARK_CAPTURE(parseWithXml, strings, stringTableDocument());
BENCHMARK_CAPTURE(parseWithBareExpat, strings, stringTableDocument());
BENCHMARK_CAPTURE(parseWithPugixml, strings, stringTableDocument());

} // namespace

BENCHMARK_MAIN();
