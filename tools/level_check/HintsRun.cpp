/*
 * Prints the data a hint manager holds for the loaded world, one group of hints after another.
 * printHints makes the manager, passes it to a helper for each longer group and prints the short
 * ones itself. The errors the manager gathered come last and decide the exit code.
 */
#include "tools/level_check/HintsRun.h"

#include "engine/base/Format.h"
#include "game/interface/TutorialHint.h"
#include "game/interface/TutorialHintManager.h"
#include "game/objects/NpcTrader.h"
#include "game/world/iWorkplace.h"
#include "tools/level_check/EnumName.h"
#include "tools/level_check/Quoted.h"

#include <cstdio>
#include <string>

namespace {

using Game::TutorialHintManager;

// The %g format drops trailing zeros, so 2.5 gives "2.5 s" and 30 gives "30 s".
std::string seconds(float value) { return RBS::String::printf("%g s", double(value)).toUtf8(); }

std::string onOff(bool value) { return value ? "armed" : "off"; }

void printBuildList(const TutorialHintManager& hints)
{
    std::printf("build hints every %s:", seconds(hints.getBuildPeriod()).c_str());
    if (hints.getBuildList().empty())
        std::printf(" none");
    for (Game::iWorkplace* workplace : hints.getBuildList())
        std::printf(" \"%s\" [%s]", text(workplace->getObject().getName()).c_str(),
                    text(hints.getBuildSection(workplace)).c_str());
    std::printf("\n");
}

void printHintSkills(const TutorialHintManager& hints)
{
    std::string names;
    // The separator is empty while the list is, so two skills A and B give "A, B" with no comma at
    // either end.
    for (const eSkill skill : hints.getSkills())
        names += (names.empty() ? "" : ", ") + nameOf(skill);
    std::printf("skill hint: %s; delay charged %s, next %s\n", names.empty() ? "none" : names.c_str(),
                seconds(hints.getDelayCharged()).c_str(), seconds(hints.getDelayNext()).c_str());
}

// The sections present, each with its period.
template <class E, size_t N>
void printKinds(const char* title, const std::array<TutorialHintManager::sKindEntry, N>& entries)
{
    // The array index is taken as the enumerator's value, so the entries must stand in the order
    // of E, counted from 0. E cannot be deduced from the entries, so the caller names it. The
    // first item brings the space after the colon and later ones bring a comma: two kinds print as
    // ": A every 30 s, B every 45 s".
    std::string listed;
    for (size_t kind = 0; kind < N; ++kind)
        if (entries[kind].exists)
            listed += (listed.empty() ? " " : ", ") + nameOf(E(kind)) + " every " + seconds(entries[kind].period);
    std::printf("%s:%s\n", title, listed.empty() ? " none" : listed.c_str());
}

void printCustomHints(const TutorialHintManager& hints)
{
    std::printf("custom hints: %zu\n", hints.getCustomHints().size());
    // The map key is a pair, the event first and the sender's name second. An entry without an
    // object prints "none" in its place.
    for (const auto& [key, entry] : hints.getCustomHints())
        std::printf("  %s \"%s\": \"%s\" [%s], every %u%s\n", nameOf(key.first).c_str(), text(key.second).c_str(),
                    entry.object ? text(entry.object->getObject().getName()).c_str() : "none",
                    text(entry.section).c_str(), entry.period, entry.showOnce ? ", once" : "");
}

} // namespace

int printHints()
{
    // Constructing the manager is all the loading there is; from here on it is const and only
    // read.
    const TutorialHintManager hints;
    std::printf("hints %s and %s\n", TutorialHintManager::kCommonFile, text(Game::levelHintsFile()).c_str());
    std::printf("timer hint: %s; ruin hint: %s\n", onOff(hints.isTimerHintArmed()).c_str(),
                onOff(hints.isRuinHintArmed()).c_str());
    printBuildList(hints);
    std::printf("trader hint: %s; store at least %s; every %s\n",
                hints.getTrader() ? quoted(text(hints.getTrader()->getName())).c_str() : "none",
                text(Game::resourcesToString(hints.getTraderResources())).c_str(),
                seconds(hints.getTraderPeriod()).c_str());
    printHintSkills(hints);
    std::printf("enemy hint: %s%s; delay %s\n", onOff(hints.isEnemyHintArmed()).c_str(),
                hints.isEnemyShowOnce() ? ", once" : "", seconds(hints.getEnemyDelay()).c_str());
    printKinds<eCharacter>("missing characters", hints.getCharacterEntries());
    printKinds<eResource>("missing resources", hints.getResourceEntries());
    printCustomHints(hints);
    // Errors do not cut the listing short: everything the manager did read is printed first, and a
    // single error is enough for exit code 1.
    for (const RBS::String& error : hints.getErrors())
        std::fprintf(stderr, "%s\n", text(error).c_str());
    return hints.getErrors().empty() ? 0 : 1;
}
