// The entries of a layout's list (the guide's pages, the levels not reached among them) stand out
// from the panel under the list in every look they take but the selected one, which stands on its
// mark (TextsFit): each colour of "LISTBOX_ITEM_BUTTON" reaches 4.5:1 against every pixel of the
// panel's picture under the list's box.
#include "tests/common/Contrast.h"
#include "tests/common/DataInis.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <list>
#include <string>

// Named, not anonymous: the unity build joins this file with the other data tests.
namespace list_entries {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);

bool readPair(const iIni& ini, const char* section, const char* key, float& x, float& y)
{
    return std::sscanf(ini.getValue(section, key).toUtf8().c_str(), "%f , %f", &x, &y) == 2;
}

TEST(ListEntries, EveryEntrysCaptionStandsOutFromThePanelInEachLook)
{
    size_t lists = 0;
    test::forEachIni(kData, [&](const std::string& file, const cIni& ini) {
        if (ini.getValue("LISTBOX_ITEM_BUTTON", "text_color").isEmpty() || ini.getValue("COMMON", "picture").isEmpty())
            return;
        SCOPED_TRACE(file);
        const test::sPngPicture panel = test::readPng((kData / ini.getValue("COMMON", "picture").toUtf8()).string());
        ASSERT_GT(panel.width, 0u);
        float listX = 0, listY = 0, boxX = 0, boxY = 0, width = 0, height = 0;
        ASSERT_TRUE(readPair(ini, "LISTBOX", "position", listX, listY));
        readPair(ini, "LISTBOX", "container_pos", boxX, boxY);
        ASSERT_TRUE(readPair(ini, "LISTBOX", "container_size", width, height));
        const int left = int(float(panel.width) / 2 + listX + boxX);
        const int top = int(float(panel.height) / 2 + listY + boxY);
        for (const char* key : {"text_color", "text_color_hover", "text_color_disabled"})
        {
            const std::string value = ini.getValue("LISTBOX_ITEM_BUTTON", key).toUtf8();
            if (value.empty())
                continue;
            float r = 0, g = 0, b = 0;
            ASSERT_EQ(std::sscanf(value.c_str(), "%f , %f , %f", &r, &g, &b), 3) << key;
            const double text = test::relativeLuminance255(r, g, b);
            double worst = 21.0;
            for (int y = top; y < top + int(height); ++y)
                for (int x = left; x < left + int(width); ++x)
                {
                    const sRgba pixel = panel.at(x, y);
                    worst = std::min(worst,
                                     test::contrastRatio(text, test::relativeLuminance255(pixel.r, pixel.g, pixel.b)));
                }
            EXPECT_GE(worst, test::kMinTextContrast) << key << " " << value;
        }
        ++lists;
    });
    EXPECT_GE(lists, 1u) << "the guide's list";
}

} // namespace list_entries
