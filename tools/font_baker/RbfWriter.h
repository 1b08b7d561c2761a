#pragma once

#include "tools/font_baker/BakedGlyph.h"

#include <string>
#include <vector>

// The bytes of an ".rbf" metrics file: header, glyph records, the 8-byte block (zeros), offset
// records and kerning records, little-endian. Throws std::runtime_error for more glyphs than a
// 16-bit count holds.
std::string writeRbf(const std::vector<sBakedGlyph>& glyphs, const std::vector<sBakedKerning>& kernings);
