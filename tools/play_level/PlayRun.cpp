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
#include "engine/os/Display.h"
#include "engine/os/InputDevices.h"
#include "engine/os/Window.h"
#include "engine/platform/CheatManager.h"
#include "engine/platform/UserDataVersion.h"
#include "engine/sound/AmbientPlayer.h"
#include "engine/sound/MusicPlayer.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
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
#include "tools/play_level/AutoPlayer.h"
#include "tools/play_level/ClickPoint.h"
#include "tools/play_level/EventLog.h"
#include "tools/play_level/PlayGeneralLoop.h"
#include "tools/play_level/PlayPlatform.h"
#include "tools/play_level/StateLog.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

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

// The mouse of the play's window: a client pixel is a game unit.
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
// With an automatic player, its decision becomes the script's next step whenever the mouse is idle.
class ScriptPlayer
{
public:
    ScriptPlayer(const sPlayOptions& options, std::ostream& out, const uint32_t& runTime, AutoPlayer* player)
        : m_options(options), m_out(out), m_runTime(runTime), m_steps(options.steps), m_player(player)
    {}

    // Before the frame's input is read.
    void beforeFrame()
    {
        m_pressed = false;
        switch (m_phase)
        {
        case ePhase::Idle:
            startDueStep();
            break;
        case ePhase::PressLeft:
            m_mouse.setButton(0, true);
            m_phase = ePhase::ReleaseLeft;
            m_pressed = true;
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

    // Whether the left button went down in this frame.
    bool pressedThisFrame() const { return m_pressed; }
    // The steps carried out so far, in order.
    std::vector<sPlayStep> playedSteps() const { return {m_steps.begin(), m_steps.begin() + ptrdiff_t(m_next)}; }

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
        if (m_player && m_next == m_steps.size())
            if (std::optional<sPlayStep> decided = m_player->decide(m_runTime))
                m_steps.push_back(*decided);
        if (m_next == m_steps.size() || m_steps[m_next].milliseconds > m_runTime)
            return;
        const sPlayStep& step = m_steps[m_next++];
        if (step.action == sPlayStep::eAction::Undo)
        {
            m_out << m_runTime << " undo\n";
            m_mouse.setButton(1, true);
            m_phase = ePhase::ReleaseRight;
            return;
        }
        const Point screen = screenPointOf(step);
        m_out << m_runTime << " click " << m_label << " at " << screen.x << "," << screen.y << "\n";
        m_mouse.moveTo(screen);
        m_phase = ePhase::PressLeft;
    }

    Point screenPointOf(const sPlayStep& step)
    {
        if (step.target != sPlayStep::eTarget::Screen)
            return Point(worldTerrain(step).worldToScreen(targetOf(step)));
        m_label = "screen " + pointText(step.point);
        return Point(step.point);
    }

    static std::string pointText(const Vector2& point)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%g,%g", double(point.x), double(point.y));
        return text;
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
            m_label = pointText(step.point);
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

    [[noreturn]] void fail(const sPlayStep& step, const std::string& what) const
    {
        throw Debug::Exception(playScriptError(m_options.scriptFile, step.line, what));
    }

    const sPlayOptions& m_options;
    std::ostream& m_out;
    const uint32_t& m_runTime;
    bool m_pressed = false;
    std::vector<sPlayStep> m_steps;
    AutoPlayer* m_player;
    ScriptedMouse m_mouse;
    size_t m_next = 0;
    ePhase m_phase = ePhase::Idle;
    std::string m_label;
};

// The general loop's managers of the player's progress: a fresh anonymous player in memory, or the
// store's first player (made when there is none) from an image of the store (readStore). Nothing goes
// to disk before save: what the level sets in the prefs (the hints shown once) and saves on its own
// stays in memory, so a play whose progress is not saved leaves the store as it was.
struct sProgress
{
    sProgress(unsigned campaign, unsigned level, const ByteStream* store) : prefs(false)
    {
        if (store)
        {
            ByteStream image = *store;
            image.setPosition(0);
            prefs.load(image);
        }
        if (prefs.getUserCount() == 0)
            prefs.addUser(kPlayerName);
        prefs.setCurrentUser(0);
        if (store)
        {
            user.load();
            levels.load();
            trophies.load();
            tips.load();
        }
        user.setCampaign(eCampaign(campaign));
        user.setCurrentLevel(int(level));
        if (store)
            startCampaign();
    }

