#pragma once

// The steps and screen points of the program tests that play a level: its panels (placed from their
// files in the data folder), its objects and tutorial steps (from its level and tutorial files), the
// loop's states as the log tells them, and the clicks from the start panel to play.

#include "engine/base/MathUtils.h"
#include "engine/base/Polygon.h"
#include "engine/files/Xml.h"
#include "tests/app/MenuWalk.h"
#include "tests/common/TestPaths.h"
#include "tools/picture_maker/ContinuePictures.h"
#include "tools/picture_maker/LevelPanelPictures.h"
#include "tools/picture_maker/TutorialPictures.h"

#include <map>
#include <set>

namespace program_test {

// A level panel centred on the game area's centre plus its position, its fill shown inside the
// rim near its bottom-left corner.
struct sPanel
{
    std::string file;
    unsigned width;
    unsigned height;
    sRgba fill;

    Vector2 centre() const { return kCentre + iniPosition(file, "COMMON"); }
    Vector2 point(const char* section) const { return centre() + iniPosition(file, section); }
    bool shown(const sScreenshot& shot) const
    {
        const Vector2 at = centre() + Vector2(-float(width) / 2 + 22, float(height) / 2 - 22);
        return isNear(shot.at(int(at.x), int(at.y)), fill, 8);
    }
};

inline const sPanel kStart{"config/game/interface/panel_start.ini", pictures::kLevelStartPanelWidth,
                           pictures::kLevelStartPanelHeight, pictures::kLevelStartPanelFill};
inline const sPanel kPause{"config/game/interface/panel_esc.ini", pictures::kLevelEscPanelWidth,
                           pictures::kLevelEscPanelHeight, pictures::kLevelEscPanelFill};
inline const sPanel kComplete{"config/game/interface/panel_continue.ini", pictures::kContinuePanelWidth,
                              pictures::kContinuePanelHeight, pictures::kContinuePanelFill};

// The start message of the level in the folder ("levels/01", "ce/levels/02"); nothing when the level
// has none.
inline std::optional<sPanel> startMessage(const std::string& levelFolder)
{
    const std::string file = levelFolder + "/start_message.ini";
    if (!fs::exists(fs::path(test::kProgramPath).parent_path() / "assets" / file))
        return std::nullopt;
    return sPanel{file, pictures::kTutorialMessageWidth, pictures::kTutorialMessageHeight,
                  pictures::kTutorialMessageFill};
}

// A point of the world clear of the panels.
inline const Vector2 kWorldPoint = kCentre + Vector2(0, 120);

// The loop's states as the log tells their entries, in order.
inline std::vector<std::string> statesEntered(const std::string& log)
{
    std::vector<std::string> states;
    const std::string mark = "Level loop state ";
    for (const std::string& entry : logEntries(log))
        if (const size_t at = entry.find(mark); at != std::string::npos)
            states.push_back(entry.substr(at + mark.size()));
    return states;
}

// The level complete panel's texts: dark brown on the parchment.
inline bool isDarkText(uint32_t pixel)
{
    return (pixel >> 16 & 0xFF) < 150 && (pixel >> 8 & 0xFF) < 130 && (pixel & 0xFF) < 110;
}

// The width of the level complete panel's medal message, as shown on the shot.
inline float completeMessageWidth(const sScreenshot& shot)
{
    const Vector2 message = kComplete.point("MESSAGE_LOOK");
    return float(
        extentOf(shot, int(message.x) - 170, int(message.y) - 12, int(message.x) + 170, int(message.y) + 12, isDarkText)
            .width());
}

// The level's objects by name, each at the centre of its click area (its ini's common one, else the
// one of its current level) or, without one, at its position. The world of a level fills the game
// area point for point.
class cLevelPoints
{
public:
    explicit cLevelPoints(const std::string& folder)
    {
        const std::string file = folder + "/level.xml";
        const std::string bytes =
            test::readFile((fs::path(test::kProgramPath).parent_path() / "assets" / file).string());
        cXml level(RBS::String::fromUtf8(file), false);
        level.parse(bytes.data(), uint32_t(bytes.size()));
        const iXml* objects = level.getChild("objects");
        if (!objects)
            return;
        for (const auto& [tag, object] : objects->getChildMap())
            if (object->hasAttribute("name"))
            {
                const std::string name = object->getAttribute("name").toUtf8();
                Vector2 position;
                fromString(position, object->getAttribute("position"));
                m_objects[name] = position;
                if (std::optional<Polygon> area = clickArea(*object))
                {
                    area->translate(position);
                    m_objects[name] = area->centre();
                    m_areas[name] = *area;
                }
            }
    }

