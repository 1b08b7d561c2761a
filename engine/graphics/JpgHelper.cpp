#include "engine/graphics/JpgHelper.h"

#include "engine/base/Exception.h"
#include "engine/files/ByteBuffer.h"
#include "engine/graphics/JpegErrorManager.h"
#include "engine/graphics/PixelConversion.h"

#include <cstring>
#include <vector>

namespace {

// Each scan of a progressive image passes over the whole image, so a small file repeating scans
// could keep the decoder busy for minutes; encoders write about ten.
constexpr int kMaxScans = 100;

void onProgress(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        sJpegErrorManager::fail(info, "too many scans");
}

// libjpeg's decompressor over bytes in memory. Each member that calls into libjpeg sets the jump
// target of the error manager first and holds no object with a destructor (JpegErrorManager.h).
class JpegDecompressor
{
public:
    JpegDecompressor()
    {
        // Zeroed, so destroying it is safe even when its creation failed.
        std::memset(&m_info, 0, sizeof m_info);
        m_info.err = m_error.init();
    }
    ~JpegDecompressor() { jpeg_destroy_decompress(&m_info); }
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;

    const jpeg_decompress_struct& getInfo() const { return m_info; }
    const char* getError() const { return m_error.message; }

    bool readHeader(const uint8_t* bytes, uint32_t size)
    {
        if (setjmp(m_error.jump))
            return false;
        jpeg_create_decompress(&m_info);
        m_progress.progress_monitor = &onProgress;
        m_info.progress = &m_progress;
        jpeg_mem_src(&m_info, bytes, size);
        jpeg_read_header(&m_info, TRUE);
        return true;
    }

    bool start()
    {
        if (setjmp(m_error.jump))
            return false;
        jpeg_start_decompress(&m_info);
        return true;
    }

    // One scanline of R, G, B samples; lines tells how many came (0 or 1).
    bool readScanline(uint8_t* samples, JDIMENSION& lines)
    {
        if (setjmp(m_error.jump))
            return false;
        JSAMPROW row = samples;
        lines = jpeg_read_scanlines(&m_info, &row, 1);
        return true;
    }

    bool finish()
    {
        if (setjmp(m_error.jump))
            return false;
        jpeg_finish_decompress(&m_info);
        return true;
    }

private:
    jpeg_decompress_struct m_info;
    sJpegErrorManager m_error;
    jpeg_progress_mgr m_progress = {};
};

[[noreturn]] void throwJpegError(const char* message)
{
    throw Debug::Exception(RBS::String("JPEG Internal Error or data corrupt: ") + RBS::String(message));
}

const uint8_t kStart[4] = {0xFF, 0xD8, 0xFF, 0xE0};
const uint8_t kJfif[5] = {'J', 'F', 'I', 'F', 0};

} // namespace

JpgHelper::JpgHelper(eTextureLoadFormat defaultFormat, bool roundToPowerOfTwo, CreationDelegate* onCreate,
                     RowDelegate* onRows)
    : iImageHelper(defaultFormat, roundToPowerOfTwo, onCreate, onRows)
{
}

bool JpgHelper::canLoad(iFile* file)
{
    uint8_t bytes[11];
    return peek(file, bytes, sizeof bytes) && std::memcmp(bytes, kStart, sizeof kStart) == 0 &&
           std::memcmp(bytes + 6, kJfif, sizeof kJfif) == 0;
}

void JpgHelper::load(iFile* file, eTextureLoadFormat requested, sTextureSize& imageSize, sTextureSize& textureSize)
{
    const eTextureLoadFormat format = resolveFormat(requested);
    cByteBuffer bytes(file->getSize());
    const uint32_t size = bytes.getSize() ? file->read(bytes.getData(), bytes.getSize()) : 0;

    JpegDecompressor decompressor;
    if (!decompressor.readHeader(bytes.getData(), size))
        throwJpegError(decompressor.getError());
    const jpeg_decompress_struct& info = decompressor.getInfo();
    if (info.out_color_space != JCS_RGB)
        throw Debug::Exception("JPEG: only 24-bits RGB");
    // Before libjpeg allocates for the image (a progressive one is buffered whole).
    checkTextureSize(info.image_width, info.image_height);
    if (!decompressor.start())
        throwJpegError(decompressor.getError());
    if (info.output_components != 3)
        throw Debug::Exception("JPEG: only 24-bits RGB");

    const unsigned width = info.output_width;
    announce(width, info.output_height, format, imageSize, textureSize);
    // 16-bit texels are packed in place over the samples; 4-byte ones need a row of their own.
    std::vector<uint8_t> samples(size_t(width) * 3);
    std::vector<uint8_t> wideTexels(getTexelSize(format) > 3 ? size_t(width) * 4 : 0);
    uint8_t* texels = wideTexels.empty() ? samples.data() : wideTexels.data();
    for (unsigned y = 0; info.output_scanline < info.output_height; ++y) {
        JDIMENSION lines = 0;
        if (!decompressor.readScanline(samples.data(), lines))
            throwJpegError(decompressor.getError());
        // Data in memory never suspends; no line would mean looping forever.
        if (lines != 1)
            throwJpegError("no scanline was decoded");
        packRow(samples.data(), CHANNEL_ORDER_RGB, width, format, texels);
        deliverRows(y, width, 1, format, texels);
    }
    if (!decompressor.finish())
        throwJpegError(decompressor.getError());
}