    // As the menu's Play does before the campaign's first level: a player who has played levels
    // is not shown the campaign's opening scene again.
    void startCampaign() { user.setCampaignStarted(); }

    // As the general loop saves after a level; false when the store could not be written. From here
    // on the store's files are written: the statistics' run time goes there too as they close.
    bool save()
    {
        prefs.setEnabled(true);
        user.save();
        levels.save();
        trophies.save();
        tips.save();
        return prefs.save();
    }

    static constexpr const char* kPlayerName = "Anonymous";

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

// Appends the item to a ", "-separated list.
void appendListed(std::string& list, const std::string& item) { list += (list.empty() ? "" : ", ") + item; }

std::string trophyName(size_t trophy) { return EnumRegistry<eTrophy>::get().toName(eTrophy(trophy)).toUtf8(); }

// The trophies earned since the run began, by name.
std::string earnedTrophies(const TrophyManager& trophies, const std::vector<bool>& before)
{
    std::string names;
    for (size_t trophy = 0; trophy < before.size(); ++trophy)
        if (!before[trophy] && trophies.isEarned(eTrophy(trophy)))
            appendListed(names, trophyName(trophy));
    return names;
}

// Every trophy the manager holds, by name.
std::string heldTrophies(const TrophyManager& trophies)
{
    return earnedTrophies(trophies, std::vector<bool>(TROPHY_COUNT, false));
}

// The counters of the trophies that counting earns: "seasoned_mason 3, good_farmer 120".
std::string trophyCounts(const TrophyManager& trophies)
{
    std::string counts;
    for (size_t trophy = 0; trophy < TROPHY_COUNT; ++trophy)
        if (trophies.isCounted(eTrophy(trophy)))
            appendListed(counts, trophyName(trophy) + " " + std::to_string(trophies.getActionCount(eTrophy(trophy))));
    return counts;
}

// The campaigns the player may play: "normal, extra".
std::string openCampaigns(const UserData& user)
{
    std::string names;
    for (unsigned campaign = 0; campaign < CAMPAIGN_COUNT; ++campaign)
        if (!user.isCampaignLocked(campaign))
            appendListed(names, EnumRegistry<eCampaign>::get().toName(eCampaign(campaign)).toUtf8());
    return names;
}

// A campaign line's level: "07".
std::string levelNumber(unsigned level)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%02u", level);
    return text;
}

std::string secondsText(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", double(seconds));
    return text;
}

std::string medalName(eMedal medal) { return EnumRegistry<eMedal>::get().toName(medal).toUtf8(); }

void printCampaignLine(std::ostream& out, unsigned level, const sPlayOutcome& outcome)
{
    out << levelNumber(level) << " result " << outcome.result << " medal " << medalName(outcome.medal) << " score "
        << outcome.score << " seconds " << secondsText(outcome.seconds) << " trophies " << outcome.trophies << "\n"
        << outcome.waiting;
}

std::vector<bool> earnedFlags(const TrophyManager& trophies)
{
    std::vector<bool> earned(TROPHY_COUNT);
    for (size_t trophy = 0; trophy < earned.size(); ++trophy)
        earned[trophy] = trophies.isEarned(eTrophy(trophy));
    return earned;
}

// The end of a play; the level's lines only when it had a level.
void printEnd(std::ostream& out, uint32_t runTime, const sPlayOutcome& outcome, bool hadLevel)
{
    out << runTime << " end\n";
    out << "result " << outcome.result << "\n";
    if (hadLevel)
    {
        out << "medal " << medalName(outcome.medal) << "\n";
        out << "score " << outcome.score << "\n";
        out << "seconds " << secondsText(outcome.seconds) << "\n";
    }
    out << "trophies" << (outcome.trophies.empty() ? "" : " ") << outcome.trophies << "\n";
}

// The steps as a script file, the first line a comment naming the level.
void writeScript(const sPlayOptions& options, const std::vector<sPlayStep>& steps)
{
    std::ofstream file(options.writeScript, std::ios::binary | std::ios::trunc);
    file << "# The automatic player's clicks on level " << options.level << " of campaign " << options.campaign
         << ", seed " << options.seed << ".\n";
    for (const sPlayStep& step : steps)
        file << formatPlayStep(step) << "\n";
    file.close();
    if (!file)
        throw Debug::Exception(RBS::String::fromUtf8(options.writeScript + ": the script cannot be written"));
}

// Frames until the loop finishes or the run time reaches the limit; the run time goes on from 0.
// The level's sound as the game plays it: the sound manager on the device the environment's OpenAL
// opens (its wave writer, for a recording) and the three players the general loop makes. Each frame
// ends when the wall clock reaches its run time, so the device's output keeps time with the run.
// Times are milliseconds since the sound manager was made; the last line gives the time the device
// closed, from which a recording's length tells when it started.
class SoundRun
{
public:
    using Clock = std::chrono::steady_clock;

