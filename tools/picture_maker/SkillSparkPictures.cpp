/*
 * Draws two small white sparks and returns them paired with their file names. Both use a
 * translucent white for the soft part and an opaque white, painted later, for the bright part, so
 * shape and alpha carry the whole picture.
 */
#include "tools/picture_maker/SkillSparkPictures.h"

namespace pictures {

namespace {

constexpr sRgba kWhite = {255, 255, 255, 255};
constexpr sRgba kHalo = {255, 255, 255, 110};

cCanvas makeGlint()
{
    cCanvas glint(kSkillGlintSide, kSkillGlintSide, kClear);
    const float centre = float(kSkillGlintSide) / 2;
    const float arm = centre - 0.5f;
    const float waist = 1.5f;
    glint.fillCircle(centre, centre, centre / 2, kHalo);
    // Each arm is a triangle on a 3 pixel base through the centre. With centre 8 and arm 7.5 the
    // tips end half a pixel inside the canvas.
    glint.fillTriangle(centre - waist, centre, centre, centre - arm, centre + waist, centre, kWhite);
    glint.fillTriangle(centre - waist, centre, centre, centre + arm, centre + waist, centre, kWhite);
    glint.fillTriangle(centre, centre - waist, centre - arm, centre, centre, centre + waist, kWhite);
    glint.fillTriangle(centre, centre - waist, centre + arm, centre, centre, centre + waist, kWhite);
    glint.fillCircle(centre, centre, 2.0f, kWhite);
    return glint;
}

cCanvas makeStreak()
{
    cCanvas streak(kSkillStreakWidth, kSkillStreakHeight, kClear);
    const float middle = float(kSkillStreakHeight) / 2;
    const float head = float(kSkillStreakWidth) - middle;
    // A thin tail widening into a round head at +x.
    streak.fillTriangle(0.0f, middle, head, 0.0f, head, float(kSkillStreakHeight), kHalo);
    // Centred at x 14 with radius 2, the head just touches the right edge and covers the tail's
    // wide end.
    streak.fillCircle(head, middle, middle, kWhite);
    return streak;
}

} // namespace

std::vector<std::pair<std::string, cCanvas>> makeSkillSparkPictures()
{
    std::vector<std::pair<std::string, cCanvas>> pictures;
    pictures.emplace_back("skill_glint.png", makeGlint());
    pictures.emplace_back("skill_streak.png", makeStreak());
    return pictures;
}

} // namespace pictures
