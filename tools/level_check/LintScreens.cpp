#include "tools/level_check/LintScreens.h"

#include "engine/base/iGraphics.h"
#include "engine/graphics/Graphics.h"
#include "engine/os/Display.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/interface/GoalPanel.h"
#include "game/interface/SkillPanel.h"
#include "game/interface/StoragePanel.h"
#include "game/objects/Workplace.h"
#include "game/world/Input.h"
#include "game/world/Location.h"
#include "game/world/Loop.h"
#include "game/world/PathGraph.h"
#include "game/world/Terrain.h"
#include "game/world/iCharacter.h"
#include "tools/level_check/DataFolderSettings.h"
#include "tools/level_check/GoalPanelRun.h"
#include "tools/level_check/Lint.h"
#include "tools/level_check/LintRoads.h"
#include "tools/level_check/ObjectsOf.h"
#include "tools/level_check/Quoted.h"
#include "tools/level_check/ScriptedMouse.h"
#include "tools/level_check/StoragePanelsRun.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// A full screen of the player's: the game area keeps the configured height and takes the
// display's shape (at most 16:9, as config.ini allows).
struct sScreen
{
    const char* name;
    unsigned width;
    unsigned height;
};
const sScreen kScreens[] = {{"4:3", 1600, 1200}, {"16:9", 1920, 1080}};

// Game units between two points the click-area check tries, in both directions.
constexpr int kClickGridStep = 2;
// Game units between two points of a click area the panel check tries, and how far from the
// object's centre it looks for them.
constexpr int kAreaGridStep = 4;
constexpr int kAreaReach = 200;
// The least part of its click area on which a workplace must take the clicks.
constexpr float kLeastClickShare = 0.5f;

// The display and the settings as a full screen of the given shape, for as long as it lives; the
// renderer resets at once, and every aligned control places itself again.
class ScreenStandIn
{
public:
    ScreenStandIn(cGraphics& graphics, DataFolderSettings& settings) : m_graphics(graphics), m_settings(settings) {}
    ~ScreenStandIn()
    {
        os::setDesktopModeForTests(nullptr);
        m_settings.clearOverrides();
    }
    ScreenStandIn(const ScreenStandIn&) = delete;
    ScreenStandIn& operator=(const ScreenStandIn&) = delete;

    void use(const sScreen& screen)
    {
        m_display = {screen.width, screen.height, 60, 32};
        os::setDesktopModeForTests(&m_display);
        m_settings.setOverride("Graphics", "fullscreen", "1");
        m_graphics.requestReset();
        m_graphics.beginFrame();
        m_graphics.endFrame();
        UI::updateAll([](UI::cControl* control) { control->update(); });
    }

private:
    cGraphics& m_graphics;
    DataFolderSettings& m_settings;
    os::sDisplayMode m_display;
};

// A point of the level a fault names.
struct sPlace
{
    std::string where;
    Vector2 position;
};

// The objects the level file places (not the huts' residents), in creation order, then the nodes.
std::vector<sPlace> placesOf(const Game::Location& world)
{
    std::vector<sPlace> places;
    for (const Game::Object* object : objectsOf<Game::Object>(world))
        if (!dynamic_cast<const Game::iCharacter*>(object))
            places.push_back({lintObjectName(*object), object->getPosition()});
    for (const Game::PathGraph::sNode& node : world.getRoadGraph().getNodes())
        places.push_back({"node " + std::to_string(node.id), node.position});
    return places;
}

// A workplace's click area as the points of a grid its hit test holds.
struct sClickArea
{
    std::string where;
    std::vector<Vector2> points;
};

std::vector<sClickArea> clickAreasOf(const Game::Location& world)
{
    std::vector<sClickArea> areas;
    for (const Game::Workplace* workplace : objectsOf<Game::Workplace>(world))
    {
        sClickArea area{lintObjectName(*workplace), {}};
        const Vector2 centre = workplace->getPosition();
        for (int y = -kAreaReach; y <= kAreaReach; y += kAreaGridStep)
            for (int x = -kAreaReach; x <= kAreaReach; x += kAreaGridStep)
            {
                const Vector2 point = centre + Vector2(float(x), float(y));
                if (workplace->hitTest(point))
                    area.points.push_back(point);
            }
        areas.push_back(std::move(area));
    }
    return areas;
}

// The panels of the level that take the mouse, each at its place.
class LevelPanels
{
public:
    explicit LevelPanels(UI::cControl& root) : m_goal(root, 0.0f), m_storage(root)
    {
        m_storage.getStorage().finishAnimation();
        m_storage.getSkills().finishAnimation();
    }

    // The name of the panel the mouse is over; none when it is over none.
    const char* findUnderMouse() const
    {
        if (m_goal.getPanel().isMouseOver())
            return "the goal panel";
        if (m_storage.getStorage().isMouseOver())
            return "the storage panel";
        if (m_storage.getSkills().isMouseOver())
            return "the skill panel";
        return nullptr;
    }

private:
    GoalPanelStage m_goal;
    StoragePanelsRun m_storage;
};

