#include "tools/play_level/PlayRun.h"

#include "app/LevelManager.h"
#include "app/LoadList.h"
#include "app/StageResources.h"
#include "app/Statistics.h"
#include "app/TipManager.h"
#include "app/TrophyManager.h"
#include "app/UserData.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/ManualTime.h"
#include "engine/base/Random.h"
#include "engine/base/iCursor.h"
#include "engine/base/iStringManager.h"
#include "engine/files/FileManager.h"
#include "engine/files/FontManager.h"
#include "engine/files/FontMetrics.h"
#include "engine/files/Prefs.h"
#include "engine/files/ResourceManager.h"
#include "engine/files/StringManager.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/TextureResource.h"
#include "engine/input/Input.h"
#include "engine/os/InputDevices.h"
#include "engine/os/Window.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Fade.h"
#include "engine/ui/ListBox.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PictureHL.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"
#include "game/interface/GoalFactory.h"
#include "game/objects/Building.h"
#include "game/objects/Enemy.h"
#include "game/objects/Object.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Loop.h"
#include "game/world/Terrain.h"
#include "game/world/iLevel.h"
#include "tools/level_check/DataFolderSettings.h"
#include "tools/play_level/EventLog.h"
#include "tools/play_level/PlayGeneralLoop.h"
#include "tools/play_level/PlayPlatform.h"
#include "tools/play_level/StateLog.h"

#include <cstdio>
#include <optional>

namespace {

constexpr unsigned kGameWidth = 1024;
constexpr unsigned kGameHeight = 768;

// The control classes the general loop registers that a level's files may name, for the play's time.
class ControlClasses
{
public:
    ControlClasses()
    {
        UI::registerControlCreator<UI::cPicture>("picture");
        UI::registerControlCreator<UI::cProgressBar>("progress_bar");
        UI::registerControlCreator<UI::cText>("text");
        UI::registerControlCreator<UI::cButton>("button");
        UI::registerControlCreator<UI::cCheckButton>("check_button");
        UI::registerControlCreator<UI::cCloudButton>("cloud_button");
        UI::registerControlCreator<UI::cScrollBar>("scroll_bar");
        UI::registerControlCreator<UI::cEditBox>("edit_box");
        UI::registerControlCreator<UI::cListBox>("list_box");
        UI::registerControlCreator<cPictureHL>("picture_hl");
        Game::registerGoalTypes();
    }
    ~ControlClasses()
    {
        for (const char* id : {"picture", "progress_bar", "text", "button", "check_button", "cloud_button",
                               "scroll_bar", "edit_box", "list_box", "picture_hl"})
            UI::unregisterControlCreator(id);
    }
    ControlClasses(const ControlClasses&) = delete;
    ControlClasses& operator=(const ControlClasses&) = delete;
};

void loadGroup(const LoadList& group)
{
    iResourceManager& resources = *iResourceManager::getInstance();
    for (const RBS::String& file : collectGroupFiles(group))
        resources.load(file);
}

// The mouse of the play's window: a desktop pixel is a game unit.
class ScriptedMouse
{
public:
    ScriptedMouse() { devices().setWindowActive(true); }

    void moveTo(const Point& target)
    {
        devices().getMouse().move(target.x - m_cursor.x, target.y - m_cursor.y);
        devices().setCursorPosition(target);
        m_cursor = target;
    }
    void setButton(int button, bool pressed) { devices().getMouse().setButton(button, pressed, m_cursor); }

private:
    static os::cInputDevices& devices() { return *os::cInputDevices::getInstance(); }

    Point m_cursor{int(kGameWidth / 2), int(kGameHeight / 2)};
};

// What the mouse does for the script, a frame at a time: a click moves the mouse to its target,
// then presses the left button, then releases it; an undo presses the right one, then releases it.
class ScriptPlayer
{
public:
    ScriptPlayer(const sPlayOptions& options, std::ostream& out, const uint32_t& runTime)
        : m_options(options), m_out(out), m_runTime(runTime)
    {}

