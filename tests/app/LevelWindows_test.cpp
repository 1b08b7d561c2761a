// The first level's windows at 1024 x 768 as a player meets them: the start panel, the start
// message, the tutorial's steps, its last window while the trophy it gives flies in, and the pause
// panel over it. Each window that waits for the player lies on top and whole: round the letters,
// its text area shows its own picture (the file its ini names, as the build painted it). Nothing of
// the tutorial shows before play, and no step's window covers an object the step asks for; each
// click a step asks for takes that object's arrow away and leaves the arrows of the clicks still to
// come, and each such arrow points at its object. The depths of the data files keep the tutorial's
// window over the play panels and effects.

#include "tests/app/LevelWalk.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TestPaths.h"

namespace program_test {
namespace {

// The picture file of the data folder, as loaded; empty when it cannot be read.
test::sPngPicture readPicture(const std::string& name)
{
    return test::readPng((fs::path(test::kProgramPath).parent_path() / "assets" / name).string());
}

// A box of the screen, its right and bottom edges excluded.
struct sBox
{
    int left;
    int top;
    int right;
    int bottom;

    bool contains(const Vector2& point) const
    {
        return point.x >= float(left) && point.x < float(right) && point.y >= float(top) && point.y < float(bottom);
    }

    bool overlaps(const sBox& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

std::ostream& operator<<(std::ostream& out, const sBox& box)
{
    return out << "(" << box.left << "," << box.top << ")-(" << box.right << "," << box.bottom << ")";
}

// A window as its ini places it: its picture centred on the screen point.
struct sWindow
{
    std::string file;
    test::sPngPicture picture;
    Vector2 centre;

    sWindow(const std::string& iniFile, const char* section, const Vector2& place)
        : file(iniFile), picture(readPicture(readDataIni(iniFile).getValue(section, "picture").toUtf8())), centre(place)
    {}

    sBox box() const
    {
        const int left = int(centre.x) - int(picture.width) / 2;
        const int top = int(centre.y) - int(picture.height) / 2;
        return {left, top, left + int(picture.width), top + int(picture.height)};
    }

    // Where one of its texts stands: "text_width" wide from its position (left-aligned) or round it,
    // and halfHeight above and below it.
    sBox textBox(const char* section, int halfHeight) const
    {
        const cIni ini = readDataIni(file);
        const Vector2 at = centre + iniPosition(file, section);
        int width = 0;
        fromString(width, ini.getValue(section, "text_width"));
        const int left = ini.getValue(section, "align_hor") == "left" ? int(at.x) : int(at.x) - width / 2;
        return {left, int(at.y) - halfHeight, left + width, int(at.y) + halfHeight};
    }

    // The shot shows the picture's own pixel at the point, give or take what shows through where
    // the picture is not quite opaque (the tutorial's parchment).
    bool showsOwnPixel(const sScreenshot& shot, int x, int y) const
    {
        const sBox own = box();
        const sRgba pixel = picture.at(x - own.left, y - own.top);
        return pixel.a >= 192 && isNear(shot.at(x, y), pixel, 10 + (255 - pixel.a));
    }

    // The share of the box's points, those of `left out` aside, at which the shot shows the
    // picture's own pixels.
    double ownShare(const sScreenshot& shot, const sBox& area, const sBox& leftOut = {0, 0, 0, 0}) const
    {
        int own = 0;
        int all = 0;
        for (int y = std::max(area.top, 0); y < std::min(area.bottom, shot.height); ++y)
            for (int x = std::max(area.left, 0); x < std::min(area.right, shot.width); ++x)
                if (!leftOut.contains(Vector2(float(x), float(y))))
                {
                    ++all;
                    own += showsOwnPixel(shot, x, y) ? 1 : 0;
                }
        return all ? double(own) / all : 0.0;
    }
};

// Each cell of the text box shows the window's own picture at two points in five or more: the
// letters leave more of it bare, anything laid over the window less.
testing::AssertionResult showsWhole(const sScreenshot& shot, const sWindow& window, const sBox& text)
{
    if (window.picture.width == 0)
        return testing::AssertionFailure() << "no picture for " << window.file;
    constexpr int kCell = 12;
    testing::AssertionResult result = testing::AssertionSuccess();
    bool whole = true;
    for (int top = text.top; top < text.bottom; top += kCell)
        for (int left = text.left; left < text.right; left += kCell)
        {
            const sBox cell{left, top, std::min(left + kCell, text.right), std::min(top + kCell, text.bottom)};
            if (window.ownShare(shot, cell) < 0.4)
            {
                if (whole)
                    result = testing::AssertionFailure() << window.file << " is covered at";
                whole = false;
                result << " " << cell;
            }
        }
    return result;
}

// Hardly a point of the window's place beside the panel over it shows its picture.
bool isAbsentBeside(const sScreenshot& shot, const sWindow& window, const sWindow& panel)
{
    return window.ownShare(shot, window.box(), panel.box()) < 0.05;
}

const char* const kTutorialIni = "config/game/interface/panel_tutorial.ini";

sWindow tutorialWindow(const Vector2& place) { return sWindow(kTutorialIni, "COMMON", place); }

// A tutorial window shown and at rest: its rim strips beside the text, where nothing else lies, show
// the picture's own pixels, which they do not while the window grows in and fades in (the river and
// the grass show through, the rim stands wider).
bool showsTutorialWindowAtRest(const sScreenshot& shot, const sWindow& window)
{
    if (!showsTutorialWindow(shot, window.centre))
        return false;
    const sBox box = window.box();
    const int middle = (box.top + box.bottom) / 2;
    constexpr int kStrip = 16;
    const sBox left{box.left, middle - 40, box.left + kStrip, middle + 40};
    const sBox right{box.right - kStrip, middle - 40, box.right, middle + 40};
    return window.ownShare(shot, left) >= 0.85 && window.ownShare(shot, right) >= 0.85;
}

// The text box of a step's window: above its button, or over the whole window without one.
sBox stepTextBox(const sTutorialStep& step)
{
    const sWindow window = tutorialWindow(step.window);
    return step.button ? window.textBox("TEXT_WITH_BUTTON", 46) : window.textBox("TEXT_WITHOUT_BUTTON", 66);
}

// The skip-tutorial plate at its place (right and top aligned).
sWindow skipPlate()
{
    const char* const file = "config/game/interface/panel_skip_tutorial.ini";
    return sWindow(file, "PANEL", Vector2(1024, 0) + iniPosition(file, "PANEL"));
}

// The trophy announcement's title, in its colour ("TEXT_TITLE"), in a band round its place while a
// tutorial panel shows: the picture's place then and the title's below it.
bool showsTrophyTitle(const sScreenshot& shot)
{
    const char* const file = "config/game/effects/trophy.ini";
    const cIni ini = readDataIni(file);
    Color colour;
    fromString(colour, ini.getValue("TEXT_TITLE", "color"));
    const sRgba title{uint8_t(colour.r * 255), uint8_t(colour.g * 255), uint8_t(colour.b * 255), 255};
    Vector2 picture;
    fromString(picture, ini.getValue("PITURE_TROPHY", "position_tutorial"));
    const Vector2 place = kCentre + picture + iniPosition(file, "TEXT_TITLE");
    int count = 0;
    for (int y = int(place.y) - 30; y < int(place.y) + 30; ++y)
        for (int x = int(place.x) - 200; x < int(place.x) + 200; ++x)
            count += isNear(shot.at(x, y), title, 24) ? 1 : 0;
    return count >= 40;
}

// A tutorial arrow at rest and bobbing always shows its shaft here: tutorial_arrow.ini stands the
// picture 38 back from the place, its shaft runs 2 to 30 from the picture's back end, and the bob
// (tutorial.curve's arrow_bob) takes the picture up to 14 further back.
sBox arrowShaft(const sTutorialArrow& arrow)
{
    const Vector2 middle = arrow.place - arrow.direction * 61;
    const int along = 4;
    const int across = 5;
    const bool vertical = arrow.direction.x == 0;
    const int halfWidth = vertical ? across : along;
    const int halfHeight = vertical ? along : across;
    return {int(middle.x) - halfWidth, int(middle.y) - halfHeight, int(middle.x) + halfWidth,
            int(middle.y) + halfHeight};
}

// The share of the shaft's points that show the markers' colour.
double arrowShare(const sScreenshot& shot, const sTutorialArrow& arrow)
{
    const sBox shaft = arrowShaft(arrow);
    int marked = 0;
    int all = 0;
    for (int y = shaft.top; y < shaft.bottom; ++y)
        for (int x = shaft.left; x < shaft.right; ++x)
        {
            ++all;
            marked += isNear(shot.at(x, y), pictures::kTutorialMarkerColour, 24) ? 1 : 0;
        }
    return double(marked) / all;
}

bool showsArrow(const sScreenshot& shot, const sTutorialArrow& arrow) { return arrowShare(shot, arrow) >= 0.9; }
bool showsNoArrow(const sScreenshot& shot, const sTutorialArrow& arrow) { return arrowShare(shot, arrow) <= 0.05; }

class LevelWindows : public LevelWalk
{
protected:
    // The pointer, drawn by the game, to the right edge's filler, where no window reaches.
    static void parkPointer(Window window) { ASSERT_TRUE(xdotool(window, "mousemove --window %w 1018 384")); }

    // A shot once the window shows at rest (its appear curve done) under the name.
    sScreenshot shotAtRest(Window window, const std::function<bool(const sScreenshot&)>& shown, const std::string& name)
    {
        parkPointer(window);
        if (!shown(pollShot(xDisplay(), window, shown)))
            ADD_FAILURE() << name << ": the window did not show";
        EXPECT_TRUE(letTheGameRun(xDisplay(), window, 500ms)) << name;
        const sScreenshot shot = takeScreenshot(xDisplay(), window);
        EXPECT_TRUE(saveScreenshot(shot, name));
        return shot;
    }

    // A start panel over the level: nothing of the tutorial shows beside it.
    static void expectNoTutorialBeside(const sScreenshot& shot, const sWindow& panel, const sTutorialStep& first)
    {
        EXPECT_TRUE(isAbsentBeside(shot, tutorialWindow(first.window), panel)) << "the first step's window";
        EXPECT_TRUE(isAbsentBeside(shot, skipPlate(), panel)) << "the skip-tutorial plate";
    }
};

TEST_F(LevelWindows, EveryWindowThatWaitsForThePlayerLiesOnTopAndWhole)
{
    const cLevelPoints village("levels/01");
    const std::vector<sTutorialStep> steps = tutorialSteps("levels/01");
    ASSERT_EQ(steps.size(), 5u);
    cProgram program(home);
    program.setArguments({"-test=1"});
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));