// The faults of one place, each with the screens it shows on.
class PlaceFaults
{
public:
    void add(const std::string& where, const std::string& what, const char* screen)
    {
        const auto found = std::find_if(m_faults.begin(), m_faults.end(), [&](const sFault& fault) {
            return fault.where == where && fault.what == what;
        });
        if (found == m_faults.end())
            m_faults.push_back({where, what, {screen}});
        else
            found->screens.push_back(screen);
    }

    void report(const std::string& file, LintReport& report) const
    {
        for (const sFault& fault : m_faults)
        {
            std::string screens;
            for (const std::string& screen : fault.screens)
                screens += (screens.empty() ? "" : " and ") + screen;
            report.add(file, fault.where,
                       fault.what + (fault.screens.size() == 1 ? " on a " + screens + " screen"
                                                               : " on " + screens + " screens"));
        }
    }

private:
    struct sFault
    {
        std::string where;
        std::string what;
        std::vector<std::string> screens;
    };
    std::vector<sFault> m_faults;
};

void checkPlaces(const std::vector<sPlace>& places, const Game::Terrain& terrain, const LevelPanels& panels,
                 ScriptedMouse& mouse, const char* screen, PlaceFaults& faults)
{
    for (const sPlace& place : places)
    {
        const Vector2 point = terrain.worldToScreen(place.position);
        if (!Game::Loop::isInGameArea(point))
        {
            faults.add(place.where, "lies off the game area", screen);
            continue;
        }
        mouse.moveTo(point);
        if (const char* panel = panels.findUnderMouse())
            faults.add(place.where, std::string("lies under ") + panel, screen);
    }
}

// A click area that reaches under a panel: its clicks there go to the panel.
void checkClickAreas(const std::vector<sClickArea>& areas, const Game::Terrain& terrain, const LevelPanels& panels,
                     ScriptedMouse& mouse, const char* screen, PlaceFaults& faults)
{
    for (const sClickArea& area : areas)
        for (const Vector2& point : area.points)
        {
            mouse.moveTo(terrain.worldToScreen(point));
            if (const char* panel = panels.findUnderMouse())
            {
                faults.add(area.where, std::string("its click area reaches under ") + panel, screen);
                break;
            }
        }
}

// How a workplace fares over the game area: the points its hit test holds, those where the level's
// input picks it, and how often the input picks each other workplace (by index) on the rest.
struct sClickShare
{
    unsigned own = 0;
    unsigned taken = 0;
    std::map<size_t, unsigned> takers;
};

// The shares of the workplaces, same order, at the points of a grid over the game area: what the
// level's input would find under the mouse there.
std::vector<sClickShare> measureClicks(Game::Location& world, const std::vector<const Game::Workplace*>& workplaces)
{
    std::vector<sClickShare> shares(workplaces.size());
    auto* input = UI::createControl<Game::Input>(world.getParent());
    const Game::Terrain& terrain = *world.getTerrain();
    const Point size = iGraphics::getInstance()->getSize();
    for (int y = 0; y < size.y; y += kClickGridStep)
        for (int x = 0; x < size.x; x += kClickGridStep)
        {
            const Vector2 point = terrain.screenToWorld(Vector2(float(x), float(y)));
            const auto picked = std::find(workplaces.begin(), workplaces.end(), input->findHit(point).workplace);
            for (size_t index = 0; index < workplaces.size(); ++index)
            {
                if (!workplaces[index]->hitTest(point))
                    continue;
                sClickShare& share = shares[index];
                ++share.own;
                if (picked == workplaces.begin() + std::ptrdiff_t(index))
                    ++share.taken;
                else if (picked != workplaces.end())
                    ++share.takers[size_t(picked - workplaces.begin())];
            }
        }
    UI::deleteControl(input);
    UI::flushDeletedControls();
    return shares;
}

void checkClicks(Game::Location& world, const std::string& file, LintReport& report)
{
    const std::vector<const Game::Workplace*> workplaces = objectsOf<Game::Workplace>(world);
    const std::vector<sClickShare> shares = measureClicks(world, workplaces);
    for (size_t index = 0; index < workplaces.size(); ++index)
    {
        const sClickShare& share = shares[index];
        if (float(share.taken) >= kLeastClickShare * float(share.own))
            continue;
        const auto taker = std::max_element(share.takers.begin(), share.takers.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
        std::string what =
            RBS::String::printf("takes the clicks on %.0f%% of its click area only", 100.0 * share.taken / share.own)
                .toUtf8();
        if (taker != share.takers.end())
            what += "; the click area of " + text(workplaces[taker->first]->getName()) + " covers it";
        report.add(file, text(workplaces[index]->getName()), what);
    }
}

} // namespace

void lintScreens(const sLintLevel& level, const std::string& file, LintReport& report)
{
    const std::vector<sPlace> places = placesOf(level.world);
    const std::vector<sClickArea> areas = clickAreasOf(level.world);
    const LevelPanels panels(level.root);
    ScreenStandIn standIn(level.graphics, level.settings);
    ScriptedMouse mouse(level.windowId);
    PlaceFaults faults;
    for (const sScreen& screen : kScreens)
    {
        standIn.use(screen);
        checkPlaces(places, *level.world.getTerrain(), panels, mouse, screen.name, faults);
        checkClickAreas(areas, *level.world.getTerrain(), panels, mouse, screen.name, faults);
    }
    faults.report(file, report);
    standIn.use(kScreens[0]);
    checkClicks(level.world, file, report);
}