    // Before the frame's input is read.
    void beforeFrame()
    {
        switch (m_phase)
        {
        case ePhase::Idle:
            startDueStep();
            break;
        case ePhase::PressLeft:
            m_mouse.setButton(0, true);
            m_phase = ePhase::ReleaseLeft;
            break;
        case ePhase::ReleaseLeft:
            m_mouse.setButton(0, false);
            m_phase = ePhase::Idle;
            break;
        case ePhase::ReleaseRight:
            m_mouse.setButton(1, false);
            m_phase = ePhase::Idle;
            break;
        }
    }

private:
    enum class ePhase
    {
        Idle,
        PressLeft,
        ReleaseLeft,
        ReleaseRight,
    };

    void startDueStep()
    {
        if (m_next == m_options.steps.size() || m_options.steps[m_next].milliseconds > m_runTime)
            return;
        const sPlayStep& step = m_options.steps[m_next++];
        if (step.action == sPlayStep::eAction::Undo)
        {
            m_out << m_runTime << " undo\n";
            m_mouse.setButton(1, true);
            m_phase = ePhase::ReleaseRight;
            return;
        }
        const Point screen(worldTerrain(step).worldToScreen(targetOf(step)));
        m_out << m_runTime << " click " << m_label << " at " << screen.x << "," << screen.y << "\n";
        m_mouse.moveTo(screen);
        m_phase = ePhase::PressLeft;
    }

    const Game::Terrain& worldTerrain(const sPlayStep& step) const
    {
        const Game::Location* world = Game::Location::getInstance();
        if (!world || !world->getTerrain())
            fail(step, "the level has no world to click on");
        return *world->getTerrain();
    }

    // The level point of the step's target; m_label names it for the log.
    Vector2 targetOf(const sPlayStep& step)
    {
        if (step.target == sPlayStep::eTarget::Point)
        {
            char label[64];
            std::snprintf(label, sizeof(label), "%g,%g", double(step.point.x), double(step.point.y));
            m_label = label;
            return step.point;
        }
        const Game::Object* object = findObject(step);
        if (!object)
            fail(step, step.target == sPlayStep::eTarget::Name
                           ? "the level has no object '" + step.name + "'"
                           : "the level has no object #" + std::to_string(step.number));
        m_label = "\"" + object->getName().toUtf8() + "\" #" + std::to_string(object->getCreationNumber());
        return clickPointOf(*object);
    }

    static const Game::Object* findObject(const sPlayStep& step)
    {
        const Game::Location& world = *Game::Location::getInstance();
        if (step.target == sPlayStep::eTarget::Name)
            return world.findObject(RBS::String::fromUtf8(step.name));
        for (const Game::Object* object : world.getObjects())
            if (object->getCreationNumber() == step.number)
                return object;
        return nullptr;
    }

    // The centre of the object's click area where it has one, else its position.
    static Vector2 clickPointOf(const Game::Object& object)
    {
        const Polygon* area = nullptr;
        if (const auto* building = dynamic_cast<const Game::Building*>(&object))
            area = &building->getClickArea();
        else if (const auto* enemy = dynamic_cast<const Game::Enemy*>(&object))
            area = &enemy->getClickArea();
        if (!area || area->isEmpty())
            return object.getPosition();
        return object.getPosition() + area->centre();
    }

    [[noreturn]] void fail(const sPlayStep& step, const std::string& what) const
    {
        throw Debug::Exception(playScriptError(m_options.scriptFile, step.line, what));
    }

    const sPlayOptions& m_options;
    std::ostream& m_out;
    const uint32_t& m_runTime;
    ScriptedMouse m_mouse;
    size_t m_next = 0;
    ePhase m_phase = ePhase::Idle;
    std::string m_label;
};

// The general loop's managers of the player's progress, for a fresh anonymous player on the level;
// prefs that are never read from or written to disk.
struct sProgress
{
    sProgress(unsigned campaign, unsigned level) : prefs(false)
    {
        prefs.setCurrentUser(prefs.addUser("Anonymous"));
        user.setCampaign(eCampaign(campaign));
        user.setCurrentLevel(int(level));
    }

    cPrefs prefs;
    UserData user;
    LevelManager levels;
    TrophyManager trophies;
    TipManager tips;
    Statistics statistics;
};

// The control tree's root for the run: the general loop's stand-in, deleted with the tree's rules.
class Root
{
public:
    Root() : m_loop(new PlayGeneralLoop(nullptr))
    {
        UI::setRootControl(m_loop);
        try
        {
            m_loop->init();
        }
        catch (const Debug::Exception&)
        {
            release();
            throw;
        }
    }
    ~Root() { release(); }
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;
    PlayGeneralLoop& get() const { return *m_loop; }

private:
    void release()
    {
        UI::setRootControl(nullptr);
        UI::deleteControl(m_loop);
        UI::flushDeletedControls();
        // What destructors scheduled.
        UI::flushDeletedControls();
    }

