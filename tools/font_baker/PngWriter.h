#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a PNG file of 8-bit R, G, B, A pixels (rows top to bottom). Throws
// std::runtime_error with libpng's message when it cannot encode them.
std::string writePng(const std::vector<uint8_t>& pixels, unsigned width, unsigned height);
