#pragma once

#include "tools/picture_maker/Canvas.h"

// The research places' pictures (game/objects/research/ of the data folder), each on a clear
// background: the library, a domed stone hall with shelves of books behind its arches, and the
// lamp glow that sits in its door, both at kPlaceScale (the hall finished, ObjectLook.h).
namespace pictures {

constexpr unsigned kLibraryWidth = 72;
constexpr unsigned kLibraryHeight = 64;
constexpr unsigned kLibraryGlowSide = 16;

cCanvas makeLibrary();
cCanvas makeLibraryGlow();

} // namespace pictures
