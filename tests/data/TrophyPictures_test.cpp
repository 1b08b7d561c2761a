// The trophy room's pictures tell the trophies apart at a glance: the DCT hashes (the lowest 8 x 8
// frequencies of the picture's grey at 32 x 32, each a bit set when above their median) of any two
// earned trophies differ in at least a quarter of their bits; a locked trophy is the dark
// silhouette of its own earned picture's deed.
#include "tests/common/PngPicture.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// Named, not anonymous: the unity build joins this file with the other data tests.
namespace trophy_pictures {

const std::string kData(test::kDataFolder);
constexpr unsigned kTrophies = 36;
constexpr unsigned kSmall = 32;
constexpr unsigned kHashSide = 8;
constexpr size_t kHashBits = kHashSide * kHashSide;
// The inside of the trophies' disc, clear of its rim: radius from the picture's centre.
constexpr float kInsideRadius = 29.0f;
constexpr float kRimRadius = 32.0f;
constexpr int kDarkLuma = 50;

using tHash = std::bitset<kHashBits>;

std::string trophyFile(const char* state, unsigned number)
{
    char name[64];
    std::snprintf(name, sizeof name, "/common/trophies/%s_%02u.png", state, number);
    return kData + name;
}

int luma(sRgba pixel)
{
    // Laid over black by its alpha.
    return (299 * pixel.r + 587 * pixel.g + 114 * pixel.b) * pixel.a / (1000 * 255);
}

// The picture's grey (laid over black) averaged down to kSmall x kSmall cells.
std::vector<double> smallGrey(const test::sPngPicture& picture)
{
    std::vector<double> cells(kSmall * kSmall, 0.0);
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x)
            cells[(y * kSmall / picture.height) * kSmall + x * kSmall / picture.width] +=
                luma(picture.at(int(x), int(y)));
    return cells;
}

// A DCT hash: the lowest kHashSide x kHashSide frequencies of the small grey picture, each a bit set
// when above their median.
tHash dctHash(const test::sPngPicture& picture)
{
    const std::vector<double> grey = smallGrey(picture);
    std::vector<double> cosines(kSmall * kHashSide);
    for (unsigned i = 0; i < kSmall; ++i)
        for (unsigned u = 0; u < kHashSide; ++u)
            cosines[i * kHashSide + u] = std::cos(3.14159265358979 * (2.0 * i + 1.0) * u / (2.0 * kSmall));
    std::vector<double> frequencies(kHashBits, 0.0);
    for (unsigned v = 0; v < kHashSide; ++v)
        for (unsigned u = 0; u < kHashSide; ++u)
            for (unsigned y = 0; y < kSmall; ++y)
                for (unsigned x = 0; x < kSmall; ++x)
                    frequencies[v * kHashSide + u] +=
                        grey[y * kSmall + x] * cosines[x * kHashSide + u] * cosines[y * kHashSide + v];
    std::vector<double> sorted(frequencies.begin() + 1, frequencies.end());
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const double median = sorted[sorted.size() / 2];
    tHash hash;
    for (size_t i = 0; i < kHashBits; ++i)
        hash[i] = frequencies[i] > median;
    return hash;
}

bool inside(const test::sPngPicture& picture, unsigned x, unsigned y)
{
    const float dx = float(x) + 0.5f - float(picture.width) / 2.0f;
    const float dy = float(y) + 0.5f - float(picture.height) / 2.0f;
    return dx * dx + dy * dy < kInsideRadius * kInsideRadius;
}

bool alongRim(const test::sPngPicture& picture, unsigned x, unsigned y)
{
    const float dx = float(x) + 0.5f - float(picture.width) / 2.0f;
    const float dy = float(y) + 0.5f - float(picture.height) / 2.0f;
    const float distance = std::sqrt(dx * dx + dy * dy);
    return distance > kInsideRadius && distance < kRimRadius;
}

using tMask = std::vector<bool>;

// The locked picture's dark pixels inside the disc.
tMask darkPixels(const test::sPngPicture& picture)
{
    tMask mask(picture.width * picture.height, false);
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x)
            mask[y * picture.width + x] = inside(picture, x, y) && luma(picture.at(int(x), int(y))) < kDarkLuma;
    return mask;
}

// The earned picture's pixels inside the disc that are not the disc's colour (the most common one
// along the inside of its rim).
tMask deedPixels(const test::sPngPicture& picture)
{
    std::map<std::tuple<int, int, int>, int> counts;
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x)
            if (alongRim(picture, x, y))
            {
                const sRgba p = picture.at(int(x), int(y));
                ++counts[{p.r, p.g, p.b}];
            }
    std::tuple<int, int, int> disc{};
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most)
            std::tie(disc, most) = std::tie(colour, count);
    tMask mask(picture.width * picture.height, false);
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x)
        {
            const sRgba p = picture.at(int(x), int(y));
            mask[y * picture.width + x] = inside(picture, x, y) && std::tuple<int, int, int>{p.r, p.g, p.b} != disc;
        }
    return mask;
}

// Shared pixels over pixels in either.
double overlap(const tMask& a, const tMask& b)
{
    size_t both = 0;
    size_t either = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either == 0 ? 0.0 : double(both) / double(either);
}

std::vector<test::sPngPicture> readTrophies(const char* state)
{
    std::vector<test::sPngPicture> pictures;
    for (unsigned number = 1; number <= kTrophies; ++number)
    {
        pictures.push_back(test::readPng(trophyFile(state, number)));
        EXPECT_GT(pictures.back().width, 0u) << trophyFile(state, number);
    }
    return pictures;
}

TEST(TrophyPictures, AnyTwoEarnedDifferInAtLeastAQuarterOfTheirHashBits)
{
    std::vector<tHash> hashes;
    for (const test::sPngPicture& picture : readTrophies("earned"))
        hashes.push_back(dctHash(picture));
    for (size_t a = 0; a < hashes.size(); ++a)
        for (size_t b = a + 1; b < hashes.size(); ++b)
            EXPECT_GE((hashes[a] ^ hashes[b]).count(), kHashBits / 4)
                << "trophies " << a + 1 << " and " << b + 1 << " look alike";
}

TEST(TrophyPictures, ALockedTrophyIsTheDarkSilhouetteOfItsOwnDeed)
{
    const std::vector<test::sPngPicture> earned = readTrophies("earned");
    const std::vector<test::sPngPicture> locked = readTrophies("locked");
    std::vector<tMask> deeds;
    for (const test::sPngPicture& picture : earned)
        deeds.push_back(deedPixels(picture));
    for (size_t i = 0; i < locked.size(); ++i)
    {
        const tMask dark = darkPixels(locked[i]);
        const double own = overlap(dark, deeds[i]);
        EXPECT_GT(own, 0.9) << "locked trophy " << i + 1;
        for (size_t j = 0; j < deeds.size(); ++j)
        {
            if (j == i)
                continue;
            EXPECT_LT(overlap(dark, deeds[j]), own) << "locked trophy " << i + 1 << " against " << j + 1;
        }
    }
}

} // namespace trophy_pictures
