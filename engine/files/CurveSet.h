#pragma once

#include "engine/base/Curve.h"
#include "engine/base/iResource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class iXml;

// A resource of named curves read from a curve file, binary (it begins with "BCRV") or XML.
// Curves sit in folders and are found by a dotted lower-case key: the folder names and the curve
// name joined by dots ("panel.appear.alpha").
//
// Binary form, little-endian: "BCRV", two bytes, a folder list and a curve list. A list is a u32
// count and that many entries; each entry begins with a name (u32 byte count, UTF-8 bytes), and
// an empty name ends the entry. A folder then holds two bytes, its own folder list and its curve
// list; a curve holds its record: 1 + 4 bytes, the left and right extension (a byte each), the
// minimum and maximum value (f32), a u32 point count and per point six f32 (position, left anchor,
// right anchor) and one byte. A list cut short throws Debug::Exception with the text of
// "error_curve_bad_format" naming the set, a record cut short the same text naming nothing.
//
// XML form: the root element holds "folder_count" and "count" and the children "Folder1",
// "Folder2", ... and "Curve1", "Curve2", ...; a folder element holds "name" and the same again; a
// curve element holds "name", "point_count", optionally "min_value", "max_value",
// "left_extension" and "right_extension" (extension names), and the children "Point1", ... with
// "position", "left_anchor" and "right_anchor" (each "x,y"). A missing folder or curve child and
// an empty name are skipped; a missing point throws the text of "error_curve_no_points".
//
// Folders nest at most kMaxFolderDepth deep; a deeper one throws the bad-format text naming the set.
class cCurveSet final : public iResource
{
public:
    static constexpr uint32_t kMaxFolderDepth = 32;

    // Keeps the name; with load set, reads the file through the file manager at once.
    explicit cCurveSet(const RBS::String& name, bool load = true);
    ~cCurveSet() override;
    cCurveSet(const cCurveSet&) = delete;
    cCurveSet& operator=(const cCurveSet&) = delete;

    // Reads the curves the bytes hold, in the form their first bytes show; reloads keep that form.
    // A curve defined again, here or by a later definition in the same bytes, is loaded again in
    // place, so pointers to it stay valid. Curves that the bytes no longer define leave the lookup
    // but live on until the set is destroyed (a later definition of the key revives the same
    // object). On an exception the curves read so far keep their new points and the others stay.
    void parse(const char* bytes, uint32_t size);

    // The curve under the key, A to Z compared in lower case; null when there is none.
    iCurve* getCurve(const RBS::String& key) const;
    // Appends the keys of the curves in the lookup, in key order.
    void getKeys(std::vector<RBS::String>& out) const;
    // Whether the form last parsed was the binary one.
    bool isBinary() const { return m_binary; }

    // iResource
    eResourceType getType() const override { return RESOURCE_TYPE_CURVE_SET; }
    const RBS::String& getName() const override { return m_name; }
    // Reads the file again in the form it had when it was first read, as parse does.
    void reload() override;
    void releaseDevice() override {}
    void restoreDevice() override {}

private:
    class cBinaryReader;
    using Curves = std::map<RBS::String, std::unique_ptr<cCurve>>;

    // One pass over the bytes in the kept form, then the curves it did not define leave the lookup.
    void read(const char* bytes, uint32_t size);
    void readBinary(cBinaryReader& reader);
    void readFolderList(cBinaryReader& reader, const RBS::String& prefix, uint32_t depth);
    void readCurveList(cBinaryReader& reader, const RBS::String& prefix);
    void readXmlElement(const iXml& element, const RBS::String& prefix, uint32_t depth);
    // Loads the curve of the key from the definition that readDefinition fills.
    template <class ReadDefinition>
    void store(const RBS::String& key, ReadDefinition&& readDefinition);
    // The key of a folder's contents under the prefix.
    static RBS::String folderPrefix(const RBS::String& prefix, const RBS::String& folderName);
    // Throws when a folder inside the depth would nest too deep.
    void checkFolderDepth(uint32_t depth) const;

    RBS::String m_name;
    bool m_binary = false;
    Curves m_curves;
    // While a pass runs: the keys it has not defined yet.
    std::set<RBS::String> m_reloadKeys;
    // Curves that a pass no longer defined: out of the lookup, alive for whoever still holds one.
    Curves m_dropped;
};
