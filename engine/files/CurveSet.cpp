#include "engine/files/CurveSet.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/LittleEndian.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iXml.h"
#include "engine/files/ByteBuffer.h"
#include "engine/files/ReadWholeFile.h"
#include "engine/files/Xml.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

constexpr char kMagic[4] = {'B', 'C', 'R', 'V'};
// A list entry is at least its name's byte count; a point is six f32 and one byte.
constexpr uint32_t kMinEntrySize = 4;
constexpr uint32_t kPointSize = 6 * 4 + 1;

[[noreturn]] void throwBadFormat(const RBS::String& name)
{
    throw Debug::Exception(formatLocalizedText("error_curve_bad_format", name));
}

// The number k of a tag that is the prefix followed by k in decimal (no sign, no leading zero);
// 0 for any other tag.
uint64_t tagNumber(const RBS::String& tag, uint32_t prefixLength)
{
    const uint32_t length = tag.length();
    // More than ten digits cannot be a u32.
    if (length == prefixLength || length - prefixLength > 10 || tag[prefixLength] == '0')
        return 0;
    uint64_t number = 0;
    for (uint32_t i = prefixLength; i < length; ++i) {
        if (tag[i] < '0' || tag[i] > '9')
            return 0;
        number = number * 10 + (tag[i] - '0');
    }
    return number;
}

// The children tagged prefix + 1 to prefix + count that exist (the first of each tag), in number
// order. Walks the children rather than the numbers, so a huge count in a file costs nothing.
std::vector<const iXml*> numberedChildren(const iXml& element, const char* prefix, uint32_t count)
{
    const RBS::String tagPrefix(prefix);
    std::vector<std::pair<uint64_t, const iXml*>> numbered;
    const iXml::ChildMap& children = element.getChildMap();
    // Tags that begin with the prefix follow each other in the map.
    for (auto it = children.lower_bound(tagPrefix); it != children.end() && it->first.startsWith(tagPrefix);
         it = children.upper_bound(it->first)) {
        const uint64_t number = tagNumber(it->first, tagPrefix.length());
        if (number >= 1 && number <= count)
            numbered.emplace_back(number, it->second);
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<const iXml*> out;
    out.reserve(numbered.size());
    for (const auto& entry : numbered)
        out.push_back(entry.second);
    return out;
}

// An extension name must be registered: a typing error in a curve file is refused. Empty text keeps
// the target.
void readExtension(cCurve::eExtension& target, const RBS::String& text)
{
    if (text.isEmpty())
        return;
    const RBS::String name = text.trim();
    constexpr cCurve::eExtension kUnknown = cCurve::eExtension(255);
    const cCurve::eExtension value = EnumRegistry<cCurve::eExtension>::get().find(name, kUnknown);
    if (value == kUnknown)
        throw Debug::Exception(RBS::String("Unknown name '") + name + "'");
    target = value;
}

void readXmlCurve(const iXml& element, cCurve::sDefinition& definition)
{
    fromString(definition.minValue, element.getAttribute("min_value"));
    fromString(definition.maxValue, element.getAttribute("max_value"));
    readExtension(definition.leftExtension, element.getAttribute("left_extension"));
    readExtension(definition.rightExtension, element.getAttribute("right_extension"));
    const uint32_t count = toUnsigned(element.getAttribute("point_count"));
    // Every point is a child of its own: more points than children cannot all be there.
    if (count > element.getChildCount())
        throw Debug::Exception(getLocalizedText("error_curve_no_points"));
    definition.points.resize(count);
    const RBS::String tag("Point");
    for (uint32_t k = 1; k <= count; ++k) {
        const iXml* point = element.getChild(tag + toString(k));
        if (!point)
            throw Debug::Exception(getLocalizedText("error_curve_no_points"));
        cCurve::sPoint& target = definition.points[k - 1];
        fromString(target.position, point->getAttribute("position"));
        fromString(target.leftAnchor, point->getAttribute("left_anchor"));
        fromString(target.rightAnchor, point->getAttribute("right_anchor"));
    }
}

} // namespace

// Reads the binary form front to back; every read that finds fewer bytes than it needs throws the
// bad-format exception naming the context it is given.
class cCurveSet::cBinaryReader
{
public:
    cBinaryReader(const uint8_t* bytes, uint32_t size) : m_next(bytes), m_end(bytes + size) {}

    // The next count bytes, consumed.
    const uint8_t* take(uint32_t count, const RBS::String& context)
    {
        if (count > uint32_t(m_end - m_next))
            throwBadFormat(context);
        const uint8_t* bytes = m_next;
        m_next += count;
        return bytes;
    }
    uint32_t readU32(const RBS::String& context) { return readLittleEndian32(take(4, context)); }
    RBS::String readString(const RBS::String& context)
    {
        const uint32_t count = readU32(context);
        return RBS::String::fromUtf8(reinterpret_cast<const char*>(take(count, context)), count);
    }
    // A count of entries of at least entrySize bytes each; more than the bytes left can hold is
    // the bad format at once.
    uint32_t readCount(uint32_t entrySize, const RBS::String& context)
    {
        const uint32_t count = readU32(context);
        if (count > uint32_t(m_end - m_next) / entrySize)
            throwBadFormat(context);
        return count;
    }

    // A curve record; cut short, the bad format naming nothing.
    void readCurve(cCurve::sDefinition& definition)
    {
        const RBS::String none;
        take(1 + 4, none);
        definition.leftExtension = cCurve::eExtension(*take(1, none));
        definition.rightExtension = cCurve::eExtension(*take(1, none));
        definition.minValue = readFloat(none);
        definition.maxValue = readFloat(none);
        definition.points.resize(readCount(kPointSize, none));
        for (cCurve::sPoint& point : definition.points) {
            point.position = readVector(none);
            point.leftAnchor = readVector(none);
            point.rightAnchor = readVector(none);
            take(1, none);
        }
    }

private:
    float readFloat(const RBS::String& context) { return std::bit_cast<float>(readU32(context)); }
    Vector2 readVector(const RBS::String& context)
    {
        const float x = readFloat(context);
        return Vector2(x, readFloat(context));
    }

