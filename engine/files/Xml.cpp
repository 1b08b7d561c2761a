#include "engine/files/Xml.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/PoolAllocator.h"
#include "engine/files/ByteBuffer.h"
#include "engine/files/ReadWholeFile.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Never destroyed, so that nodes freed during static destruction still find it.
Utils::ThreadCachedPool& nodePool() { return Utils::sharedPool<sizeof(cXml), 8>(); }

const RBS::String kEmpty;

struct sParserDeleter
{
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using ParserHandle = std::unique_ptr<XML_ParserStruct, sParserDeleter>;

// The decoded texts of recent short byte runs. Tags, attribute names, repeated values and the white
// space between elements recur throughout a document: each such run is decoded once and its block
// shared. A slot holds the last run that hashed to it.
class cDecodedRuns
{
public:
    RBS::String decode(const char* bytes, size_t size)
    {
        if (size > kMaxSharedBytes)
            return RBS::String::fromUtf8(bytes, uint32_t(size));
        const std::string_view run(bytes, size);
        sSlot& slot = m_slots[std::hash<std::string_view>()(run) % kSlots];
        if (slot.text.isEmpty() || slot.bytes != run)
        {
            slot.bytes.assign(run);
            slot.text = RBS::String::fromUtf8(bytes, uint32_t(size));
        }
        return slot.text;
    }

private:
    static constexpr size_t kSlots = 512;
    static constexpr size_t kMaxSharedBytes = 32;

    struct sSlot
    {
        std::string bytes;
        RBS::String text;
    };
    std::vector<sSlot> m_slots = std::vector<sSlot>(kSlots);
};

} // namespace

// The parse state: the open elements, each with the last run of character data seen inside it. A run
// ends at the next start or end tag; a later run in the same element replaces it, so an element's
// text is its last uninterrupted run, decoded once when the element ends.
class cXmlBuilder
{
public:
    cXmlBuilder(cXml& document, XML_Parser parser) : m_document(document), m_parser(parser)
    {
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &cXmlBuilder::onStart, &cXmlBuilder::onEnd);
        XML_SetCharacterDataHandler(parser, &cXmlBuilder::onText);
    }

    // Rethrows what a handler failed with.
    void rethrowFailure() const
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    struct sOpenElement
    {
        cXml* node;
        std::string lastRun;
    };

    // Exceptions must not cross expat's C frames: the first one stops the parser and is kept;
    // handlers that expat still calls afterwards do nothing.
    template <class Action>
    void guarded(Action&& action)
    {
        if (m_failure)
            return;
        try {
            action();
        } catch (...) {
            m_failure = std::current_exception();
            XML_StopParser(m_parser, XML_FALSE);
        }
    }

    static void XMLCALL onStart(void* user, const XML_Char* tag, const XML_Char** attributes)
    {
        auto* self = static_cast<cXmlBuilder*>(user);
        self->guarded([&] { self->startElement(tag, attributes); });
    }
    static void XMLCALL onEnd(void* user, const XML_Char*)
    {
        auto* self = static_cast<cXmlBuilder*>(user);
        self->guarded([&] { self->endElement(); });
    }
    static void XMLCALL onText(void* user, const XML_Char* bytes, int length)
    {
        auto* self = static_cast<cXmlBuilder*>(user);
        self->guarded([&] { self->addText(bytes, size_t(length)); });
    }

    void startElement(const XML_Char* tag, const XML_Char** attributes)
    {
        cXml* node = &m_document;
        if (m_depth > 0)
        {
            std::unique_ptr<cXml> child(new cXml);
            child->m_name = decode(tag);
            // Inserted just before the end: after every child of the same tag, and with one
            // comparison when children come in tag order.
            iXml::ChildMap& siblings = m_open[m_depth - 1].node->m_children;
            siblings.emplace_hint(siblings.end(), child->m_name, child.get());
            node = child.release();
        }
        node->m_line = uint32_t(XML_GetCurrentLineNumber(m_parser));
        for (const XML_Char** pair = attributes; pair[0]; pair += 2)
            setAttribute(node->m_attributes, decode(pair[0]), decode(pair[1]));
        push(node);
    }

    void endElement()
    {
        sOpenElement& element = m_open[--m_depth];
        if (!element.lastRun.empty())
            element.node->m_text = m_runs.decode(element.lastRun.data(), element.lastRun.size());
        m_inRun = false;
    }

    void addText(const XML_Char* bytes, size_t length)
    {
        if (length == 0 || m_depth == 0)
            return;
        std::string& lastRun = m_open[m_depth - 1].lastRun;
        if (!m_inRun)
            lastRun.clear();
        lastRun.append(bytes, length);
        m_inRun = true;
    }

    // Entries above the depth are kept, so their buffers serve the next elements.
    void push(cXml* node)
    {
        if (m_depth == m_open.size())
            m_open.push_back({node, {}});
        m_open[m_depth].node = node;
        m_open[m_depth].lastRun.clear();
        ++m_depth;
        m_inRun = false;
    }

    // One descent of the map. A repeated name (expat rejects it, but if one came through) keeps the
    // last value.
    static void setAttribute(iXml::AttributeMap& attributes, RBS::String&& name, RBS::String&& value)
    {
        attributes.emplace(std::move(name), RBS::String()).first->second = std::move(value);
    }

    RBS::String decode(const XML_Char* text) { return m_runs.decode(text, std::strlen(text)); }

    cXml& m_document;
    XML_Parser m_parser;
    std::vector<sOpenElement> m_open;
    size_t m_depth = 0;
    bool m_inRun = false;
    cDecodedRuns m_runs;
    std::exception_ptr m_failure;
};