    ASSERT_TRUE(waitForState("1", 1, kExitTimeout));
    const sWindow start(kStart.file, "COMMON", kStart.centre());
    const auto startShown = [](const sScreenshot& shot) { return kStart.shown(shot); };
    sScreenshot seen = shotAtRest(window, startShown, "windows_start_panel.png");
    for (const char* text : {"INTRO", "TIP"})
        EXPECT_TRUE(showsWhole(seen, start, start.textBox(text, 16))) << text;
    expectNoTutorialBeside(seen, start, steps[0]);
    ASSERT_TRUE(clickInWindow(window, kStart.point("BUTTON_PLAY")));

    ASSERT_TRUE(waitForState("2"));
    const std::optional<sPanel> message = startMessage("levels/01");
    ASSERT_TRUE(message);
    const sWindow messageWindow(message->file, "COMMON", message->centre());
    const auto messageShown = [&message](const sScreenshot& shot) { return message->shown(shot); };
    seen = shotAtRest(window, messageShown, "windows_start_message.png");
    EXPECT_TRUE(showsWhole(seen, messageWindow, messageWindow.textBox("MESSAGE", 70)));
    expectNoTutorialBeside(seen, messageWindow, steps[0]);
    ASSERT_TRUE(clickInWindow(window, message->point("BUTTON_OK")));
    ASSERT_TRUE(waitForState("3"));
    ASSERT_TRUE(clickInWindow(window, kWorldPoint));
    ASSERT_TRUE(waitForState("4"));

