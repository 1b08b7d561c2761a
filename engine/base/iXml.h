#pragma once

#include "engine/base/PoolAllocator.h"
#include "engine/base/String.h"

#include <cstdint>
#include <map>
#include <vector>

// One element of an XML tree; the document is its root element, named after its file. Names are
// kept as written ("ss:Name" stays whole). Queries never fail: absent children give null or
// nothing, absent attributes the empty String.
class iXml
{
public:
    // Ordered by tag (code units, case-sensitive); children of one tag keep document order. Map
    // nodes come from a shared pool: a document has thousands of them.
    using ChildMap = std::multimap<RBS::String, iXml*, std::less<RBS::String>,
                                   Utils::PoolAllocator<std::pair<const RBS::String, iXml*>>>;
    using AttributeMap = std::map<RBS::String, RBS::String, std::less<RBS::String>,
                                  Utils::PoolAllocator<std::pair<const RBS::String, RBS::String>>>;

    // The tag; for a document, the file name it was loaded from.
    virtual const RBS::String& getName() const = 0;
    // The last uninterrupted run of character data inside the element, whitespace kept.
    virtual const RBS::String& getText() const = 0;
    // Children of every tag.
    virtual uint32_t getChildCount() const = 0;
    // The first child with the tag in document order, or null.
    virtual iXml* getChild(const RBS::String& tag) const = 0;
    virtual const ChildMap& getChildMap() const = 0;
    // Appends the children with the tag in document order; returns how many.
    virtual uint32_t getChildren(const RBS::String& tag, std::vector<iXml*>& out) const = 0;
    virtual uint32_t getAttributeCount() const = 0;
    // Both: the value, or the empty String when absent.
    virtual const RBS::String& getAttribute(const RBS::String& name) const = 0;
    virtual const RBS::String& getAttributeValue(const RBS::String& name) const = 0;
    virtual bool hasAttribute(const RBS::String& name) const = 0;
    virtual const AttributeMap& getAttributeMap() const = 0;
    // The line of the element's start tag, counted from 1 (the document: its root element's);
    // 0 for a node that no parse made.
    virtual uint32_t getLine() const = 0;
    virtual ~iXml() = default;
};