    std::optional<Vector2> object(const std::string& name) const
    {
        const auto found = m_objects.find(name);
        return found == m_objects.end() ? std::nullopt : std::optional<Vector2>(found->second);
    }
    // The objects with a click area, by name, each area where it lies on the screen.
    const std::map<std::string, Polygon>& areas() const { return m_areas; }

private:
    static std::optional<Polygon> clickArea(const iXml& object)
    {
        if (!object.hasAttribute("ini"))
            return std::nullopt;
        const cIni ini = readDataIni(object.getAttribute("ini").toUtf8());
        const RBS::String current = object.hasAttribute("current_level") ? object.getAttribute("current_level") : "1";
        for (const RBS::String& section : {RBS::String("COMMON"), "LEVEL_" + current})
            if (ini.hasValue(section, "click_area"))
            {
                Polygon area;
                fromString(area, ini.getValue(section, "click_area"));
                return area;
            }
        return std::nullopt;
    }

    std::map<std::string, Vector2> m_objects;
    std::map<std::string, Polygon> m_areas;
};

// A tutorial arrow on the screen: the place its step gives (from the middle of the game area) and
// the way it points. The picture stands back from the place, against that way, its tip just short of
// it (config/game/interface/tutorial_arrow.ini).
struct sTutorialArrow
{
    Vector2 place;
    Vector2 direction;

    // The picture's tip: tutorial_arrow.ini stands the picture, pointing down unturned, at its
    // position from the place.
    Vector2 tip() const
    {
        const Vector2 picture = iniPosition("config/game/interface/tutorial_arrow.ini", "ARROW");
        return place + direction * (picture.y + float(pictures::kTutorialArrowHeight) / 2);
    }
};

// The unit vector of a direction name of the tutorial files; nothing for another name.
inline std::optional<Vector2> directionVector(const std::string& name)
{
    const std::map<std::string, Vector2> directions = {
        {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, -1}}, {"down", {0, 1}}};
    const auto found = directions.find(name);
    return found == directions.end() ? std::nullopt : std::optional<Vector2>(found->second);
}

// A target of a tutorial step: the object whose click it waits for and the arrow (an index into
// the step's arrows) that goes when it comes, if any.
struct sTutorialTarget
{
    std::string name;
    std::optional<size_t> arrow;
};

// A step of the level's tutorial (its tutorial.ini): where its window stands on the screen (its
// window_position is from the middle of the game area), the OK button on it, the objects whose
// clicks it waits for (in the file's order, with their arrows) and its arrows.
struct sTutorialStep
{
    Vector2 window;
    std::optional<Vector2> button;
    std::vector<sTutorialTarget> targets;
    std::vector<sTutorialArrow> arrows;

    std::set<std::string> targetNames() const
    {
        std::set<std::string> names;
        for (const sTutorialTarget& target : targets)
            names.insert(target.name);
        return names;
    }
};

