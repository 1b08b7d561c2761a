#pragma once

// Builds small image files in memory for the decoder tests and the fuzz seeds: PNG through libpng,
// JPEG through libjpeg, PVR from hand-made PVRTC blocks.

#include <png.h>

#include <cstdio>
#include <jpeglib.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

struct sPngSpec
{
    unsigned width = 1;
    unsigned height = 1;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    // Rows as PNG stores them for the colour type and depth (16-bit samples big-endian).
    std::vector<uint8_t> data;
    std::vector<png_color> palette;
    // tRNS: alpha per palette entry, or the transparent colour of grey and RGB images.
    std::vector<uint8_t> paletteAlpha;
    std::optional<png_color_16> transparentColor;
    std::optional<png_color_8> significantBits;
    std::optional<double> gamma;
    // A tEXt chunk whose CRC is damaged, between IHDR and the image data.
    bool damagedTextChunk = false;
};

inline void appendPngBytes(png_structp png, png_bytep data, size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

inline size_t getPngRowBytes(const sPngSpec& spec)
{
    const int channels = spec.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                         : spec.colorType == PNG_COLOR_TYPE_RGB     ? 3
                         : spec.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                       : 1;
    return (size_t(spec.width) * channels * spec.bitDepth + 7) / 8;
}

// The libpng calls of encodePng, in a frame of their own that holds no C++ object: a long jump out
// of libpng skips no destructor and clobbers no live variable. False when libpng gave up.
inline bool writePng(png_structp png, png_infop info, const sPngSpec& spec, png_bytep* rows, std::string* out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, &appendPngBytes, nullptr);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty())
        png_set_PLTE(png, info, spec.palette.data(), int(spec.palette.size()));
    if (!spec.paletteAlpha.empty())
        png_set_tRNS(png, info, spec.paletteAlpha.data(), int(spec.paletteAlpha.size()), nullptr);
    if (spec.transparentColor)
        png_set_tRNS(png, info, nullptr, 0, &*spec.transparentColor);
    if (spec.significantBits)
        png_set_sBIT(png, info, &*spec.significantBits);
    if (spec.gamma)
        png_set_gAMA(png, info, *spec.gamma);
    png_write_info(png, info);
    if (spec.damagedTextChunk)
    {
        static const png_byte name[5] = "tEXt";
        static const png_byte text[] = "note\0damaged";
        png_write_chunk(png, name, text, sizeof text - 1);
        (*out)[out->size() - 1] ^= 0x55;
    }
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

inline std::string encodePng(const sPngSpec& spec)
{
    const size_t rowBytes = getPngRowBytes(spec);
    if (spec.data.size() != rowBytes * spec.height)
        throw std::runtime_error("test image data does not match its size");
    std::vector<png_bytep> rows(spec.height);
    for (unsigned y = 0; y < spec.height; ++y)
        rows[y] = const_cast<png_bytep>(spec.data.data() + y * rowBytes);
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool written = writePng(png, info, spec, rows.data(), &out);
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw std::runtime_error("libpng could not write the test image");
    return out;
}

// The byte offset of the IHDR's width field and the IHDR's CRC in every PNG.
constexpr size_t kPngWidthOffset = 16;
constexpr size_t kPngIhdrCrcOffset = 29;

inline void putBigEndian32(std::string& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(value >> (24 - 8 * i));
}

// The PNG with other sizes in its IHDR and the IHDR's CRC made to match.
inline std::string withPngSize(std::string png, uint32_t width, uint32_t height)
{
    putBigEndian32(png, kPngWidthOffset, width);
    putBigEndian32(png, kPngWidthOffset + 4, height);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    putBigEndian32(png, kPngIhdrCrcOffset, uint32_t(crc));
    return png;
}

struct sJpegSpec
{
    unsigned width = 1;
    unsigned height = 1;
    int components = 3;
    J_COLOR_SPACE colorSpace = JCS_RGB;
    int quality = 100;
    bool progressive = false;
    // Without a JFIF header, an APP1 "Exif" marker comes first.
    bool jfif = true;
    std::vector<uint8_t> samples; // width x height x components
};

