/*
 * Loads one file into a buffer with a single read.
 */
#include "engine/files/ReadWholeFile.h"

#include "engine/base/Exception.h"
#include "engine/base/iFileManager.h"

#include <memory>

uint32_t readWholeFile(const RBS::String& name, cByteBuffer& buffer)
{
    iFileManager* files = iFileManager::getInstance();
    if (!files)
        throw Debug::Exception("No file manager to read \"" + name + "\".");
    // The file object belongs to this function, so it is released on return and also when getSize,
    // resize or read throws.
    const std::unique_ptr<iFile> file(files->open(name, FILE_MODE_READ));
    buffer.resize(file->getSize());
    // An empty file has no buffer to read into.
    return buffer.getSize() ? file->read(buffer.getData(), buffer.getSize()) : 0;
}