    explicit SoundRun(std::ostream& out)
        : m_out(out),
          m_made(Clock::now()),
          m_manager(std::make_unique<SoundManager>()),
          m_effects(std::make_unique<cSoundPlayer>()),
          m_music(std::make_unique<cMusicPlayer>()),
          m_ambient(std::make_unique<cAmbientPlayer>())
    {
        m_effects->loadSounds("config/audio/sounds.ini");
        for (int mode : {cMusicPlayer::MODE_MENU, cMusicPlayer::MODE_CUTSCENE, cMusicPlayer::MODE_GAME})
            m_music->load(mode);
        m_ambient->load(cAmbientPlayer::kIniFile);
    }
    ~SoundRun()
    {
        m_ambient.reset();
        m_music.reset();
        m_effects.reset();
        m_manager.reset();
        m_out << "sound closed at " << now() << "\n";
    }
    SoundRun(const SoundRun&) = delete;
    SoundRun& operator=(const SoundRun&) = delete;

    // After the frame's update, as the general loop does.
    void update(Game::Loop& loop)
    {
        m_music->update();
        loop.updateListener();
        m_manager->update();
    }
    // Waits until the wall clock reaches the run time.
    void keepTime(uint32_t runTime)
    {
        if (!m_runStart)
            m_runStart = Clock::now() - std::chrono::milliseconds(runTime);
        std::this_thread::sleep_until(*m_runStart + std::chrono::milliseconds(runTime));
    }
    long long now() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_made).count();
    }

private:
    std::ostream& m_out;
    Clock::time_point m_made;
    std::optional<Clock::time_point> m_runStart;
    std::unique_ptr<SoundManager> m_manager;
    std::unique_ptr<cSoundPlayer> m_effects;
    std::unique_ptr<cMusicPlayer> m_music;
    std::unique_ptr<cAmbientPlayer> m_ambient;
};

