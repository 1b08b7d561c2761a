#pragma once

#include "tools/picture_maker/Canvas.h"
#include "tools/picture_maker/DressingPictures.h"

// The sample obstacles' pictures (game/objects/obstacles/ of the data folder), each on a clear
// background: a tree and the stump it leaves, a berry bush and its bare twigs, a boulder and its
// rubble. Each is drawn on the canvas size below, then enlarged and finished (ObjectLook.h).
namespace pictures {

constexpr unsigned kBushWidth = 40;
constexpr unsigned kBushHeight = 32;
constexpr unsigned kBoulderWidth = 56;
constexpr unsigned kBoulderHeight = 40;

// A leafy tree: clumps of kTreeCrown, shaded below and lit above, on a trunk with roots.
cCanvas makeOak();
// The tree's other forms on the same canvas and trunk: a fir, a fir under snow and a bare tree with
// snow on its boughs for the snow, a windswept birch with rowan berries for the heath.
cCanvas makePineTree();
cCanvas makeSnowyFir();
cCanvas makeBareTree();
cCanvas makeHeathTree();
// The stump of the tree, on a canvas of the tree's size.
cCanvas makeStump();
// Leaves with red berries, and the twigs left once they are picked.
cCanvas makeBush();
// The bush's other forms: a bramble with blackberries, holly under snow, low bilberry for the heath.
cCanvas makeBramble();
cCanvas makeSnowyBush();
cCanvas makeHeathBush();
cCanvas makeBareBush();
cCanvas makeBoulder();
cCanvas makeRubble();

} // namespace pictures
