// Parses arbitrary bytes as an XML document; a document that parses must answer every query
// consistently with its child and attribute maps, and its elements' lines must be the lines expat
// itself reports for their start tags.
#include "engine/base/Exception.h"
#include "engine/files/Xml.h"
#include "tests/common/RecordingLogManager.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Checks one node against its own maps; returns its children for the walk.
void checkNode(const iXml& node, std::vector<const iXml*>& pending)
{
    check(node.getChildCount() == node.getChildMap().size());
    check(node.getAttributeCount() == node.getAttributeMap().size());
    for (const auto& [name, value] : node.getAttributeMap()) {
        check(node.hasAttribute(name));
        check(node.getAttributeValue(name) == value);
    }
    const iXml::ChildMap& children = node.getChildMap();
    for (auto it = children.begin(); it != children.end(); it = children.upper_bound(it->first)) {
        const RBS::String& tag = it->first;
        check(node.getChild(tag) == it->second);
        std::vector<iXml*> sameTag;
        check(node.getChildren(tag, sameTag) == children.count(tag));
        for (const iXml* child : sameTag) {
            check(child->getName() == tag);
            pending.push_back(child);
        }
    }
}

// Expat's own line of every start tag after the root's, sorted.
std::vector<uint32_t> expatLines(const uint8_t* data, size_t size)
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
    check(XML_Parse(state.parser, reinterpret_cast<const char*>(data), int(size), 1) == XML_STATUS_OK);
    XML_ParserFree(state.parser);
    state.lines.erase(state.lines.begin());
    std::sort(state.lines.begin(), state.lines.end());
    return state.lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    cXml document("fuzz.xml", false);
    try {
        document.parse(reinterpret_cast<const char*>(data), uint32_t(size));
    } catch (const Debug::Exception&) {
        check(document.getChildCount() == 0 && document.getAttributeCount() == 0 && document.getText().isEmpty());
        return 0;
    }
    check(document.getName() == "fuzz.xml");
    // A work list, not recursion: the nesting depth is the input's to choose.
    std::vector<const iXml*> pending = {&document};
    std::vector<uint32_t> lines;
    while (!pending.empty()) {
        const iXml* node = pending.back();
        pending.pop_back();
        checkNode(*node, pending);
        if (node != &document)
            lines.push_back(node->getLine());
    }
    std::sort(lines.begin(), lines.end());
    check(size > INT_MAX || lines == expatLines(data, size));
    return 0;
}
