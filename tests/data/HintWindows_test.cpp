// The windows the tutorial and the contextual hints put up stand where the player can read them
// without losing what they speak of: on the 1024 x 768 screen, clear of the goal panel (and of the
// skip plate where a tutorial runs), and off the objects they point at (the hint's objects, the
// step's targets, the tutorial's arrows and circles). Over every shipped level's tutorial.ini and
// hints.ini and the common hints; the skill hints' windows from every place a skill slot takes.
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/files/Ini.h"
#include "engine/files/Xml.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace hint_windows {

namespace fs = std::filesystem;

const fs::path kData(test::kDataFolder);
// The resolution that the shipped coordinates are measured against here. Right and bottom aligned
// panels hang from its far edges, and a window must fit into it whole.
const Vector2 kScreen(1024, 768);
// Window positions, arrows and circles are stored as offsets from this point, while object
// positions in a level file are compared with the windows as they stand.
const Vector2 kCentre = kScreen * 0.5f;
const char* const kWindowIni = "config/game/interface/panel_tutorial.ini";

// A rectangle in screen pixels with y growing downwards, so top is the smaller number. Panels,
// windows, object bodies and arrow marks are all brought to this form, which lets one pair of
// tests compare them.
struct sBox
{
    float left, top, right, bottom;

    // The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at
    // x = 100 and another starting at x = 100 pass.
    bool overlaps(const sBox& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    // Here equality counts as inside, so a window may lie flush with the edge of the screen.
    bool inside(const sBox& other) const
    {
        return left >= other.left && top >= other.top && right <= other.right && bottom <= other.bottom;
    }
};

// Lets the failure messages print the offending boxes with their coordinates.
std::ostream& operator<<(std::ostream& out, const sBox& box)
{
    return out << "(" << box.left << "," << box.top << ")-(" << box.right << "," << box.bottom << ")";
}

// Parses a file named relative to the data folder from bytes read here. The caller owns the result
// and must keep it alive while it reads from it.
std::unique_ptr<cIni> readIni(const std::string& name)
{
    auto ini = std::make_unique<cIni>(RBS::String::fromUtf8(name), false);
    const std::string bytes = test::readFile((kData / name).string());
    ini->parse(bytes.data(), uint32_t(bytes.size()));
    return ini;
}

// Reads a value of two numbers, such as a position or a size, from its text in the section.
Vector2 vectorOf(const iIni& ini, const RBS::String& section, const char* key)
{
    Vector2 value;
    fromString(value, ini.getValue(section, key));
    return value;
}

// A panel's box: its "bounds" round its place on the screen by its alignment.
sBox panelBox(const std::string& file, const char* section)
{
    const std::unique_ptr<cIni> ini = readIni(file);
    const Vector2 position = vectorOf(*ini, section, "position");
    const RBS::String hor = ini->getValue(section, "align_hor");
    const RBS::String ver = ini->getValue(section, "align_ver");
    // A position is counted from the edge or middle its alignment names: with RIGHT, an x of -100
    // lands at 1024 - 100 = 924, with CENTER at 412. Any other alignment value counts from the
    // left or the top.
    const Vector2 at(hor == "RIGHT"    ? kScreen.x + position.x
                     : hor == "CENTER" ? kCentre.x + position.x
                                       : position.x,
                     ver == "BOTTOM"   ? kScreen.y + position.y
                     : ver == "CENTER" ? kCentre.y + position.y
                                       : position.y);
    Polygon bounds;
    fromString(bounds, ini->getValue(section, "bounds"));
    // Starts inside out, so that the first point sets all four edges and later points can only
    // widen the box. Bounds without points leave it inside out, and it then overlaps nothing on
    // the screen.
    sBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector2& point : bounds.points())
    {
        box.left = std::min(box.left, at.x + point.x);
        box.top = std::min(box.top, at.y + point.y);
        box.right = std::max(box.right, at.x + point.x);
        box.bottom = std::max(box.bottom, at.y + point.y);
    }
    return box;
}

