#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The decorations of a seed are the same whichever compiler built the tool: each place's y is
// drawn before its x.
TEST(LevelMaker, TheSameSeedGivesTheSameDecorations)
{
    const test::TempFolder temp;
    const std::string file = temp / "level.xml";
    const std::string command = "'" LEVEL_MAKER_PATH "' 4 1 '" + file + "' 3";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = test::readFile(file);
    EXPECT_NE(text.find("  <objects>\n"
                        "    <decor picture=\"levels/01/rock.png\" position=\"108.2,39.9\" layer=\"-60\"/>\n"
                        "    <decor picture=\"levels/01/tree.png\" position=\"83.0,46.5\" layer=\"0\"/>\n"
                        "    <decor picture=\"levels/01/tree.png\" position=\"39.8,39.1\" layer=\"0\"/>\n"
                        "  </objects>\n"),
              std::string::npos)
        << text;
}

} // namespace
