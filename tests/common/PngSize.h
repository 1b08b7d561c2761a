#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace test {

// The width and height a PNG file's header (its IHDR chunk) gives; zero when the bytes are no PNG.
inline std::pair<unsigned, unsigned> pngSize(const std::string& bytes)
{
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    const auto word = [&bytes](size_t at) {
        return unsigned(uint8_t(bytes[at])) << 24 | unsigned(uint8_t(bytes[at + 1])) << 16 |
               unsigned(uint8_t(bytes[at + 2])) << 8 | unsigned(uint8_t(bytes[at + 3]));
    };
    return {word(16), word(20)};
}

} // namespace test
