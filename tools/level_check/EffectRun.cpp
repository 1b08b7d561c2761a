/*
 * Runs one particle effect by itself in fixed steps and prints how its particle count and checksum
 * develop. The command line options fill an sEffectOptions, whose name picks an entry of the kind
 * table; that entry's start function builds the effect and wraps it in an sRun, so the stepping
 * loop needs to know nothing of the effect's class. runEffect looks up the name and reads the
 * place unchecked, so areEffectOptionsComplete has to pass first. Its optional second run repeats
 * the first from the same seed and stops halfway for the callback.
 */
#include "tools/level_check/EffectRun.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Polygon.h"
#include "engine/base/Random.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/effects/CharacterEffect.h"
#include "game/effects/FxBuildDust.h"
#include "game/effects/FxCharacterPick.h"
#include "game/effects/FxCharacterWork.h"
#include "game/effects/FxDustPuff.h"
#include "game/effects/FxFactorySkill.h"
#include "game/effects/FxRuinFire.h"
#include "game/effects/FxRuinSmoke.h"
#include "game/effects/FxWizardConjure.h"
#include "game/effects/ParticleChecksum.h"
#include "game/effects/TerrainParent.h"
#include "tools/level_check/FixedStep.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned kFramesPerReport = 15;
// Without --frames an effect that does not end is cut off after a minute.
constexpr unsigned kFrameLimit = 3600;
// How long the stand-in owners work, emit or burn.
constexpr float kOwnerSeconds = 8.0f;
constexpr float kConjureSeconds = 2.0f;
const Vector2 kAreaHalfSize(80.0f, 50.0f);

// One running effect, whatever its particle type.
struct sRun
{
    // Read through isClosed after each step, so it has to stay valid past the step that closes the
    // effect; dispose deletes it.
    UI::cControl* control = nullptr;
    std::function<void()> step;
    std::function<uint32_t()> live;
    std::function<uint64_t()> checksum;
    // Acts as the owner before a step at the elapsed time; true once the owner has let go of an
    // effect that never deletes itself, which then ends when empty.
    std::function<bool(float elapsed)> owner;
};

// Binds the effect's own type into plain functions. They hold the raw pointer, so none of them may
// be called after dispose. A caller that passes a lambda as owner must name Effect explicitly,
// because it cannot be deduced through std::function.
template <class Effect>
sRun watch(Effect* effect, std::function<bool(Effect&, float elapsed)> owner = nullptr)
{
    sRun run;
    run.control = effect;
    // A single warm-up step moves this effect alone; the control tree's update does not run here.
    run.step = [effect] { effect->warmUp(FixedStep::kStep, 1); };
    run.live = [effect] { return effect->getLiveCount(); };
    run.checksum = [effect] { return Game::particleChecksum(*effect); };
    // Without an owner this is always false, so the run then ends only when the effect closes or
    // the limit is reached.
    run.owner = [effect, owner](float elapsed) { return owner && owner(*effect, elapsed); };
    return run;
}

// The box of the stand-in owner's click area around the effect's place.
Polygon ownerArea()
{
    // The corners go round in order, (-80,-50), (80,-50), (80,50), (-80,50): a box of 160 by 100
    // about the origin, not in level coordinates.
    Polygon area;
    for (const Vector2& corner :
         {Vector2(-kAreaHalfSize.x, -kAreaHalfSize.y), Vector2(kAreaHalfSize.x, -kAreaHalfSize.y), kAreaHalfSize,
          Vector2(-kAreaHalfSize.x, kAreaHalfSize.y)})
        area.addPoint(corner);
    return area;
}

// The extra arguments go on to the effect's constructor. Place and depth are set before load, so
// they already hold while the section is read.
template <class Effect, class... Arguments>
Effect* placed(const iIni& ini, const RBS::String& section, const Vector2& at, Arguments&&... arguments)
{
    Effect* effect = UI::createControl<Effect>(Game::terrainParent(), std::forward<Arguments>(arguments)...);
    effect->setPosition(at);
    effect->setDepth(kEffectDepth);
    effect->load(ini, section);
    return effect;
}

// The progress is the elapsed share of the 8 s: before the step at 240 frames, 4 s, it is 0.5.
// From 8 s on, stop() is called before every further step until the effect closes, so it has to
// bear being repeated.
sRun startDust(const iIni& ini, const RBS::String& section, const sEffectOptions& options)
{
    return watch<Game::FxBuildDust>(placed<Game::FxBuildDust>(ini, section, *options.at, ownerArea()),
                                    [](Game::FxBuildDust& dust, float elapsed) {
                                        dust.setProgress(elapsed / kOwnerSeconds);
                                        if (elapsed >= kOwnerSeconds)
                                            dust.stop();
                                        return false;
                                    });
}

sRun startPuff(const iIni& ini, const RBS::String& section, const sEffectOptions& options)
{
    return watch(placed<Game::FxDustPuff>(ini, section, *options.at));
}