inline std::vector<sTutorialStep> tutorialSteps(const std::string& levelFolder)
{
    const cIni tutorial = readDataIni(levelFolder + "/tutorial.ini");
    const Vector2 buttonOffset = iniPosition("config/game/interface/panel_tutorial.ini", "BUTTON");
    std::vector<sTutorialStep> steps;
    for (int number = 1;; ++number)
    {
        const RBS::String section = RBS::format("STEP_%1%", number);
        if (!tutorial.hasValue(section, "window_position"))
            return steps;
        sTutorialStep step;
        fromString(step.window, tutorial.getValue(section, "window_position"));
        step.window += kCentre;
        if (tutorial.getValue(section, "window_button") != "0")
            step.button = step.window + buttonOffset;
        for (int arrow = 1; tutorial.hasValue(section, RBS::format("arrow%1%_position", arrow)); ++arrow)
        {
            sTutorialArrow shown;
            fromString(shown.place, tutorial.getValue(section, RBS::format("arrow%1%_position", arrow)));
            shown.place += kCentre;
            const std::string way =
                tutorial.getValue(section, RBS::format("arrow%1%_direction", arrow)).trim().toUtf8();
            shown.direction = directionVector(way).value_or(Vector2());
            step.arrows.push_back(shown);
        }
        for (int target = 1; tutorial.hasValue(section, RBS::format("target%1%_name", target)); ++target)
        {
            sTutorialTarget met{tutorial.getValue(section, RBS::format("target%1%_name", target)).trim().toUtf8(), {}};
            unsigned arrow = 0;
            fromString(arrow, tutorial.getValue(section, RBS::format("target%1%_arrow", target)));
            if (arrow >= 1 && arrow <= step.arrows.size())
                met.arrow = arrow - 1;
            step.targets.push_back(met);
        }
        steps.push_back(step);
    }
}

// The tutorial's window at rest at its place: its parchment inside two opposite corners and its
// rim along the middle of its bottom edge (panel_tutorial.ini's bounds: 380 x 170 around the place).
inline bool showsTutorialWindow(const sScreenshot& shot, const Vector2& place)
{
    const sRgba parchment = pictures::kPanelParchment;
    const sRgba rim{92, 64, 36, 255};
    return isColor(shot, place + Vector2(-168, 63), parchment, 16) &&
           isColor(shot, place + Vector2(168, -63), parchment, 16) && isColor(shot, place + Vector2(0, 81), rim, 24) &&
           !isColor(shot, place + Vector2(0, 89), rim, 24);
}

class LevelWalk : public Program
{
protected:
    // Waits until the loop has entered the state `count` times.
    testing::AssertionResult waitForState(const std::string& state, size_t count = 1,
                                          Clock::duration timeout = kStartTimeout) const
    {
        const Clock::time_point end = Clock::now() + timeout;
        while (Clock::now() < end)
        {
            const std::vector<std::string> states = statesEntered(log());
            if (size_t(std::count(states.begin(), states.end(), state)) >= count)
                return testing::AssertionSuccess();
            std::this_thread::sleep_for(50ms);
        }
        return testing::AssertionFailure() << "no state " << state << " (" << count << ") in the log:\n" << log();
    }
    // The level's `round`-th start panel; loading the level takes the longest of a start.
    testing::AssertionResult waitForStartPanel(Window window, const std::string& name, size_t round = 1)
    {
        if (testing::AssertionResult opened = waitForState("1", round, kExitTimeout); !opened)
            return opened;
        const auto shown = [](const sScreenshot& shot) { return kStart.shown(shot); };
        if (!shown(waitForShot(xDisplay(), window, shown, name)))
            return testing::AssertionFailure() << "no start panel";
        // Its appear ends.
        return letTheGameRun(xDisplay(), window, 500ms);
    }
    // Play on the start panel, OK on the level's start message (the one of "levels/01" unless told),
    // then the click that starts play; `round` counts the level's starts.
    testing::AssertionResult play(Window window, size_t round = 1, const std::string& levelFolder = "levels/01")
    {
        if (!clickInWindow(window, kStart.point("BUTTON_PLAY")))
            return testing::AssertionFailure() << "xdotool failed";
        if (const std::optional<sPanel> message = startMessage(levelFolder))
        {
            if (testing::AssertionResult shownState = waitForState("2", round); !shownState)
                return shownState;
            const auto shown = [&message](const sScreenshot& shot) { return message->shown(shot); };
            if (!shown(waitForShot(xDisplay(), window, shown, "level_start_message.png")))
                return testing::AssertionFailure() << "no start message";
            if (testing::AssertionResult appeared = letTheGameRun(xDisplay(), window, 500ms); !appeared)
                return appeared;
            if (!clickInWindow(window, message->point("BUTTON_OK")))
                return testing::AssertionFailure() << "xdotool failed";
        }
        if (testing::AssertionResult waiting = waitForState("3", round); !waiting)
            return waiting;
        if (!clickInWindow(window, kWorldPoint))
            return testing::AssertionFailure() << "xdotool failed";
        return waitForState("4", round);
    }
};

} // namespace program_test
