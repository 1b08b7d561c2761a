#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace test {

// Builds ".rbf" bytes record by record, so that a test can also cut a file short or break it.
class RbfBuilder
{
public:
    explicit RbfBuilder(uint16_t count, const std::string& magic = "TFBR") : m_bytes(magic) { u16(count); }

    RbfBuilder& glyph(uint16_t code, float left, float top, float right, float bottom, float advance)
    {
        u16(code);
        for (const float value : {left, top, right, bottom, advance})
            f32(value);
        return *this;
    }
    RbfBuilder& skippedBlock()
    {
        m_bytes.append("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
        return *this;
    }
    RbfBuilder& offset(uint16_t code, float x, float y)
    {
        u16(code);
        f32(x);
        f32(y);
        return *this;
    }
    RbfBuilder& kerning(uint16_t first, uint16_t second, float x, float y)
    {
        u16(first);
        u16(second);
        f32(x);
        f32(y);
        return *this;
    }
    // The bytes without the last count of them.
    std::string cut(size_t count) const { return m_bytes.substr(0, m_bytes.size() - count); }
    const std::string& bytes() const { return m_bytes; }

private:
    void u16(uint16_t value)
    {
        m_bytes += char(value & 0xFF);
        m_bytes += char(value >> 8);
    }
    void f32(float value)
    {
        const uint32_t bits = std::bit_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes += char(bits >> shift);
    }

    std::string m_bytes;
};

} // namespace test
