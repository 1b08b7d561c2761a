// Parses arbitrary bytes as an XML document; a document that parses must answer every query
// consistently with its child and attribute maps, and its elements' lines must be the lines expat
// itself reports for their start tags.
#include "engine/base/Exception.h"
#include "engine/files/Xml.h"
#include "tests/common/ExpatLines.h"
#include "tests/common/RecordingLogManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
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
    // The same lines as expat's: the root's is the document's, the others in any order.
    std::optional<std::vector<uint32_t>> expected = test::expatLines(reinterpret_cast<const char*>(data), size);
    check(expected && !expected->empty() && document.getLine() == expected->front());
    expected->erase(expected->begin());
    std::sort(expected->begin(), expected->end());
    std::sort(lines.begin(), lines.end());
    check(lines == *expected);
    return 0;
}
