#include "game/world/Vocabulary.h"

#include "engine/base/EnumRegistry.h"

#include <initializer_list>

namespace {

// Registers the names for the values 0, 1, 2, ... in order.
template <class E>
void nameInOrder(std::initializer_list<const char*> names)
{
    EnumRegistry<E>& registry = EnumRegistry<E>::get();
    int value = 0;
    for (const char* name : names)
        registry.add(E(value++), name);
}

void registerVocabularies()
{
    nameInOrder<eEvent>(
        {"object_clicked",      "object_upgraded",         "object_ruined",          "object_ruined_char",
         "object_repaired",     "object_cleared",          "object_researched",      "object_produced",
         "ship_departured",     "obstacle_restored",       "wizard_conjured",        "cyclops_locked",
         "cyclops_activated",   "skill_charger_collected", "skill_charger_charged",  "artifact_collected",
         "skill_collected",     "resource_collected",      "storage_changed",        "warehouse_bonus_changed",
         "score_changed",       "skill_activated",         "goal_completed",         "not_enough_characters",
         "not_enough_resource", "tutorial_enemy_ready",    "tutorial_enemy_defeated"});
    nameInOrder<eScriptAction>({"activate",
                                "deactivate",
                                "show",
                                "hide",
                                "lock",
                                "unlock",
                                "build",
                                "ruin",
                                "repair",
                                "clear",
                                "restore",
                                "start_timer",
                                "stop_timer",
                                "activate_infinite_skills",
                                "enable_enemies",
                                "disable_enemies",
                                "give_trophy",
                                "boost_production",
                                "unboost_production",
                                "pause"});
    nameInOrder<eObjectType>({"character",     "enemy",      "cycloclope_actor", "hut",
                              "warehouse",     "factory",    "market",           "custom",
                              "ship",          "obstacle",   "market_product",   "research_place",
                              "artifact",      "skill",      "skill_charger",    "ghost",
                              "npc_trader",    "npc_wizard", "npc_cycloclope",   "npc_warrior",
                              "enemy_spawner", "scroller",   "animated",         "decor"});
    nameInOrder<eResource>({"food", "wood", "stone", "money", ""});
    nameInOrder<eCharacter>({"worker", "clerk", "warrior"});
    nameInOrder<eSkill>({"work", "fight", "run", "produce"});
    EnumRegistry<eSkill>::get().add(SKILL_ALL, "all");
    nameInOrder<eArtifact>({"crystal", "ice_key", "sword"});
    nameInOrder<eMedal>({"gold", "silver", "bronze", "none"});
    nameInOrder<eCampaign>({"normal", "extra"});
    nameInOrder<eLevelState>({"locked", "unlocked", "passed"});
    nameInOrder<eTrophy>(
        {"diligent_apprentice",  "novice_carpenter",    "sweet_success",         "brave_cleaner",
         "perky_builder",        "seasoned_mason",      "daring_rent_collector", "storm_of_the_debtors",
         "good_farmer",          "happy_lumberjack",    "jolly_scabbler",        "casual_goldminer",
         "seasoned_farmer",      "advanced_lumberjack", "able_scabbler",         "efficient_goldminer",
         "magic_discovery",      "skill_master",        "skill_artist",          "skill_tester",
         "skill_sovereign",      "fearless_defender",   "invincible_fighter",    "great_warlord",
         "brave_crusher",        "hardened_destroyer",  "exterminator",          "good_deal",
         "expert_trader",        "major_dealer",        "knight_of_heart",       "knight_of_crown",
         "courageous_liberator", "unharried_winner",    "just_a_hero",           "the_invader"});
    nameInOrder<eBlinkReason>({"start", "available", "blocking", "resource", "goal"});
    nameInOrder<eWorkAction>({"build", "upgrade", "repair", "research"});
    nameInOrder<eAvailability>({"hidden", "locked", "available"});
    nameInOrder<eEnemyLogic>({"destroyer", "thief", "tutorial"});
    nameInOrder<eInflictorAction>({"switch", "appear", "disappear"});
    nameInOrder<eSoundQueue>({"cycloclope", "thief", "trader_male", "trader_female"});
    nameInOrder<eBlendMode>({"normal", "additive", "overlay"});
    nameInOrder<eDirection>({"left", "right", "up", "down"});
    nameInOrder<eCursorMode>({"normal"});
}

// Fills the registries during static initialisation. This file is linked into every program that
// links the game library (see game/CMakeLists.txt), so the names are there before main runs.
[[maybe_unused]] const bool g_vocabulariesRegistered = (registerVocabularies(), true);

} // namespace

namespace Game {

eScriptAction parseScriptAction(const RBS::String& word, eScriptAction defaultAction)
{
    eScriptAction action = defaultAction;
    EnumRegistry<eScriptAction>::get().parse(action, word);
    return action;
}

} // namespace Game
