#pragma once

#include "engine/base/iResource.h"
#include "engine/base/iXml.h"

#include <cstddef>
#include <cstdint>

// An XML document read by expat into a tree of nodes; the same class is the document and every
// element below it. The document node is the root element itself (its attributes, children and
// text) but keeps its file name as its name; the root tag is not stored. No namespace processing
// and no external entities. Every node is a block of one process-wide fixed pool.
class cXml final : public iResource, public iXml
{
public:
    // An empty element node.
    cXml() = default;
    // A document: keeps the name; with load set, reads and parses the file at once.
    explicit cXml(const RBS::String& name, bool load = true);
    ~cXml() override;
    cXml(const cXml&) = delete;
    cXml& operator=(const cXml&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Reads the file named by the node's name through the file manager and parses it; a parse
    // error ends with " of '<name>'".
    void load();
    // Replaces the tree with the one the bytes hold. Malformed XML throws Debug::Exception with
    // expat's message, " line ", the line and " char ", the column; the node is left empty then.
    void parse(const char* bytes, uint32_t size);
    // Empties the text and the attributes and deletes every child.
    void clear();

    // iXml
    const RBS::String& getName() const override { return m_name; }
    const RBS::String& getText() const override { return m_text; }
    uint32_t getChildCount() const override { return uint32_t(m_children.size()); }
    iXml* getChild(const RBS::String& tag) const override;
    const ChildMap& getChildMap() const override { return m_children; }
    uint32_t getChildren(const RBS::String& tag, std::vector<iXml*>& out) const override;
    uint32_t getAttributeCount() const override { return uint32_t(m_attributes.size()); }
    const RBS::String& getAttribute(const RBS::String& name) const override { return getAttributeValue(name); }
    const RBS::String& getAttributeValue(const RBS::String& name) const override;
    bool hasAttribute(const RBS::String& name) const override { return m_attributes.contains(name); }
    const AttributeMap& getAttributeMap() const override { return m_attributes; }
    uint32_t getLine() const override { return m_line; }

    // iResource
    eResourceType getType() const override { return RESOURCE_TYPE_XML; }
    // Empties the tree and loads the file again: pointers to former children become invalid.
    void reload() override;
    void releaseDevice() override {}
    void restoreDevice() override {}

private:
    friend class cXmlBuilder;

    // The source text goes at the end of a parse error's message.
    void parse(const char* bytes, uint32_t size, const RBS::String& source);

    RBS::String m_name;
    RBS::String m_text;
    ChildMap m_children;
    AttributeMap m_attributes;
    uint32_t m_line = 0;
};