    // Each step's window over the panels, clear of what the step asks for; then what it asks.
    for (size_t i = 0; i + 1 < steps.size(); ++i)
    {
        const sTutorialStep& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const sWindow stepWindow = tutorialWindow(step.window);
        const auto shown = [&stepWindow](const sScreenshot& shot) {
            return showsTutorialWindowAtRest(shot, stepWindow);
        };
        seen = shotAtRest(window, shown, "windows_step" + std::to_string(i + 1) + ".png");
        EXPECT_TRUE(showsWhole(seen, stepWindow, stepTextBox(step)));
        // The targets one by one: each click takes its own arrow away, the arrows of the targets
        // still to come stay.
        for (size_t t = 0; t < step.targets.size(); ++t)
        {
            const sTutorialTarget& target = step.targets[t];
            const std::optional<Vector2> point = village.object(target.name);
            ASSERT_TRUE(point) << target.name;
            EXPECT_FALSE(stepWindow.box().contains(*point)) << target.name << " lies under the window";
            // The step goes on after this click while targets are left.
            const bool last = t + 1 == step.targets.size();
            std::vector<sTutorialArrow> waiting;
            for (size_t later = t + 1; later < step.targets.size(); ++later)
                if (const std::optional<size_t> arrow = step.targets[later].arrow; arrow && arrow != target.arrow)
                    waiting.push_back(step.arrows[*arrow]);
            if (target.arrow && !last)
            {
                EXPECT_TRUE(showsArrow(seen, step.arrows[*target.arrow])) << target.name << "'s arrow before its click";
            }
            ASSERT_TRUE(clickInWindow(window, *point)) << target.name;
            if (!target.arrow || last)
                continue;
            const sTutorialArrow& gone = step.arrows[*target.arrow];
            parkPointer(window);
            seen = waitForShot(
                xDisplay(), window, [&gone](const sScreenshot& shot) { return showsNoArrow(shot, gone); },
                "windows_step" + std::to_string(i + 1) + "_" + target.name + ".png");
            EXPECT_TRUE(showsNoArrow(seen, gone)) << target.name << "'s arrow after its click";
            for (const sTutorialArrow& arrow : waiting)
                EXPECT_TRUE(showsArrow(seen, arrow)) << "an arrow of a later target after the click on " << target.name;
        }
        if (step.button)
        {
            ASSERT_TRUE(clickInWindow(window, *step.button));
        }
    }

