// The panels a player meets are of one family, as the build paints them: the dialogs, the menus'
// boxes and plates, the guide, the level panels, the tutorial's windows and the bars each have as
// their face (their commonest colour) one of two colours, a light parchment and a dark board, far
// enough apart that the ink of one is never the face of the other.
#include "tests/common/PngPicture.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);

// The panels' pictures in the data folder (the goal panel, whose lines run in a band of their own,
// is parchment round that band).
const char* const kPanels[] = {
    "common/dialog_box.png",
    "common/dialog_small.png",
    "common/loader_panel.png",
    "common/loader_tip.png",
    "common/cloud.png",
    "common/field.png",
    "menu/screens/buttons_panel.png",
    "menu/screens/start_panel.png",
    "menu/screens/setup_panel.png",
    "menu/screens/player_plate.png",
    "menu/logo.png",
    "ce/menu/guide/panel.png",
    "ce/menu/extras_panel.png",
    "ce/menu/making/panel.png",
    "ce/menu/making/gallery_panel.png",
    "game/interface/continue/panel.png",
    "game/interface/panels/start.png",
    "game/interface/panels/esc.png",
    "game/interface/panels/fail.png",
    "game/interface/panels/trophy_plate.png",
    "game/interface/tutorial/message.png",
    "game/interface/tutorial/window.png",
    "game/interface/tutorial/plate.png",
    "game/interface/storage/score.png",
};

// The commonest colour of the picture's pixels that are at least half opaque.
sRgba faceOf(const test::sPngPicture& picture)
{
    std::map<uint32_t, int> counts;
    for (int y = 0; y < int(picture.height); ++y)
        for (int x = 0; x < int(picture.width); ++x)
        {
            const sRgba pixel = picture.at(x, y);
            if (pixel.a >= 128)
                ++counts[uint32_t(pixel.r) << 16 | uint32_t(pixel.g) << 8 | pixel.b];
        }
    uint32_t commonest = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most)
        {
            commonest = colour;
            most = count;
        }
    return {uint8_t(commonest >> 16), uint8_t(commonest >> 8), uint8_t(commonest), 255};
}

double luminanceOf(sRgba colour)
{
    const auto linear = [](uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

bool sameColour(sRgba a, sRgba b)
{
    return std::abs(int(a.r) - int(b.r)) <= 3 && std::abs(int(a.g) - int(b.g)) <= 3 &&
           std::abs(int(a.b) - int(b.b)) <= 3;
}

TEST(PanelFamily, EveryPanelsFaceIsTheFamilysParchmentOrItsBoard)
{
    std::vector<std::pair<sRgba, std::string>> faces;
    for (const char* panel : kPanels)
    {
        const test::sPngPicture picture = test::readPng((kData / panel).string());
        ASSERT_GT(picture.width, 0u) << panel;
        const sRgba face = faceOf(picture);
        bool known = false;
        for (const auto& [seen, first] : faces)
            known = known || sameColour(seen, face);
        if (!known)
            faces.emplace_back(face, panel);
    }
    std::string listed;
    for (const auto& [face, first] : faces)
        listed += " " + first + " (" + std::to_string(face.r) + "," + std::to_string(face.g) + "," +
                  std::to_string(face.b) + ")";
    ASSERT_LE(faces.size(), 2u) << "faces:" << listed;
    ASSERT_EQ(faces.size(), 2u) << "faces:" << listed;
    const double light = std::max(luminanceOf(faces[0].first), luminanceOf(faces[1].first));
    const double dark = std::min(luminanceOf(faces[0].first), luminanceOf(faces[1].first));
    EXPECT_GE((light + 0.05) / (dark + 0.05), 7.0) << "the parchment and the board are too close:" << listed;
}

} // namespace