    const uint8_t* m_next;
    const uint8_t* m_end;
};

cCurveSet::cCurveSet(const RBS::String& name, bool load) : m_name(name)
{
    if (!load)
        return;
    cByteBuffer bytes;
    const uint32_t size = readWholeFile(m_name, bytes);
    parse(reinterpret_cast<const char*>(bytes.getData()), size);
}

cCurveSet::~cCurveSet() = default;

void cCurveSet::parse(const char* bytes, uint32_t size)
{
    m_binary = size >= sizeof(kMagic) && std::memcmp(bytes, kMagic, sizeof(kMagic)) == 0;
    read(bytes, size);
}

void cCurveSet::reload()
{
    cByteBuffer bytes;
    const uint32_t size = readWholeFile(m_name, bytes);
    read(reinterpret_cast<const char*>(bytes.getData()), size);
}

iCurve* cCurveSet::getCurve(const RBS::String& key) const
{
    const auto found = m_curves.find(key.toLower());
    return found == m_curves.end() ? nullptr : found->second.get();
}

void cCurveSet::getKeys(std::vector<RBS::String>& out) const
{
    for (const auto& entry : m_curves)
        out.push_back(entry.first);
}

template <class ReadDefinition>
void cCurveSet::store(const RBS::String& key, ReadDefinition&& readDefinition)
{
    // A curve defined before keeps its object, one that a former pass dropped gets it back; a new
    // curve is made before its definition is read, as the first curve names the extensions.
    const auto current = m_curves.find(key);
    const auto dropped = current == m_curves.end() ? m_dropped.find(key) : m_dropped.end();
    std::unique_ptr<cCurve> made;
    cCurve* curve = nullptr;
    if (current != m_curves.end())
        curve = current->second.get();
    else if (dropped != m_dropped.end())
        curve = dropped->second.get();
    else
        curve = (made = std::make_unique<cCurve>()).get();

    // A definition that fails to read leaves the curve as it was.
    cCurve::sDefinition definition;
    readDefinition(definition);
    curve->load(definition);

    if (made)
        m_curves.emplace(key, std::move(made));
    else if (dropped != m_dropped.end())
        m_curves.insert(m_dropped.extract(dropped));
    m_reloadKeys.erase(key);
}

void cCurveSet::read(const char* bytes, uint32_t size)
{
    m_reloadKeys.clear();
    for (const auto& entry : m_curves)
        m_reloadKeys.insert(entry.first);
    if (m_binary) {
        cBinaryReader reader(reinterpret_cast<const uint8_t*>(bytes), size);
        readBinary(reader);
    } else {
        cXml document(m_name, false);
        document.parse(bytes, size);
        readXmlElement(document, RBS::String(), 0);
    }
    // A key is never in both maps, so every node finds its place.
    for (const RBS::String& key : m_reloadKeys)
        m_dropped.insert(m_curves.extract(key));
    m_reloadKeys.clear();
}

void cCurveSet::readBinary(cBinaryReader& reader)
{
    // The magic is not checked again: a reload reads the form the file first had.
    reader.take(sizeof(kMagic), m_name);
    reader.take(2, m_name);
    readFolderList(reader, RBS::String(), 0);
    readCurveList(reader, RBS::String());
}

void cCurveSet::readFolderList(cBinaryReader& reader, const RBS::String& prefix, uint32_t depth)
{
    const uint32_t count = reader.readCount(kMinEntrySize, m_name);
    for (uint32_t i = 0; i < count; ++i) {
        const RBS::String name = reader.readString(m_name);
        if (name.isEmpty())
            continue;
        reader.take(2, m_name);
        checkFolderDepth(depth);
        const RBS::String inner = folderPrefix(prefix, name);
        readFolderList(reader, inner, depth + 1);
        readCurveList(reader, inner);
    }
}

void cCurveSet::readCurveList(cBinaryReader& reader, const RBS::String& prefix)
{
    const uint32_t count = reader.readCount(kMinEntrySize, m_name);
    for (uint32_t i = 0; i < count; ++i) {
        const RBS::String name = reader.readString(m_name);
        if (!name.isEmpty())
            store(prefix + name.toLower(), [&reader](cCurve::sDefinition& definition) { reader.readCurve(definition); });
    }
}

void cCurveSet::readXmlElement(const iXml& element, const RBS::String& prefix, uint32_t depth)
{
    for (const iXml* folder : numberedChildren(element, "Folder", toUnsigned(element.getAttribute("folder_count")))) {
        const RBS::String& name = folder->getAttribute("name");
        if (name.isEmpty())
            continue;
        checkFolderDepth(depth);
        readXmlElement(*folder, folderPrefix(prefix, name), depth + 1);
    }
    for (const iXml* curve : numberedChildren(element, "Curve", toUnsigned(element.getAttribute("count")))) {
        const RBS::String& name = curve->getAttribute("name");
        if (!name.isEmpty())
            store(prefix + name.toLower(), [curve](cCurve::sDefinition& definition) { readXmlCurve(*curve, definition); });
    }
}

RBS::String cCurveSet::folderPrefix(const RBS::String& prefix, const RBS::String& folderName)
{
    return prefix + folderName.toLower() + ".";
}

void cCurveSet::checkFolderDepth(uint32_t depth) const
{
    if (depth >= kMaxFolderDepth)
        throwBadFormat(m_name);
}
