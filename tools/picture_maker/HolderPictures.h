#pragma once

#include "tools/picture_maker/Canvas.h"

// The pictures of the things characters take and of the skill charger (game/objects/places/ of the
// data folder), each on a clear background: the crystal piece and its shine, the sword's piece (a
// broken sword in a mound) and its icon, the skills of work,
// fight and produce (a hammer, a sword and a sheaf on a stone), the icons carried above a character,
// the charger's rack and its charge. The piece, the skills and the rack are finished at kPlaceScale
// (ObjectLook.h).
namespace pictures {

constexpr unsigned kCrystalWidth = 36;
constexpr unsigned kCrystalHeight = 44;
constexpr unsigned kShineSide = 10;
constexpr unsigned kWorkSkillWidth = 36;
constexpr unsigned kWorkSkillHeight = 40;
constexpr unsigned kSwordPieceWidth = 36;
constexpr unsigned kSwordPieceHeight = 44;
constexpr unsigned kCarriedIconSide = 16;
constexpr unsigned kRackWidth = 44;
constexpr unsigned kRackHeight = 56;
constexpr unsigned kChargeSide = 24;

cCanvas makeCrystalPiece();
cCanvas makeCrystalShine();
cCanvas makeSwordPiece();
cCanvas makeSwordIcon();
cCanvas makeWorkSkill();
cCanvas makeFightSkill();
cCanvas makeProduceSkill();
cCanvas makeCrystalIcon();
cCanvas makeWorkSkillIcon();
cCanvas makeFightSkillIcon();
cCanvas makeProduceSkillIcon();
cCanvas makeChargerRack();
cCanvas makeChargerCharge();

} // namespace pictures
