#include "engine/files/Xml.h"

#include "engine/base/Exception.h"
#include "engine/base/FixedPool.h"
#include "engine/base/Format.h"
#include "engine/files/ByteBuffer.h"
#include "engine/files/ReadWholeFile.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

constexpr size_t kPoolChunkBytes = 32768;
constexpr size_t kPoolAlignment = 8;

// Created on first use and never destroyed, so that nodes freed during static destruction still
// find it.
Utils::FixedPool& nodePool()
{
    static Utils::FixedPool* const pool = new Utils::FixedPool(kPoolChunkBytes, sizeof(cXml), kPoolAlignment);
    return *pool;
}

const RBS::String kEmpty;

struct sParserDeleter
{
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using ParserHandle = std::unique_ptr<XML_ParserStruct, sParserDeleter>;

struct sBytesHash
{
    using is_transparent = void;
    size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
};

} // namespace

// The parse state: the open elements and the character data of the current run. A run ends at the
// next start or end tag; it then becomes the text of the element it stood in, replacing an earlier
// run, so an element's text is its last uninterrupted run.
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
        self->guarded([&] {
            self->endRun();
            self->m_open.pop_back();
        });
    }
    static void XMLCALL onText(void* user, const XML_Char* bytes, int length)
    {
        auto* self = static_cast<cXmlBuilder*>(user);
        self->guarded([&] { self->m_run.append(bytes, size_t(length)); });
    }

    void startElement(const XML_Char* tag, const XML_Char** attributes)
    {
        endRun();
        cXml* node = &m_document;
        if (!m_open.empty()) {
            std::unique_ptr<cXml> child(new cXml);
            child->m_name = intern(tag);
            // Inserted just before the end: after every child of the same tag, and with one
            // comparison when children come in tag order.
            iXml::ChildMap& siblings = m_open.back()->m_children;
            siblings.emplace_hint(siblings.end(), child->m_name, child.get());
            node = child.release();
        }
        node->m_line = uint32_t(XML_GetCurrentLineNumber(m_parser));
        for (const XML_Char** pair = attributes; pair[0]; pair += 2)
            node->m_attributes.insert_or_assign(intern(pair[0]), RBS::String::fromUtf8(pair[1]));
        m_open.push_back(node);
    }

    // Tags and attribute names repeat throughout a document: each is decoded once and shared.
    const RBS::String& intern(const XML_Char* name)
    {
        const std::string_view bytes(name);
        auto found = m_names.find(bytes);
        if (found == m_names.end())
            found = m_names.emplace(bytes, RBS::String::fromUtf8(name, uint32_t(bytes.size()))).first;
        return found->second;
    }

    void endRun()
    {
        if (m_run.empty())
            return;
        m_open.back()->m_text = RBS::String::fromUtf8(m_run.data(), uint32_t(m_run.size()));
        m_run.clear();
    }

    cXml& m_document;
    XML_Parser m_parser;
    std::vector<cXml*> m_open;
    std::string m_run;
    std::unordered_map<std::string, RBS::String, sBytesHash, std::equal_to<>> m_names;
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
