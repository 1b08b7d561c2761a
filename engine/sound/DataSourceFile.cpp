/*
 * Answers reads at any offset from one file that stays open, with the size taken once at opening.
 */
#include "engine/sound/DataSourceFile.h"

#include "engine/base/iFileManager.h"

// m_file is declared before m_size, so it is open when its size is asked.
DataSourceFile::DataSourceFile(const RBS::String& fileName)
    : m_file(iFileManager::getInstance()->open(fileName, FILE_MODE_READ)), m_size(m_file->getSize())
{
}

uint32_t DataSourceFile::readAt(void* buffer, uint32_t count, uint32_t offset)
{
    if (offset >= m_size || count == 0)
        return 0;
    cScopedLock lock(m_mutex);
    if (m_file->seek(int32_t(offset), 0) != offset)
        return 0;
    return m_file->read(buffer, count);
}
