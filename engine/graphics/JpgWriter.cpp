/*
 * Compresses rows of texels into a JPEG file. writeJpeg checks its arguments before it opens the
 * file, then takes a JpegCompressor through start, one writeRow for each image row, and finish, in
 * that order. Compressed bytes gather in the buffer of sFileDestination and go to the iFile when
 * it fills up and once more at the end. A libjpeg error or a failed write jumps back into the
 * compressor's member, which returns false, and writeJpeg throws with the stored message.
 */
#include "engine/graphics/JpgWriter.h"

#include "engine/base/Exception.h"
#include "engine/base/Path.h"
#include "engine/base/iFileManager.h"
#include "engine/graphics/JpegErrorManager.h"
#include "engine/graphics/PixelConversion.h"
#include "engine/graphics/TextureFormat.h"

#include <jerror.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A libjpeg destination that writes through an iFile in pieces of a fixed buffer.
struct sFileDestination
{
    jpeg_destination_mgr manager; // first, so libjpeg's pointer to it is a pointer to the whole
    iFile* file;
    JOCTET buffer[4096];
};

sFileDestination& destinationOf(j_compress_ptr info) { return *reinterpret_cast<sFileDestination*>(info->dest); }

// Exceptions of the file end here: they must not cross libjpeg.
bool writeBytes(iFile* file, const JOCTET* bytes, size_t count) noexcept
{
    try {
        // A short write counts as a failure too. The cast loses nothing, as the callers pass at
        // most the 4096 bytes of the buffer.
        return file->write(bytes, uint32_t(count)) == count;
    } catch (...) {
        return false;
    }
}

void onInitDestination(j_compress_ptr info)
{
    sFileDestination& destination = destinationOf(info);
    destination.manager.next_output_byte = destination.buffer;
    destination.manager.free_in_buffer = sizeof destination.buffer;
}

boolean onEmptyOutputBuffer(j_compress_ptr info)
{
    sFileDestination& destination = destinationOf(info);
    // libjpeg calls this when the buffer is full and may not have updated free_in_buffer, so the
    // whole buffer is written without looking at the counters.
    if (!writeBytes(destination.file, destination.buffer, sizeof destination.buffer))
        ERREXIT(info, JERR_FILE_WRITE);
    onInitDestination(info);
    // FALSE would tell libjpeg to suspend instead of going on with the emptied buffer.
    return TRUE;
}

void onTermDestination(j_compress_ptr info)
{
    sFileDestination& destination = destinationOf(info);
    // The last piece is usually partial: with 4000 of the 4096 bytes still free, 96 are written.
    const size_t count = sizeof destination.buffer - destination.manager.free_in_buffer;
    if (!writeBytes(destination.file, destination.buffer, count))
        ERREXIT(info, JERR_FILE_WRITE);
}

// libjpeg's compressor into a file. Each member that calls into libjpeg sets the jump target of the
// error manager first and holds no object with a destructor (JpegErrorManager.h).
class JpegCompressor
{
public:
    explicit JpegCompressor(iFile* file)
    {
        // Zeroed, so destroying it is safe even when its creation failed.
        std::memset(&m_info, 0, sizeof m_info);
        m_info.err = m_error.init();
        m_destination.manager.init_destination = &onInitDestination;
        m_destination.manager.empty_output_buffer = &onEmptyOutputBuffer;
        m_destination.manager.term_destination = &onTermDestination;
        // Only borrowed: the file must outlive the compressor's last call.
        m_destination.file = file;
    }
    ~JpegCompressor() { jpeg_destroy_compress(&m_info); }
    JpegCompressor(const JpegCompressor&) = delete;
    JpegCompressor& operator=(const JpegCompressor&) = delete;

    const char* getError() const { return m_error.message; }

    bool start(unsigned width, unsigned height)
    {
        if (setjmp(m_error.jump))
            return false;
        // This clears the structure apart from err, so the destination and the image fields can
        // only be set after it.
        jpeg_create_compress(&m_info);
        m_info.dest = &m_destination.manager;
        m_info.image_width = width;
        m_info.image_height = height;
        m_info.input_components = 3;
        m_info.in_color_space = JCS_RGB;
        // The defaults are chosen from in_color_space, which therefore has to be set before.
        jpeg_set_defaults(&m_info);
        jpeg_start_compress(&m_info, TRUE);
        return true;
    }

    bool writeRow(uint8_t* rgb)
    {
        if (setjmp(m_error.jump))
            return false;
        JSAMPROW row = rgb;
        jpeg_write_scanlines(&m_info, &row, 1);
        return true;
    }

    bool finish()
    {
        if (setjmp(m_error.jump))
            return false;
        // Writes out what is left through onTermDestination, so a file error can still turn up
        // here after all rows went well.
        jpeg_finish_compress(&m_info);
        return true;
    }

private:
    jpeg_compress_struct m_info;
    sJpegErrorManager m_error;
    sFileDestination m_destination = {};
};

Debug::Exception writeError(const RBS::String& fileName, const char* message)
{
    return Debug::Exception("Can't write JPEG file \"" + fileName + "\": " + RBS::String(message));
}

} // namespace

void writeJpeg(const RBS::String& fileName, eTextureLoadFormat format, unsigned width, unsigned height,
               unsigned pitch, const uint8_t* pixels)
{
    if (getPathExtension(fileName) != "jpg")
        throw Debug::Exception("Incorrect file format for texture saving");
    if (format != TEXTURE_LOAD_FORMAT_A8R8G8B8 && format != TEXTURE_LOAD_FORMAT_R5G6B5)
        throw Debug::Exception("Incorrect pixel format for texture saving");
    checkTextureSize(width, height);
    // A larger pitch is fine, the extra bytes of each row being skipped; 100 texels of R5G6B5 need
    // a pitch of at least 200.
    if (!pixels || pitch < width * getTexelSize(format))
        throw writeError(fileName, "the rows are shorter than the image is wide");
    iFileManager* files = iFileManager::getInstance();
    if (!files)
        throw writeError(fileName, "there is no file manager");

    // Declared before the compressor, which keeps a plain pointer to it, so it is destroyed after
    // the compressor, also when an exception is thrown.
    const std::unique_ptr<iFile> file(files->open(fileName, FILE_MODE_WRITE));
    JpegCompressor compressor(file.get());
    if (!compressor.start(width, height))
        throw writeError(fileName, compressor.getError());
    std::vector<uint8_t> rgb(size_t(width) * 3);
    for (unsigned y = 0; y < height; ++y) {
        unpackRow(pixels + size_t(y) * pitch, format, width, CHANNEL_ORDER_RGB, rgb.data());
        if (!compressor.writeRow(rgb.data()))
            throw writeError(fileName, compressor.getError());
    }
    if (!compressor.finish())
        throw writeError(fileName, compressor.getError());
    // Without this test a failed flush would pass for a written file.
    if (!file->flush())
        throw writeError(fileName, "the file could not be flushed");
}

void writeJpeg(const RBS::String& fileName, const sImage& image)
{
    checkImage(image);
    const eTextureLoadFormat format = getImageTextureFormat(image);
    // The rows of an sImage are packed, so the pitch is just the bytes of one row. An R8G8B8 image
    // passes checkImage but is refused by the pixel format test of the other overload.
    writeJpeg(fileName, format, image.width, image.height, image.width * getTexelSize(format), image.pixels);
}
