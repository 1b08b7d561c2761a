/*
 * Turns one tree of curve descriptions into the bytes of a curve file, binary or XML, so that the
 * same content can be fed to both readers. Both forms walk the tree recursively, a folder's inner
 * folders before its curves, and append to one string passed down by reference. No state is kept
 * between calls. Names go into the XML unescaped, so they must not hold quotes, ampersands or
 * angle brackets.
 */
#pragma once

#include "engine/base/Curve.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace test {

struct CurveSpec
{
    std::string name;
    cCurve::sDefinition definition;
};

// A folder of a curve file; the root's name is not written.
struct CurveFolderSpec
{
    std::string name;
    std::vector<CurveFolderSpec> folders;
    std::vector<CurveSpec> curves;
};

// Writes one description of curves in both forms of a curve file.
class CurveFileWriter
{
public:
    static std::string binary(const CurveFolderSpec& root)
    {
        std::string out = "BCRV";
        // Built from a count and a character because a literal of zero bytes would append as an
        // empty string.
        out += std::string(2, '\0');
        writeContents(out, root);
        return out;
    }

    static std::string xml(const CurveFolderSpec& root)
    {
        std::string out = "<?xml version=\"1.0\"?>\n<Curves";
        writeXmlContents(out, root, 0);
        out += "</Curves>\n";
        return out;
    }

    // Lowest byte first, whatever the host's byte order: 0x3F800000 goes out as 00 00 80 3F.
    // Public because tests also assemble damaged files from it.
    static void writeU32(std::string& out, uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            out += char(uint8_t(value >> shift));
    }
    static void writeString(std::string& out, const std::string& text)
    {
        writeU32(out, uint32_t(text.size()));
        out += text;
    }

private:
    // Copies the bit pattern, so the reader can get exactly the same float back.
    static void writeFloat(std::string& out, float value) { writeU32(out, std::bit_cast<uint32_t>(value)); }
    static void writeVector(std::string& out, const Vector2& v)
    {
        writeFloat(out, v.x);
        writeFloat(out, v.y);
    }

    static void writeContents(std::string& out, const CurveFolderSpec& folder)
    {
        writeU32(out, uint32_t(folder.folders.size()));
        for (const CurveFolderSpec& inner : folder.folders) {
            writeString(out, inner.name);
            // An entry with an empty name ends after its zero length: neither the two bytes nor
            // any contents follow, though it still counts in the number written before the list.
            if (inner.name.empty())
                continue;
            out += "\x01\x02";
            writeContents(out, inner);
        }
        writeU32(out, uint32_t(folder.curves.size()));
        for (const CurveSpec& curve : folder.curves) {
            writeString(out, curve.name);
            if (curve.name.empty())
                continue;
            const cCurve::sDefinition& d = curve.definition;
            // A record takes 5 + 2 + 4 + 4 = 15 bytes up to its point count, and a point 6 * 4 + 1
            // = 25. The tests of cut files depend on these sizes.
            out += std::string("\x07\x01\x02\x03\x04", 5);
            out += char(d.leftExtension);
            out += char(d.rightExtension);
            writeFloat(out, d.minValue);
            writeFloat(out, d.maxValue);
            writeU32(out, uint32_t(d.points.size()));
            for (const cCurve::sPoint& point : d.points) {
                writeVector(out, point.position);
                writeVector(out, point.leftAnchor);
                writeVector(out, point.rightAnchor);
                out += '\x09';
            }
        }
    }

    static std::string number(float value)
    {
        char text[32];
        // Nine significant digits are enough to restore any finite float exactly, which lets tests
        // compare the two forms with plain equality.
        std::snprintf(text, sizeof text, "%.9g", double(value));
        return text;
    }
    static std::string vector(const Vector2& v) { return number(v.x) + "," + number(v.y); }
    static std::string attribute(const std::string& name, const std::string& value)
    {
        return " " + name + "=\"" + value + "\"";
    }

    // The attributes of the element already open, then its children; the caller closes it.
    static void writeXmlContents(std::string& out, const CurveFolderSpec& folder, int depth)
    {
        // Indexed by the extension's numeric value, so the order must follow the enum and the
        // value must lie between 0 and 4. Curves with other values can be written in binary form
        // only.
        static const char* const extensionNames[] = {"Constant", "Linear", "Loop", "PingPong", "RelativeLoop"};
        const std::string indent(size_t(depth + 1) * 2, ' ');
        out += attribute("folder_count", std::to_string(folder.folders.size()));
        out += attribute("count", std::to_string(folder.curves.size())) + ">\n";
        for (size_t i = 0; i < folder.folders.size(); ++i) {
            // Tags are numbered from 1 within their own list, so the second folder becomes
            // Folder2, whatever its name.
            const std::string tag = "Folder" + std::to_string(i + 1);
            // Unlike in the binary form, an entry with an empty name is written in full here, and
            // leaving it out is up to the reader.
            out += indent + "<" + tag + attribute("name", folder.folders[i].name);
            writeXmlContents(out, folder.folders[i], depth + 1);
            out += indent + "</" + tag + ">\n";
        }
        for (size_t i = 0; i < folder.curves.size(); ++i) {
            const CurveSpec& curve = folder.curves[i];
            const cCurve::sDefinition& d = curve.definition;
            const std::string tag = "Curve" + std::to_string(i + 1);
            out += indent + "<" + tag + attribute("name", curve.name) +
                   attribute("point_count", std::to_string(d.points.size()));
            // Left out at their defaults, as the reader expects.
            if (d.minValue != cCurve::kResetMinValue)
                out += attribute("min_value", number(d.minValue));
            if (d.maxValue != cCurve::kResetMaxValue)
                out += attribute("max_value", number(d.maxValue));
            if (d.leftExtension != cCurve::EXTENSION_CONSTANT)
                out += attribute("left_extension", extensionNames[d.leftExtension]);
            if (d.rightExtension != cCurve::EXTENSION_CONSTANT)
                out += attribute("right_extension", extensionNames[d.rightExtension]);
            out += ">\n";
            for (size_t k = 0; k < d.points.size(); ++k) {
                const cCurve::sPoint& point = d.points[k];
                out += indent + "  <Point" + std::to_string(k + 1) + attribute("position", vector(point.position)) +
                       attribute("left_anchor", vector(point.leftAnchor)) +
                       attribute("right_anchor", vector(point.rightAnchor)) + "/>\n";
            }
            out += indent + "</" + tag + ">\n";
        }
    }
};

} // namespace test