// A trial whose level time reaches `giveUpSeconds` cannot win sooner than the best before it (the level
// time only grows): it stops there as at the time limit.
sPlayOutcome runFrames(const sPlayOptions& options, const sAutoPolicy* policy, cManualTime& clock, cInput& input,
                       sProgress& progress, Game::Loop& loop, uint32_t& runTime, std::ostream& out, SoundRun* sound,
                       float giveUpSeconds)
{
    std::optional<AutoPlayer> player;
    if (policy)
        player.emplace(loop, *policy, options.clickGapMilliseconds);
    ScriptPlayer script(options, out, runTime, player ? &*player : nullptr);
    EventLog log(*Game::EventManager::getInstance(), out, runTime);
    const std::vector<bool> earnedBefore = earnedFlags(progress.trophies);
    const uint64_t limit = uint64_t(options.maxSeconds) * 1000;
    sPlayOutcome outcome;
    while (!loop.isFinished())
    {
        const Game::iLevel* playing = Game::iLevel::getInstance();
        if (runTime >= limit || (playing && playing->getElapsed() >= giveUpSeconds))
        {
            outcome.end = ePlayEnd::TimeLimit;
            break;
        }
        clock.step(options.stepMilliseconds);
        runTime += options.stepMilliseconds;
        script.beforeFrame();
        input.update();
        progress.statistics.update();
        UI::updateAll([](UI::cControl* control) { control->update(); });
        if (!sound)
            continue;
        sound->update(loop);
        if (script.pressedThisFrame())
            out << runTime << " pressed at " << sound->now() << "\n";
        sound->keepTime(runTime);
    }
    outcome.trophies = earnedTrophies(progress.trophies, earnedBefore);
    outcome.result = loop.getResult();
    const Game::iLevel* level = Game::iLevel::getInstance();
    if (level)
    {
        outcome.medal = level->getMedal();
        outcome.score = level->getScore();
        outcome.seconds = level->getElapsed();
    }
    printEnd(out, runTime, outcome, level != nullptr);
    if (outcome.end == ePlayEnd::TimeLimit)
    {
        std::ostringstream waiting;
        describeWaiting(waiting);
        outcome.waiting = waiting.str();
        out << outcome.waiting;
    }
    outcome.steps = script.playedSteps();
    return outcome;
}

// Whether the engine lays its pictures on an offscreen renderer: before the window.
bool useOffscreenVideo()
{
    os::useOffscreenVideo();
    return true;
}

const iIni& loadConfig(cResourceManager& resources)
{
    resources.registerType<cFontMetrics>(RESOURCE_TYPE_FONT_METRICS);
    registerTextureResources(resources);
    resources.load("config/config.ini");
    return *resources.getIni("config/config.ini");
}

} // namespace

// What a process builds once for its plays: the log manager, files, resources, strings and fonts,
// the offscreen window and its drawing, the control classes and the common resources.
class PlayEngine
{
public:
    PlayEngine(const std::filesystem::path& data, std::ostream& out)
        : states(out, runTime),
          files(RBS::String::fromUtf8(data.filename().string()), "arf",
                RBS::String::fromUtf8(data.parent_path().string())),
          settings(loadConfig(resources)),
          offscreen(useOffscreenVideo()),
          window("play level", kGameWidth, kGameHeight, true),
          graphics(window)
    {
        loadGroup(getCommonResources());
        if (iFileManager::getInstance()->exists("ce/xml/ce_strings.xml"))
            strings.addFile("ce/xml/ce_strings.xml", false);
    }

    // The run time of the play under way, in milliseconds.
    uint32_t runTime = 0;
    // First, so that it outlives whatever logs.
    StateLog states;
    cFileManager files;
    cResourceManager resources;
    // Before the string table, which reads its mode from them.
    DataFolderSettings settings;
    cStringManager strings;
    cFontManager fonts;
    bool offscreen;
    os::cWindow window;
    cGraphics graphics;
    const ControlClasses classes;
};

