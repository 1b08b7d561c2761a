/*
 * Manages one heap block, freeing the old before allocating the new, so a failed resize leaves an
 * empty buffer of size 0.
 */
#include "engine/files/ByteBuffer.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"

#include <new>

void cByteBuffer::resize(uint32_t size)
{
    release();
    if (size == 0)
        return;
    m_data = new (std::nothrow) uint8_t[size];
    if (!m_data)
        throw Debug::Exception(getLocalizedText("error_cannol_allocate_memory"));
    m_size = size;
}

void cByteBuffer::release()
{
    delete[] m_data;
    m_data = nullptr;
    m_size = 0;
}
