#include "engine/graphics/PngHelper.h"

#include "engine/base/Exception.h"
#include "engine/base/iLogManager.h"
#include "engine/graphics/LogFromCallback.h"
#include "engine/graphics/PixelConversion.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// The largest block libpng may allocate.
constexpr png_alloc_size_t kMaxAllocation = 16 << 20;

struct sPngHeader
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    int interlace = 0;
};

// libpng's read and info structures over one file. libpng reports an error by calling onError,
// which long-jumps back to the setjmp of the member that called into libpng. Those members hold
// no object with a destructor, and every C++ call made from a libpng callback returns before the
// jump, so the jump skips nothing; the caller then throws from ordinary code.
class PngReader
{
public:
    explicit PngReader(iFile* file) : m_file(file)
    {
        m_png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, this, &PngReader::onError, &PngReader::onWarning,
                                         nullptr, &PngReader::allocate, &PngReader::release);
        if (!m_png)
            throw Debug::Exception("png_create_read_struct: failed");
        m_info = png_create_info_struct(m_png);
        if (!m_info) {
            png_destroy_read_struct(&m_png, nullptr, nullptr);
            throw Debug::Exception("png_create_info_struct: failed");
        }
        png_set_read_fn(m_png, this, &PngReader::onRead);
        png_set_user_limits(m_png, kMaxTextureSide, kMaxTextureSide);
    }
    ~PngReader() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // The message of the last libpng error.
    const char* getError() const { return m_error; }

    bool readHeader(sPngHeader& header)
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_read_info(m_png, m_info);
        png_get_IHDR(m_png, m_info, &header.width, &header.height, &header.bitDepth, &header.colorType,
                     &header.interlace, nullptr, nullptr);
        return true;
    }

    // Asks libpng for rows of 8-bit R, G, B, A.
    bool requestRgba(const sPngHeader& header)
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_set_packing(m_png);
        if (header.colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(m_png);
        if (header.bitDepth == 16)
            png_set_scale_16(m_png);
        if (header.colorType == PNG_COLOR_TYPE_GRAY || header.colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
            png_set_gray_to_rgb(m_png);
            if (header.colorType == PNG_COLOR_TYPE_GRAY && header.bitDepth < 8)
                png_set_expand_gray_1_2_4_to_8(m_png);
        }
        if (png_get_valid(m_png, m_info, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(m_png);
        double fileGamma = 0.45455;
        png_get_gAMA(m_png, m_info, &fileGamma);
        png_set_gamma(m_png, 2.2, fileGamma);
        png_set_add_alpha(m_png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(m_png, m_info);
        return true;
    }

    size_t getRowBytes() const { return png_get_rowbytes(m_png, m_info); }

    bool readRow(uint8_t* row)
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_read_row(m_png, row, nullptr);
        return true;
    }

    bool readEnd()
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_read_end(m_png, nullptr);
        return true;
    }

private:
    static void onError(png_structp png, png_const_charp message)
    {
        auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
        std::strncpy(reader->m_error, message ? message : "", sizeof reader->m_error - 1);
        png_longjmp(png, 1);
    }

    static void onWarning(png_structp, png_const_charp message)
    {
        logFromCallback(eLogLevel::Warning, "PNG warning: ", message ? message : "");
    }

    // libpng only warns about an ancillary chunk longer than its limit and then allocates the length
    // the chunk claims, up to 2 GB; no block it needs for an image within the texture limits is
    // anywhere near kMaxAllocation, so a larger request fails as libpng's out-of-memory error.
    static png_voidp allocate(png_structp, png_alloc_size_t size)
    {
        return size <= kMaxAllocation ? std::malloc(size) : nullptr;
    }
    static void release(png_structp, png_voidp block) { std::free(block); }

    static void onRead(png_structp png, png_bytep data, size_t length)
    {
        if (!static_cast<PngReader*>(png_get_io_ptr(png))->readFile(data, length))
            png_error(png, "Read Error");
    }

    // Exceptions of the file end here: they must not cross libpng.
    bool readFile(uint8_t* data, size_t length) noexcept
    {
        try {
            return length <= UINT32_MAX && m_file->read(data, uint32_t(length)) == length;
        } catch (...) {
            return false;
        }
    }

    iFile* m_file;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    char m_error[256] = {};
};

[[noreturn]] void throwPngError(const PngReader& reader)
{
    writeDecoderLine(eLogLevel::Error, RBS::String("PNG Error: ") + RBS::String(reader.getError()));
    throw Debug::Exception("Undefined PNG Error");
}

} // namespace

PngHelper::PngHelper(eTextureLoadFormat defaultFormat, bool roundToPowerOfTwo, CreationDelegate* onCreate,
                     RowDelegate* onRows)
    : iImageHelper(defaultFormat, roundToPowerOfTwo, onCreate, onRows)
{
}

bool PngHelper::canLoad(iFile* file)
{
    uint8_t bytes[sizeof kSignature];
    return peek(file, bytes, sizeof bytes) && std::memcmp(bytes, kSignature, sizeof bytes) == 0;
}

void PngHelper::load(iFile* file, eTextureLoadFormat requested, sTextureSize& imageSize, sTextureSize& textureSize)
{
    const eTextureLoadFormat format = resolveFormat(requested);
    PngReader reader(file);
    sPngHeader header;
    if (!reader.readHeader(header))
        throwPngError(reader);
    if (header.interlace != PNG_INTERLACE_NONE)
        throw Debug::Exception("PNG Error: interlaced png is not supported");
    if (!reader.requestRgba(header))
        throwPngError(reader);
    const size_t rowBytes = reader.getRowBytes();
    if (rowBytes != size_t(header.width) * 4)
        throw Debug::Exception("Undefined PNG Error");

    announce(header.width, header.height, format, imageSize, textureSize);
    std::vector<uint8_t> row(rowBytes);
    for (png_uint_32 y = 0; y < header.height; ++y) {
        if (!reader.readRow(row.data()))
            throwPngError(reader);
        packRow(row.data(), CHANNEL_ORDER_RGBA, header.width, format, row.data());
        deliverRows(y, header.width, 1, format, row.data());
    }
    if (!reader.readEnd())
        throwPngError(reader);
}