namespace {

// How a play's progress is opened, and closed once the play has its outcome.
using OpenProgress = std::function<std::unique_ptr<sProgress>()>;
using CloseProgress = std::function<void(sProgress&, const sPlayOutcome&)>;

// One play of the level from a fresh clock, input and control tree, the random source seeded anew,
// with the progress openProgress gives.
sPlayOutcome playOnce(PlayEngine& engine, const sPlayOptions& options, const sAutoPolicy* policy,
                      const OpenProgress& openProgress, const CloseProgress& closeProgress, std::ostream& out,
                      bool heard = false, float giveUpSeconds = std::numeric_limits<float>::infinity())
{
    engine.runTime = 0;
    engine.states.redirect(out);
    cManualTime clock;
    // The window's client pixel is a game unit, wherever the window stands on the desktop.
    cInput input(engine.window.getId(), kGameWidth, kGameHeight, [&engine](const Point& point) {
        const Point client = os::screenToClient(engine.window, point);
        return Vector2(float(client.x), float(client.y));
    });
    PlayPlatform platform(engine.window);
    UI::loadDefaultUiParams();
    UI::cControlTree tree;
    Math::seedRandom(options.seed);
    const std::unique_ptr<sProgress> progress = openProgress();
    sPlayOutcome outcome;
    {
        cCheatManager cheats;
        const Root root;
        platform.createCursor(&root.get());
        iCursor& cursor = *iCursor::getInstance();
        cursor.loadModes(CURSOR_MODE_NORMAL, EnumRegistry<eCursorMode>::get().toName(CURSOR_MODE_NORMAL));
        cursor.setMode(CURSOR_MODE_NORMAL);
        UI::createControl<Fade>(&root.get());
        Fade::setValue(0.0f);
        loadGroup(getGameResources());

        std::optional<SoundRun> sound;
        if (heard)
            sound.emplace(out);
        auto* loop = UI::createControl<Game::Loop>(&root.get());
        outcome = runFrames(options, policy, clock, input, *progress, *loop, engine.runTime, out,
                            sound ? &*sound : nullptr, giveUpSeconds);
        UI::deleteControl(loop);
        UI::flushDeletedControls();
    }
    closeProgress(*progress, outcome);
    return outcome;
}

// The user folder as the game's start leaves it: its version checked, so that it holds the game's
// version file, and what another version left there set aside as the game sets it aside.
void openUserFolder() { checkUserDataVersion(); }

bool isBetter(const sPlayOutcome& candidate, const sPlayOutcome& best)
{
    if (!candidate.isWon())
        return false;
    return !best.isWon() || candidate.seconds < best.seconds;
}

// The automatic player's choice among its policies: the one whose play wins soonest.
struct sChosenPlay
{
    const sAutoPolicy* policy = nullptr;
    sPlayOutcome outcome;
};

// Each of the automatic player's policies plays the level in turn (a trial), unheard, on the progress
// openProgress gives; a trial stops once it can no longer win sooner than the one chosen before it.
// The first trial is chosen, then each that wins sooner than the one chosen (the first of equal wins
// stays). The chosen trial's progress closes as closeProgress says, the others' unsaved, and its log
// goes to out: what a play of its policy alone prints. An out without a buffer keeps no trial's log.
sChosenPlay playTrials(PlayEngine& engine, const sPlayOptions& options, const OpenProgress& openProgress,
                       const CloseProgress& closeProgress, std::ostream& out)
{
    const std::vector<sAutoPolicy>& policies = autoPolicies();
    sChosenPlay chosen;
    std::string chosenLog;
    std::ostringstream log;
    std::ostream& trialOut = out.rdbuf() ? log : out;
    for (const sAutoPolicy& policy : policies)
    {
        const float giveUpSeconds =
            chosen.outcome.isWon() ? chosen.outcome.seconds : std::numeric_limits<float>::infinity();
        log.str({});
        bool isChosen = false;
        const CloseProgress closeTrial = [&](sProgress& progress, const sPlayOutcome& outcome) {
            isChosen = !chosen.policy || isBetter(outcome, chosen.outcome);
            if (isChosen)
                closeProgress(progress, outcome);
        };
        const sPlayOutcome outcome =
            playOnce(engine, options, &policy, openProgress, closeTrial, trialOut, false, giveUpSeconds);
        if (isChosen)
        {
            chosen = {&policy, outcome};
            chosenLog = log.str();
        }
    }
    // The state lines go to out again, as after a play of its own.
    engine.states.redirect(out);
    out << chosenLog;
    return chosen;
}

// The level played as the options say, by the script or the automatic player's chosen trial, on the
// progress of the store (null: a fresh player's in memory). With sound, the chosen policy plays again
// to be heard, in real time.
sPlayOutcome playOptions(PlayEngine& engine, const sPlayOptions& options, const ByteStream* store,
                         const CloseProgress& closeProgress, std::ostream& out)
{
    const OpenProgress openProgress = [&] {
        return std::make_unique<sProgress>(options.campaign, options.level, store);
    };
    if (!options.autoPlay)
        return playOnce(engine, options, nullptr, openProgress, closeProgress, out, options.sound);
    if (!options.sound)
        return playTrials(engine, options, openProgress, closeProgress, out).outcome;
    std::ostream dropped(nullptr);
    const sAutoPolicy* policy = playTrials(
                                    engine, options, openProgress, [](sProgress&, const sPlayOutcome&) {}, dropped)
                                    .policy;
    return playOnce(engine, options, policy, openProgress, closeProgress, out, true);
}

// The store of the user folder as the game reads it back.
ByteStream readStore()
{
    cPrefs store(true);
    store.reload();
    ByteStream image;
    store.serialize(image);
    return image;
}

// A player's progress as the store of the user folder holds it.
std::unique_ptr<sProgress> readProgress(const sPlayOptions& options)
{
    const ByteStream store = readStore();
    return std::make_unique<sProgress>(options.campaign, options.level, &store);
}

} // namespace