// The section decides which class is made, and the casts recover it because watch needs the
// concrete type. A null control fails both casts too and so reaches the exception.
sRun startFigureEffect(const iIni& ini, const RBS::String& section, const sEffectOptions& options)
{
    UI::cControl* control = Game::createCharacterEffect(ini, section);
    if (control)
    {
        control->setPosition(*options.at);
        control->setDepth(kEffectDepth);
    }
    if (auto* work = dynamic_cast<Game::FxCharacterWork*>(control))
        return watch(work);
    if (auto* pick = dynamic_cast<Game::FxCharacterPick*>(control))
        return watch(pick);
    throw Debug::Exception(RBS::format("The section [%1%] of '%2%' makes no figure effect.", section, ini.getName()));
}

sRun startSkill(const iIni& ini, const RBS::String& section, const sEffectOptions& options)
{
    auto* skill = placed<Game::FxFactorySkill>(ini, section, *options.at);
    skill->setEmitRect(ownerArea());
    // Emission is switched off at 8 s, and from then on the owner reports the effect as released.
    // That is what lets the run end once the last particle is gone, without the effect closing.
    return watch<Game::FxFactorySkill>(skill, [](Game::FxFactorySkill& effect, float elapsed) {
        effect.setEmitting(elapsed < kOwnerSeconds);
        return !effect.isEmitting();
    });
}

// For effects that need nothing from their owner but the stop; returning false leaves the end to
// the effect's own closing.
template <class Effect>
sRun startStoppedByOwner(const iIni& ini, const RBS::String& section, const sEffectOptions& options)
{
    return watch<Effect>(placed<Effect>(ini, section, *options.at), [](Effect& effect, float elapsed) {
        if (elapsed >= kOwnerSeconds)
            effect.stop();
        return false;
    });
}

sRun startWizard(const iIni& ini, const RBS::String& section, const sEffectOptions& options)
{
    // The wizard takes both points and the duration in its constructor, so it does not go through
    // placed(). The target has to be set, which areEffectOptionsComplete demands for this kind.
    auto* wizard = new Game::FxWizardConjure(*options.at, *options.to, kConjureSeconds);
    wizard->init();
    wizard->load(ini, section);
    return watch(wizard);
}

struct sEffectKind
{
    const char* name;
    const char* ini;
    const char* section;
    sRun (*start)(const iIni& ini, const RBS::String& section, const sEffectOptions& options);
};

// A new kind also has to be added to the text in effectNames. The name "wizard" is compared
// literally in areEffectOptionsComplete, so renaming it here alone would break the check for the
// target.
const sEffectKind kEffectKinds[] = {
    {"dust", "config/game/effects/build.ini", "DUST", startDust},
    {"puff", "config/game/effects/obstacle.ini", "CLEANUP_DUST", startPuff},
    {"work", "config/game/effects/character.ini", "WORK", startFigureEffect},
    {"pick", "config/game/effects/character.ini", "PICK", startFigureEffect},
    {"skill", "config/game/effects/factory.ini", "SKILL", startSkill},
    {"fire", "config/game/effects/ruin.ini", "FIRE", startStoppedByOwner<Game::FxRuinFire>},
    {"smoke", "config/game/effects/ruin.ini", "SMOKE", startStoppedByOwner<Game::FxRuinSmoke>},
    {"wizard", "config/game/effects/obstacle.ini", "WIZARD_PARTICLES", startWizard},
};

// Null for an unknown name, the empty one included; otherwise a pointer into the constant table.
const sEffectKind* findKind(const std::string& name)
{
    for (const sEffectKind& kind : kEffectKinds)
        if (name == kind.name)
            return &kind;
    return nullptr;
}

bool readPoint(const char* text, Vector2& point)
{
    float x = 0.0f;
    float y = 0.0f;
    char end = 0;
    // The trailing %c catches leftovers: "10,20" fills two values and passes, "10,20x" fills three
    // and "10" only one, so both are refused. The point is written only on success.
    if (std::sscanf(text, "%f,%f%c", &x, &y, &end) != 2)
        return false;
    point = Vector2(x, y);
    return true;
}

bool readFrames(const char* text, unsigned& frames)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    // strtoul itself would accept leading blanks and a sign, turning "-1" into a huge number, so
    // the first character has to be a digit. "12a" fails because the end stops at the letter. The
    // upper bound matters where unsigned long is wider than 32 bits.
    if (*text < '0' || *text > '9' || *end != '\0' || value > 0xFFFFFFFFul)
        return false;
    frames = unsigned(value);
    return true;
}

// Takes the optional point value after the option.
void takePoint(int argc, char** argv, int& i, std::optional<Vector2>& target, bool& readable)
{
    Vector2 point;
    readable = readable && !target && i + 1 < argc && readPoint(argv[i + 1], point);
    // The target is set even when the value did not read, so only `readable` tells whether it may
    // be used. With the value missing, i still moves on and reaches argc, so the caller's loop has
    // to test i < argc.
    target = point;
    ++i;
}

// The run's end: ended by itself, let go by its owner and empty, or cut off.
enum class eEnd
{
    Ended,
    CutOff,
};