// The window centred at the point of the screen.
sBox windowAt(const Vector2& centre)
{
    // Read once, at the first call, and kept for the later ones. Just the width and height of this
    // box matter; where the panel file places it is dropped, because each hint brings its own
    // centre.
    static const sBox size = panelBox(kWindowIni, "COMMON");
    const Vector2 half((size.right - size.left) / 2, (size.bottom - size.top) / 2);
    return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

// An object's body round its position: sprites stand on their position and rise above it.
sBox bodyOf(const Vector2& position) { return {position.x - 50, position.y - 90, position.x + 50, position.y + 50}; }

// The objects of a level file by name, at their positions.
std::map<std::string, Vector2> objectsOf(const std::string& levelFile)
{
    // Stays empty when the file has no "objects" element. Objects are keyed by name, so of two
    // with the same name the later one read replaces the earlier.
    std::map<std::string, Vector2> objects;
    const std::string bytes = test::readFile((kData / levelFile).string());
    cXml xml(RBS::String::fromUtf8(levelFile), false);
    xml.parse(bytes.data(), uint32_t(bytes.size()));
    if (const iXml* list = xml.getChild("objects"))
        for (const auto& [tag, element] : list->getChildMap())
            if (element->hasAttribute("position"))
            {
                Vector2 position;
                fromString(position, element->getAttribute("position"));
                objects[element->getAttribute("name").toUtf8()] = position;
            }
    return objects;
}

// Splits a list at commas and semicolons alike, trims spaces and drops empty pieces: "a, b;;c"
// gives a, b and c. pointedAt() also uses it to split coordinates.
std::vector<std::string> namesIn(const RBS::String& value)
{
    std::vector<std::string> names;
    std::string text = value.toUtf8();
    std::replace(text.begin(), text.end(), ';', ',');
    size_t start = 0;
    while (start <= text.size())
    {
        // Without a further separator find() returns npos, and the minimum turns that into the end
        // of the text, so the last piece is taken too. The start then moves past the size and ends
        // the loop.
        const size_t end = std::min(text.find(',', start), text.size());
        std::string name = text.substr(start, end - start);
        // For a piece of nothing but spaces npos makes this erase the whole text; the next line
        // then wraps npos + 1 to 0 and erases from the start, which is harmless on an empty
        // string.
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (!name.empty())
            names.push_back(name);
        start = end + 1;
    }
    return names;
}

// What a section's window must leave in sight: the bodies of the objects it names and the places
// of its arrows and circles.
std::vector<std::pair<std::string, sBox>> pointedAt(const iIni& ini, const RBS::String& section,
                                                    const std::map<std::string, Vector2>& objects)
{
    // The whole key has to match, not a part of it: "target2_name" counts, "target_name" does not.
    static const std::regex objectKey("object|trader|stop_object|start_object|custom_objects|unlocked_objects|"
                                      "target[0-9]+_name");
    // The number is optional for arrows and required for circles, and an arrow key may hold
    // several places.
    static const std::regex pointKey("arrow[0-9]*_positions?|circle[0-9]+_position");
    std::vector<std::pair<std::string, sBox>> kept;
    std::list<RBS::String> keys;
    ini.getKeys(section, keys);
    for (const RBS::String& key : keys)
    {
        const std::string name = key.toUtf8();
        const RBS::String& value = ini.getValue(section, key);
        {
            // A name the level file does not hold is passed over. The common hints come with an
            // empty map, so just their arrows and circles are kept.
            if (std::regex_match(name, objectKey))
                for (const std::string& object : namesIn(value))
                    if (const auto found = objects.find(object); found != objects.end())
                        kept.emplace_back(object, bodyOf(found->second));
            if (std::regex_match(name, pointKey))
            {
                // The separators are treated alike, so "10, 20; 30, 40" becomes four numbers,
                // taken below as two x, y pairs. A piece that does not start with a number makes
                // stof throw, which fails the test.
                std::vector<float> numbers;
                for (const std::string& piece : namesIn(value))
                    numbers.push_back(std::stof(piece));
                // Steps by pairs; an odd number left at the end is ignored.
                for (size_t i = 0; i + 1 < numbers.size(); i += 2)
                {
                    // An offset of 10, -20 gives the point (522, 364), and the mark's box below is
                    // then (492, 334)-(552, 394).
                    const Vector2 point = kCentre + Vector2(numbers[i], numbers[i + 1]);
                    kept.emplace_back(name, sBox{point.x - 30, point.y - 30, point.x + 30, point.y + 30});
                }
            }
        }
    }
    return kept;
}

TEST(HintWindows, EveryWindowStandsOnTheScreenClearOfThePanelsAndOffWhatItPointsAt)
{
    const sBox goal = panelBox("config/game/interface/panel_goal.ini", "PANEL");
    const sBox plate = panelBox("config/game/interface/panel_skip_tutorial.ini", "PANEL");
    const sBox screen{0, 0, kScreen.x, kScreen.y};
    struct sFile
    {
        std::string ini;
        std::string level;
        bool tutorial;
    };
    // The common hints belong to no level, hence the empty level name. They are marked as tutorial
    // because they may show in a level that runs one, so they must clear the skip plate as well.
    std::vector<sFile> files = {{"config/game/hints.ini", "", true}};
    for (const test::sLevel& level : test::shippedLevels(kData))
    {
        // Decided once for the level, so its hints.ini is also held clear of the skip plate when a
        // tutorial.ini lies beside it.
        const bool tutorial = fs::is_regular_file(kData / level.path() / "tutorial.ini");
        for (const char* name : {"tutorial.ini", "hints.ini"})
            if (fs::is_regular_file(kData / level.path() / name))
                files.push_back({level.path() + "/" + name, level.path() + "/level.xml", tutorial});
    }
    // Stops here when the search found too few files, since the loop below would otherwise pass
    // with little or nothing checked.
    ASSERT_GE(files.size(), 30u);
    size_t windows = 0;
    for (const sFile& file : files)
    {
        SCOPED_TRACE(file.ini);
        const std::unique_ptr<cIni> ini = readIni(file.ini);
        const std::map<std::string, Vector2> objects =
            file.level.empty() ? std::map<std::string, Vector2>() : objectsOf(file.level);
        std::list<RBS::String> sections;
        ini->getSections(sections);
        for (const RBS::String& section : sections)
        {
            // Sections without a fixed place are left out; the skill hints give an offset instead
            // and are handled after this loop.
            if (!ini->hasValue(section, "window_position"))
                continue;
            const sBox window = windowAt(kCentre + vectorOf(*ini, section, "window_position"));
            EXPECT_TRUE(window.inside(screen)) << section.toUtf8() << ": " << window << " leaves the screen";
            EXPECT_FALSE(window.overlaps(goal))
                << section.toUtf8() << ": " << window << " covers the goal panel " << goal;
            if (file.tutorial)
            {
                EXPECT_FALSE(window.overlaps(plate))
                    << section.toUtf8() << ": " << window << " covers the skip plate " << plate;
            }
            for (const auto& [what, box] : pointedAt(*ini, section, objects))
                EXPECT_FALSE(window.overlaps(box))
                    << section.toUtf8() << ": " << window << " covers " << what << " " << box;
            ++windows;
        }
        // The skill hints' window, from each place the slot of a skill takes with one to four skills
        // in the row.
        if (ini->hasValue("HINT_SKILLS", "window_offset"))
        {
            const std::unique_ptr<cIni> skills = readIni("config/game/interface/panel_skills.ini");
            const sBox panel = panelBox("config/game/interface/panel_skills.ini", "PANEL");
            const Vector2 centre((panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2);
            // One slot's width is the distance between neighbouring slots.
            const float step = vectorOf(*skills, "SLOT_COMMON", "size").x;
            const Vector2 offset = vectorOf(*ini, "HINT_SKILLS", "window_offset");
            for (int count = 1; count <= 4; ++count)
                for (int slot = 0; slot < count; ++slot)
                {
                    // Centres the row on the panel: with three slots 60 wide the shifts are -60, 0
                    // and 60, with two -30 and 30. The conversion to float before halving keeps
                    // the half step that even counts need.
                    const Vector2 at = centre + Vector2((float(slot) - float(count - 1) / 2) * step, 0) + offset;
                    const sBox window = windowAt(at);
                    EXPECT_TRUE(window.inside(screen)) << "HINT_SKILLS " << window << " leaves the screen";
                    EXPECT_FALSE(window.overlaps(goal)) << "HINT_SKILLS " << window << " covers the goal panel";
                }
        }
    }
    // Counts the windows with a fixed place, not the skill hints' ones. The floor catches a
    // renamed key or an unread file, which would otherwise skip sections silently.
    EXPECT_GE(windows, 300u);
}

} // namespace hint_windows