    // The last step gives a trophy: it flies in clear of the step's window.
    const sTutorialStep& last = steps.back();
    const sWindow lastWindow = tutorialWindow(last.window);
    const auto withTrophy = [&lastWindow](const sScreenshot& shot) {
        return showsTutorialWindowAtRest(shot, lastWindow) && showsTrophyTitle(shot);
    };
    parkPointer(window);
    seen = waitForShot(xDisplay(), window, withTrophy, "windows_trophy.png");
    ASSERT_TRUE(withTrophy(seen)) << "the last step's window "
                                  << (showsTutorialWindowAtRest(seen, lastWindow) ? "" : "not ")
                                  << "at rest, the trophy's title " << (showsTrophyTitle(seen) ? "" : "not ")
                                  << "in its place";
    EXPECT_TRUE(showsWhole(seen, lastWindow, stepTextBox(last)));

    ASSERT_TRUE(pressKey(window, "Escape"));
    const sWindow pause(kPause.file, "COMMON", kPause.centre());
    const auto pauseShown = [](const sScreenshot& shot) { return kPause.shown(shot); };
    seen = shotAtRest(window, pauseShown, "windows_pause.png");
    EXPECT_TRUE(showsWhole(seen, pause, pause.textBox("DESCRIPTION", 18)));

    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

// The depths the data files give: the tutorial's window over the play panels, the tutorial's plates
// and markers and the screen-level effects (the trophy announcement, the flying scores: 4900),
// under the modal windows.
TEST(LevelWindowDepths, TheTutorialsWindowLiesOverThePlayPanelsAndEffectsAndUnderTheModalWindows)
{
    const auto depth = [](const char* file, const char* section, const char* key) {
        float value = 0.0f;
        fromString(value, readDataIni(file).getValue(section, key));
        return value;
    };
    const float window = depth(kTutorialIni, "COMMON", "deep");
    const std::pair<const char*, const char*> below[] = {
        {"config/game/interface/panel_goal.ini", "PANEL"},
        {"config/game/interface/panel_storage.ini", "PANEL"},
        {"config/game/interface/panel_skills.ini", "PANEL"},
        {"config/game/interface/panel_skip_tutorial.ini", "PANEL"},
        {"config/game/interface/panel_restart_tutorial.ini", "PANEL"},
        {"config/game/interface/panel_click_to_start.ini", "PANEL"},
        {"config/game/interface/frame.ini", "PANEL"},
        {"config/game/interface/tutorial_arrow.ini", "COMMON"},
        {"config/game/interface/tutorial_circle.ini", "COMMON"},
    };
    for (const auto& [file, section] : below)
        EXPECT_LT(depth(file, section, "deep"), window) << file;
    EXPECT_LT(4900.0f, window) << "the screen-level effects";
    EXPECT_LT(window, depth("config/common/window_manager.ini", "COMMON", "start_deep")) << "the modal windows";
}

// Every window the tutorial and the hints place from the middle (the first level's steps and hints,
// every level's timer and ruin hints) lies on the screen, clear of the goal panel and the skip plate.
TEST(LevelWindowPlaces, TheTutorialsAndHintsWindowsLieClearOfTheGoalPanelAndTheSkipPlate)
{
    const char* const goalFile = "config/game/interface/panel_goal.ini";
    const sBox goal = sWindow(goalFile, "PANEL", iniPosition(goalFile, "PANEL")).box();
    const sBox plate = skipPlate().box();
    const sBox screen{0, 0, 1024, 768};
    int windows = 0;
    for (const char* file : {"config/game/hints.ini", "levels/01/hints.ini", "levels/01/tutorial.ini"})
    {
        const cIni ini = readDataIni(file);
        std::list<RBS::String> sections;
        ini.getSections(sections);
        for (const RBS::String& section : sections)
        {
            if (!ini.hasValue(section, "window_position"))
                continue;
            Vector2 place;
            fromString(place, ini.getValue(section, "window_position"));
            const sBox window = tutorialWindow(kCentre + place).box();
            const std::string name = std::string(file) + " " + section.toUtf8();
            EXPECT_FALSE(window.overlaps(goal)) << name << " " << window << " covers the goal panel " << goal;
            EXPECT_FALSE(window.overlaps(plate)) << name << " " << window << " covers the skip plate " << plate;
            EXPECT_TRUE(window.left >= screen.left && window.top >= screen.top && window.right <= screen.right &&
                        window.bottom <= screen.bottom)
                << name << " " << window << " leaves the screen";
            ++windows;
        }
    }
    EXPECT_GE(windows, 2 + 5) << "the common hints and the first level's steps";
}

// Each target of the first level's tutorial names an arrow of its own, and that arrow points at the
// target's object: from the arrow's tip on, along its way, the first click area it meets within an
// arrow and a half (96 units: the store's arrow points at its order sign above the plot) is the
// target's. A player follows an arrow to what is to be clicked and sees it go when that is done.
TEST(LevelTutorialArrows, EachTargetsOwnArrowPointsAtItsObject)
{
    const cLevelPoints village("levels/01");
    const std::vector<sTutorialStep> steps = tutorialSteps("levels/01");
    ASSERT_EQ(steps.size(), 5u);
    constexpr int kReach = 96;
    int arrows = 0;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        const sTutorialStep& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        std::map<size_t, int> named;
        for (const sTutorialTarget& target : step.targets)
            if (target.arrow)
                ++named[*target.arrow];
        for (const sTutorialTarget& target : step.targets)
        {
            ASSERT_TRUE(target.arrow) << target.name << " names no arrow";
            EXPECT_EQ(named[*target.arrow], 1) << target.name << "'s arrow is named by other targets too";
            const sTutorialArrow& arrow = step.arrows[*target.arrow];
            ASSERT_FALSE(arrow.direction == Vector2()) << target.name << "'s arrow points nowhere";
            std::optional<std::string> met;
            for (int distance = 0; distance <= kReach && !met; ++distance)
            {
                const Vector2 point = arrow.tip() + arrow.direction * float(distance);
                for (const auto& [name, area] : village.areas())
                    if (Math::pointInPolygon(point, area))
                        met = name;
            }
            EXPECT_EQ(met.value_or("nothing"), target.name)
                << "the arrow at " << arrow.place.x << "," << arrow.place.y << " with its tip at " << arrow.tip().x
                << "," << arrow.tip().y;
            ++arrows;
        }
    }
    EXPECT_GE(arrows, 4) << "the berries', both oaks' and the store's";
}

} // namespace
} // namespace program_test