    PlayGeneralLoop* m_loop;
};

void printEnd(std::ostream& out, uint32_t runTime, const Game::Loop& loop)
{
    out << runTime << " end\n";
    out << "result " << loop.getResult() << "\n";
    if (const Game::iLevel* level = Game::iLevel::getInstance())
    {
        out << "medal " << EnumRegistry<eMedal>::get().toName(level->getMedal()).toUtf8() << "\n";
        out << "score " << level->getScore() << "\n";
        char seconds[32];
        std::snprintf(seconds, sizeof(seconds), "%.2f", double(level->getElapsed()));
        out << "seconds " << seconds << "\n";
    }
}

// Frames until the loop finishes or the run time reaches the limit; the run time goes on from 0.
ePlayEnd runFrames(const sPlayOptions& options, cManualTime& clock, cInput& input, Statistics& statistics,
                   Game::Loop& loop, uint32_t& runTime, std::ostream& out)
{
    ScriptPlayer script(options, out, runTime);
    EventLog log(*Game::EventManager::getInstance(), out, runTime);
    const uint64_t limit = uint64_t(options.maxSeconds) * 1000;
    while (!loop.isFinished())
    {
        if (runTime >= limit)
        {
            printEnd(out, runTime, loop);
            return ePlayEnd::TimeLimit;
        }
        clock.step(options.stepMilliseconds);
        runTime += options.stepMilliseconds;
        script.beforeFrame();
        input.update();
        statistics.update();
        UI::updateAll([](UI::cControl* control) { control->update(); });
    }
    printEnd(out, runTime, loop);
    return ePlayEnd::Finished;
}

} // namespace

ePlayEnd playLevel(const sPlayOptions& options, std::ostream& out)
{
    uint32_t runTime = 0;
    // First, so that it outlives whatever logs.
    StateLog states(out, runTime);
    const std::filesystem::path& data = options.dataFolder;
    cFileManager files(RBS::String::fromUtf8(data.filename().string()), "arf",
                       RBS::String::fromUtf8(data.parent_path().string()));
    cResourceManager resources;
    resources.registerType<cFontMetrics>(RESOURCE_TYPE_FONT_METRICS);
    registerTextureResources(resources);
    resources.load("config/config.ini");
    // Before the string table, which reads its mode from them.
    DataFolderSettings settings(*resources.getIni("config/config.ini"));
    cStringManager strings;
    cFontManager fonts;
    os::useOffscreenVideo();
    os::cWindow window("play level", kGameWidth, kGameHeight, true);
    cManualTime clock;
    cGraphics graphics(window);
    cInput input(window.getId(), kGameWidth, kGameHeight,
                 [](const Point& point) { return Vector2(float(point.x), float(point.y)); });
    PlayPlatform platform(window);
    UI::loadDefaultUiParams();
    UI::cControlTree tree;
    Math::seedRandom(options.seed);

    const ControlClasses classes;
    loadGroup(getCommonResources());
    if (iFileManager::getInstance()->exists("ce/xml/ce_strings.xml"))
        strings.addFile("ce/xml/ce_strings.xml", false);
    sProgress progress(options.campaign, options.level);
    cCheatManager cheats;
    const Root root;
    platform.createCursor(&root.get());
    iCursor& cursor = *iCursor::getInstance();
    cursor.loadModes(CURSOR_MODE_NORMAL, EnumRegistry<eCursorMode>::get().toName(CURSOR_MODE_NORMAL));
    cursor.setMode(CURSOR_MODE_NORMAL);
    UI::createControl<Fade>(&root.get());
    Fade::setValue(0.0f);
    loadGroup(getGameResources());

    auto* loop = UI::createControl<Game::Loop>(&root.get());
    const ePlayEnd end = runFrames(options, clock, input, progress.statistics, *loop, runTime, out);
    UI::deleteControl(loop);
    UI::flushDeletedControls();
    return end;
}