struct sOutcome
{
    unsigned frames = 0;
    eEnd end = eEnd::Ended;
};

// Steps the effect until it ends or `limit` frames have run; report prints after each step.
sOutcome stepUntilEnd(sRun& run, unsigned limit, const std::function<void(unsigned frame)>& report)
{
    sOutcome outcome;
    for (;;)
    {
        // Tested before the step: a limit of 0 runs nothing and counts as cut off, while an effect
        // that ends in exactly the last allowed step still counts as ended.
        if (outcome.frames == limit)
        {
            outcome.end = eEnd::CutOff;
            return outcome;
        }
        const bool released = run.owner(float(outcome.frames) * FixedStep::kStep);
        run.step();
        ++outcome.frames;
        report(outcome.frames);
        // Being empty counts only after the release, since an effect may have no particles before
        // its first emission.
        if (run.control->isClosed() || (released && run.live() == 0))
            return outcome;
    }
}

void dispose(const sRun& run)
{
    // The flush carries the deletion out at once, so the first run's effect is gone before a
    // second one starts.
    UI::deleteControl(run.control);
    UI::flushDeletedControls();
}

sRun start(const sEffectKind& kind, const RBS::String& section, const sEffectOptions& options)
{
    const iIni& ini = *iResourceManager::getInstance()->getIni(kind.ini);
    if (!ini.hasSection(section))
        throw Debug::Exception(RBS::format("The section [%1%] is not in '%2%'.", section, kind.ini));
    // Seeded right before the effect is made, so that random numbers drawn while it is built and
    // loaded repeat as well. Both runs of runEffect pass through here.
    Math::seedRandom(kRandomSeed);
    return kind.start(ini, section, options);
}

} // namespace

bool takeEffectOption(int argc, char** argv, int& i, sEffectOptions& options, bool& readable)
{
    const std::string option = argv[i];
    if (option == "--effect")
    {
        // A name already set marks a repeated option. The section is optional: the next argument
        // is taken for it unless it begins with "--", so in "--effect dust --at 1,2" the kind's
        // own section stays in use.
        readable = readable && options.name.empty() && i + 1 < argc;
        if (i + 1 < argc)
            options.name = argv[++i];
        if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0)
            options.section = argv[++i];
    }
    else if (option == "--at")
        takePoint(argc, argv, i, options.at, readable);
    else if (option == "--to")
        takePoint(argc, argv, i, options.to, readable);
    else if (option == "--frames")
    {
        unsigned frames = 0;
        readable = readable && !options.frames && i + 1 < argc && readFrames(argv[i + 1], frames);
        options.frames = frames;
        ++i;
    }
    else
        return false;
    return true;
}

bool areEffectOptionsComplete(const sEffectOptions& options)
{
    const sEffectKind* kind = findKind(options.name);
    const bool isWizard = kind && std::string(kind->name) == "wizard";
    // The comparison refuses both a wizard without a target and any other effect with one.
    return kind && options.at && options.to.has_value() == isWizard;
}

const char* effectNames() { return "dust, puff, work, pick, skill, fire, smoke, wizard"; }

void runEffect(const sEffectOptions& options, const std::function<void()>& midLife)
{
    const sEffectKind& kind = *findKind(options.name);
    const RBS::String section = RBS::String::fromUtf8(options.section.empty() ? kind.section : options.section);
    const unsigned limit = options.frames.value_or(kFrameLimit);
    std::printf("effect %s: [%s] of %s at %g,%g", kind.name, section.toUtf8().c_str(), kind.ini, double(options.at->x),
                double(options.at->y));
    if (options.to)
        std::printf(" to %g,%g", double(options.to->x), double(options.to->y));
    std::printf("\n");

    sRun run = start(kind, section, options);
    const sOutcome outcome = stepUntilEnd(run, limit, [&run](unsigned frame) {
        if (frame % kFramesPerReport == 0)
            std::printf("  %6.2f s  live %3u  records %016llx\n", double(float(frame) * FixedStep::kStep), run.live(),
                        (unsigned long long)run.checksum());
    });
    if (outcome.end == eEnd::Ended)
        std::printf("ended after %u frames (%.2f s)\n", outcome.frames,
                    double(float(outcome.frames) * FixedStep::kStep));
    else
        std::printf("cut off after %u frames (%.2f s) with %u live\n", outcome.frames,
                    double(float(outcome.frames) * FixedStep::kStep), run.live());
    dispose(run);
    if (!midLife)
        return;

    sRun again = start(kind, section, options);
    // Half of what the first run really took, not of the limit: 125 frames give 62.
    const unsigned half = outcome.frames / 2;
    // A first run of 0 or 1 frames leaves no step to report, so the callback gets the effect as it
    // was just started.
    if (half == 0)
        midLife();
    // The limit equals the awaited frame, so the callback comes in the last step, while the effect
    // still exists.
    stepUntilEnd(again, half, [&midLife, half](unsigned frame) {
        if (frame == half)
            midLife();
    });
    dispose(again);
}