unsigned countCampaignLevels(const std::filesystem::path& dataFolder, unsigned campaign)
{
    const std::filesystem::path levels = dataFolder / (campaign == CAMPAIGN_NORMAL ? "levels" : "ce/levels");
    unsigned count = 0;
    for (;;)
    {
        char folder[16];
        std::snprintf(folder, sizeof(folder), "%02u", count + 1);
        if (!std::filesystem::exists(levels / folder / "level.xml"))
            return count;
        ++count;
    }
}

const std::vector<sAutoPolicy>& autoPolicies()
{
    static const std::vector<sAutoPolicy> policies{{0}, {1}, {2}};
    return policies;
}

sPlayOutcome playLevel(const sPlayOptions& options, std::ostream& out)
{
    PlayEngine engine(options.dataFolder, out);
    const sPlayOutcome outcome = playOptions(
        engine, options, nullptr, [](sProgress&, const sPlayOutcome&) {}, out);
    if (!options.writeScript.empty())
        writeScript(options, outcome.steps);
    return outcome;
}

std::vector<sPlayOutcome> playCampaign(const sPlayOptions& options, unsigned lastLevel, std::ostream& out)
{
    PlayEngine engine(options.dataFolder, out);
    openUserFolder();
    std::ostream dropped(nullptr);
    std::vector<sPlayOutcome> outcomes;
    for (unsigned level = options.level; level <= lastLevel; ++level)
    {
        sPlayOptions levelOptions = options;
        levelOptions.level = level;
        levelOptions.autoPlay = true;
        // Every trial starts from the store the previous level left.
        const ByteStream store = readStore();
        bool saved = true;
        const sPlayOutcome outcome = playOptions(
            engine, levelOptions, &store,
            [&saved](sProgress& progress, const sPlayOutcome&) { saved = progress.save(); }, dropped);
        if (!saved)
            throw Debug::Exception(
                RBS::String::fromUtf8("the player's store cannot be written after level " + std::to_string(level)));
        printCampaignLine(out, level, outcome);
        // The counters as the store holds them after the level.
        out << levelNumber(level) << " counts " << trophyCounts(readProgress(levelOptions)->trophies) << "\n";
        outcomes.push_back(outcome);
    }
    // The store as the next start would read it.
    const std::unique_ptr<sProgress> progress = readProgress(options);
    out << "held " << heldTrophies(progress->trophies) << "\n";
    out << "open " << openCampaigns(progress->user) << "\n";
    return outcomes;
}
