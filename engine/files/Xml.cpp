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
#include <memory>
#include <new>
#include <string>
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
        RBS::cStringShares* shares = find(bytes, size);
        return shares ? shares->share() : RBS::String::fromUtf8(bytes, uint32_t(size));
    }

    // The shared decoded text of the run; null for runs too long to share.
    RBS::cStringShares* find(const char* bytes, size_t size)
    {
        if (size > kMaxSharedBytes)
            return nullptr;
        const sRunKey key(bytes, size);
        sSlot& slot = m_slots[key.slotIndex()];
        if (!slot.text.isHolding() || !slot.key.matches(key, slot.middle, bytes))
        {
            slot.key = key;
            if (size > 16)
                std::memcpy(slot.middle, bytes + 8, size - 16);
            slot.text.hold(RBS::String::fromUtf8(bytes, uint32_t(size)));
        }
        return &slot.text;
    }

private:
    static constexpr size_t kSlotBits = 9;
    static constexpr size_t kMaxSharedBytes = 32;

    // A run's first and last eight bytes (overlapping, or the first alone zero-padded, in shorter
    // runs) and its size: a whole run of up to 16 bytes, and the slot it goes to.
    struct sRunKey
    {
        uint64_t head = 0;
        uint64_t tail = 0;
        size_t size = 0;

        sRunKey() = default;
        sRunKey(const char* bytes, size_t runSize) : size(runSize)
        {
            if (size >= 8)
            {
                std::memcpy(&head, bytes, 8);
                std::memcpy(&tail, bytes + size - 8, 8);
            }
            else
            {
                for (size_t i = 0; i < size; ++i)
                    head |= uint64_t(uint8_t(bytes[i])) << (8 * i);
            }
        }

        size_t slotIndex() const
        {
            const uint64_t hash = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ size;
            return size_t((hash * 0xFF51AFD7ED558CCDull) >> (64 - kSlotBits));
        }

        // The bytes between head and tail of a run over 16 bytes are kept beside the key.
        bool matches(const sRunKey& run, const char* middle, const char* runBytes) const
        {
            return size == run.size && head == run.head && tail == run.tail &&
                   (size <= 16 || std::memcmp(middle, runBytes + 8, size - 16) == 0);
        }
    };

    struct sSlot
    {
        RBS::cStringShares text;
        sRunKey key;
        char middle[kMaxSharedBytes - 16];
    };
    std::unique_ptr<sSlot[]> m_slots = std::make_unique<sSlot[]>(size_t(1) << kSlotBits);
};

// The line of each start tag, counted from the document's bytes as the parse moves on: far cheaper
// than expat's own position, which runs every byte through its tokenizer again. LF, CR LF and a lone
// CR each end a line, as expat counts them. Documents in UTF-16, where a line break is not one byte,
// are left to expat.
class cLineCounter
{
public:
    cLineCounter(const char* bytes, size_t size)
        : m_bytes(reinterpret_cast<const unsigned char*>(bytes)), m_size(size), m_byteWise(!isUtf16(m_bytes, size))
    {}

    uint32_t lineOfEvent(XML_Parser parser)
    {
        const XML_Index index = XML_GetCurrentByteIndex(parser);
        if (!m_byteWise || index < XML_Index(m_position) || uint64_t(index) > m_size)
            return uint32_t(XML_GetCurrentLineNumber(parser));
        countBreaksUpTo(size_t(index));
        return m_line;
    }

private:
    // A byte order mark of UTF-16, or a NUL among the first bytes of a document without one.
    static bool isUtf16(const unsigned char* bytes, size_t size)
    {
        if (size >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE)))
            return true;
        const unsigned char* const head = bytes + std::min<size_t>(size, 4);
        return std::find(bytes, head, 0) != head;
    }

    void countBreaksUpTo(size_t end)
    {
        // Each byte looks at the next, which the last byte of the document does not have.
        const size_t paired = std::min(end, m_size - 1);
        uint32_t breaks = 0;
        for (size_t i = m_position; i < paired; ++i)
            breaks += uint32_t(m_bytes[i] == '\n') | (uint32_t(m_bytes[i] == '\r') & uint32_t(m_bytes[i + 1] != '\n'));
        if (end == m_size && m_position < end)
            breaks += uint32_t(m_bytes[m_size - 1] == '\n' || m_bytes[m_size - 1] == '\r');
        m_line += breaks;
        m_position = end;
    }

    const unsigned char* m_bytes;
    size_t m_size;
    bool m_byteWise;
    size_t m_position = 0;
    uint32_t m_line = 1;
};

} // namespace

// The parse state: the open elements, each with the last run of character data seen inside it. A run
// ends at the next start or end tag; a later run in the same element replaces it, so an element's
// text is its last uninterrupted run, decoded once when the element ends.
class cXmlBuilder
{
public:
    // The bytes are the whole document, even when expat gets them in pieces.
    cXmlBuilder(cXml& document, XML_Parser parser, const char* bytes, size_t size)
        : m_document(document), m_parser(parser), m_lines(bytes, size)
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
            const size_t size = std::strlen(tag);
            RBS::cStringShares* shares = m_runs.find(tag, size);
            child->m_name = shares ? shares->share() : RBS::String::fromUtf8(tag, uint32_t(size));
            // Inserted just before the end: after every child of the same tag, and with one
            // comparison when children come in tag order.
            iXml::ChildMap& siblings = m_open[m_depth - 1].node->m_children;
            siblings.emplace_hint(siblings.end(), shares ? shares->share() : child->m_name, child.get());
            node = child.release();
        }
        node->m_line = m_lines.lineOfEvent(m_parser);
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
    cLineCounter m_lines;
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
    cXmlBuilder builder(*this, parser.get(), bytes, size);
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
    // A tree shares its tags, names and repeated values among many nodes.
    const RBS::cBatchedReleases releases;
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
