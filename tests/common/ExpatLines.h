#pragma once

#include <expat.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace test {

// Expat's own line of each start tag of the document, in document order; nothing when expat finds
// the document malformed.
inline std::optional<std::vector<uint32_t>> expatLines(const char* bytes, size_t size)
{
    struct sState
    {
        XML_Parser parser;
        std::vector<uint32_t> lines;
    } state{XML_ParserCreate(nullptr), {}};
    XML_SetUserData(state.parser, &state);
    XML_SetStartElementHandler(state.parser, [](void* user, const XML_Char*, const XML_Char**) {
        auto* self = static_cast<sState*>(user);
        self->lines.push_back(uint32_t(XML_GetCurrentLineNumber(self->parser)));
    });
    const bool parsed = size <= INT_MAX && XML_Parse(state.parser, bytes, int(size), 1) == XML_STATUS_OK;
    XML_ParserFree(state.parser);
    if (!parsed)
        return std::nullopt;
    return state.lines;
}

} // namespace test