inline std::string encodeJpeg(const sJpegSpec& spec)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = spec.width;
    info.image_height = spec.height;
    info.input_components = spec.components;
    info.in_color_space = spec.colorSpace;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, spec.quality, TRUE);
    // No chroma subsampling, so flat colours come back close.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (spec.progressive)
        jpeg_simple_progression(&info);
    info.write_JFIF_header = spec.jfif ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    if (!spec.jfif) {
        const JOCTET exif[] = {'E', 'x', 'i', 'f', 0, 0};
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif, sizeof exif);
    }
    std::vector<uint8_t> samples = spec.samples;
    for (unsigned y = 0; y < spec.height; ++y) {
        JSAMPROW row = samples.data() + size_t(y) * spec.width * spec.components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// The offset of the height field of the first SOFn marker (the width follows), or npos.
inline size_t findJpegSizeOffset(const std::string& jpeg)
{
    for (size_t i = 2; i + 9 < jpeg.size();) {
        if (uint8_t(jpeg[i]) != 0xFF)
            return std::string::npos;
        const uint8_t marker = uint8_t(jpeg[i + 1]);
        if (marker >= 0xC0 && marker <= 0xC2)
            return i + 5;
        i += 2 + (uint8_t(jpeg[i + 2]) << 8 | uint8_t(jpeg[i + 3]));
    }
    return std::string::npos;
}

// The JPEG with its last scan (SOS segment and its entropy-coded data) repeated `copies` more times.
inline std::string withRepeatedLastScan(const std::string& jpeg, int copies)
{
    size_t start = std::string::npos;
    size_t end = 0;
    for (size_t i = 2; i + 3 < jpeg.size() && uint8_t(jpeg[i + 1]) != 0xD9;) {
        const size_t length = uint8_t(jpeg[i + 2]) << 8 | uint8_t(jpeg[i + 3]);
        if (uint8_t(jpeg[i + 1]) != 0xDA) {
            i += 2 + length;
            continue;
        }
        // The data runs to the next marker that is neither a stuffed zero nor a restart marker.
        size_t k = i + 2 + length;
        while (k + 1 < jpeg.size() && !(uint8_t(jpeg[k]) == 0xFF && jpeg[k + 1] != 0 &&
                                        !(uint8_t(jpeg[k + 1]) >= 0xD0 && uint8_t(jpeg[k + 1]) <= 0xD7)))
            ++k;
        start = i;
        end = i = k;
    }
    if (start == std::string::npos)
        throw std::runtime_error("no scan in the test JPEG");
    std::string out = jpeg.substr(0, end);
    for (int c = 0; c < copies; ++c)
        out += jpeg.substr(start, end - start);
    return out + jpeg.substr(end);
}

// One PVRTC block: the modulation word, then the colour word.
struct sPvrtcBlock
{
    uint32_t modulation;
    uint32_t color;
};

constexpr uint8_t kPvrtc2Bpp = 0x18;
constexpr uint8_t kPvrtc4Bpp = 0x19;

inline void putLittleEndian32(std::string& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(value >> (8 * i));
}

// A legacy PVR file: the 52-byte header, then the blocks in the order given (already twiddled).
// The data-size field tells the blocks' size unless dataSize says otherwise.
inline std::string makePvr(unsigned width, unsigned height, uint8_t pixelFormat, const std::vector<sPvrtcBlock>& blocks,
                           std::optional<uint32_t> dataSize = std::nullopt)
{
    std::string bytes(52, '\0');
    putLittleEndian32(bytes, 0, 52);
    putLittleEndian32(bytes, 4, height);
    putLittleEndian32(bytes, 8, width);
    putLittleEndian32(bytes, 16, 0x8000u | pixelFormat);
    putLittleEndian32(bytes, 20, dataSize ? *dataSize : uint32_t(blocks.size() * 8));
    putLittleEndian32(bytes, 24, pixelFormat == kPvrtc2Bpp ? 2 : 4);
    bytes.replace(44, 4, "PVR!");
    for (const sPvrtcBlock& block : blocks) {
        bytes.append(4, '\0');
        putLittleEndian32(bytes, bytes.size() - 4, block.modulation);
        bytes.append(4, '\0');
        putLittleEndian32(bytes, bytes.size() - 4, block.color);
    }
    return bytes;
}

} // namespace test
