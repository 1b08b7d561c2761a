#pragma once

#include <cstdint>

// An owned heap byte block; destroying or releasing it frees the block and zeroes the fields.
class cByteBuffer
{
public:
    cByteBuffer() = default;
    // Throws Debug::Exception ("error_cannol_allocate_memory") when the block cannot be allocated.
    explicit cByteBuffer(uint32_t size) { resize(size); }
    ~cByteBuffer() { release(); }
    cByteBuffer(const cByteBuffer&) = delete;
    cByteBuffer& operator=(const cByteBuffer&) = delete;

    // Frees the old block, then allocates size bytes (none for 0); the content is not kept.
    void resize(uint32_t size);
    void release();

    uint8_t* getData() const { return m_data; }
    uint32_t getSize() const { return m_size; }

private:
    uint8_t* m_data = nullptr;
    uint32_t m_size = 0;
};