cXml::cXml(const RBS::String& name, bool load) : m_name(name)
{
    if (load)
        this->load();
}

cXml::~cXml() { clear(); }

void* cXml::operator new(size_t)
{
    void* block = nodePool().allocate();
    if (!block)
        throw std::bad_alloc();
    return block;
}

void cXml::operator delete(void* block) { nodePool().free(block); }

void cXml::load()
{
    cByteBuffer buffer;
    const uint32_t size = readWholeFile(m_name, buffer);
    parse(reinterpret_cast<const char*>(buffer.getData()), size, " of '" + m_name + "'");
}

void cXml::reload()
{
    clear();
    load();
}

void cXml::parse(const char* bytes, uint32_t size) { parse(bytes, size, RBS::String()); }

void cXml::parse(const char* bytes, uint32_t size, const RBS::String& source)
{
    clear();
    const ParserHandle parser(XML_ParserCreate(nullptr));
    if (!parser)
        throw Debug::Exception(getLocalizedText("error_cannol_allocate_memory"));
    cXmlBuilder builder(*this, parser.get());
    // XML_Parse takes an int length: larger buffers go in pieces.
    uint32_t left = size;
    do {
        const uint32_t piece = std::min<uint32_t>(left, INT_MAX);
        left -= piece;
        if (XML_Parse(parser.get(), bytes, int(piece), left == 0) != XML_STATUS_OK) {
            clear();
            builder.rethrowFailure();
            const XML_Error code = XML_GetErrorCode(parser.get());
            throw Debug::Exception(RBS::String(XML_ErrorString(code)) + " line " +
                                   toString(XML_GetCurrentLineNumber(parser.get())) + " char " +
                                   toString(XML_GetCurrentColumnNumber(parser.get())) + source);
        }
        bytes += piece;
    } while (left > 0);
}

void cXml::clear()
{
    m_line = 0;
    m_text.clear();
    m_attributes.clear();
    // Deleted through a work list rather than recursion, so that any depth of nesting fits the stack.
    std::vector<iXml*> pending;
    for (const auto& entry : m_children)
        pending.push_back(entry.second);
    m_children.clear();
    while (!pending.empty()) {
        auto* node = static_cast<cXml*>(pending.back());
        pending.pop_back();
        for (const auto& entry : node->m_children)
            pending.push_back(entry.second);
        node->m_children.clear();
        delete node;
    }
}

iXml* cXml::getChild(const RBS::String& tag) const
{
    // lower_bound, not find: find may land on any child of the tag, not the first.
    const auto found = m_children.lower_bound(tag);
    return found != m_children.end() && found->first == tag ? found->second : nullptr;
}

uint32_t cXml::getChildren(const RBS::String& tag, std::vector<iXml*>& out) const
{
    const auto [begin, end] = m_children.equal_range(tag);
    uint32_t count = 0;
    for (auto it = begin; it != end; ++it, ++count)
        out.push_back(it->second);
    return count;
}

const RBS::String& cXml::getAttributeValue(const RBS::String& name) const
{
    const auto found = m_attributes.find(name);
    return found == m_attributes.end() ? kEmpty : found->second;
}
