#pragma once

#include "engine/base/String.h"

// The game's enumerations that are named in data files, scripts, keys and statistics. Their names
// live in one EnumRegistry each, all twenty filled before main runs by the library's vocabulary
// object. Names are lower case and compare exactly; a value without a name prints as its number.

// Game events; the event bus keeps one table of listeners per value.
enum eEvent
{
    EVENT_OBJECT_CLICKED = 0,
    EVENT_OBJECT_UPGRADED = 1,
    EVENT_OBJECT_RUINED = 2,
    EVENT_OBJECT_RUINED_CHAR = 3,
    EVENT_OBJECT_REPAIRED = 4,
    EVENT_OBJECT_CLEARED = 5,
    EVENT_OBJECT_RESEARCHED = 6,
    EVENT_OBJECT_PRODUCED = 7,
    EVENT_SHIP_DEPARTURED = 8,
    EVENT_OBSTACLE_RESTORED = 9,
    EVENT_WIZARD_CONJURED = 10,
    EVENT_CYCLOPS_LOCKED = 11,
    EVENT_CYCLOPS_ACTIVATED = 12,
    EVENT_SKILL_CHARGER_COLLECTED = 13,
    EVENT_SKILL_CHARGER_CHARGED = 14,
    EVENT_ARTIFACT_COLLECTED = 15,
    EVENT_SKILL_COLLECTED = 16,
    EVENT_RESOURCE_COLLECTED = 17,
    EVENT_STORAGE_CHANGED = 18,
    EVENT_WAREHOUSE_BONUS_CHANGED = 19,
    EVENT_SCORE_CHANGED = 20,
    EVENT_SKILL_ACTIVATED = 21,
    EVENT_GOAL_COMPLETED = 22,
    EVENT_NOT_ENOUGH_CHARACTERS = 23,
    EVENT_NOT_ENOUGH_RESOURCE = 24,
    EVENT_TUTORIAL_ENEMY_READY = 25,
    EVENT_TUTORIAL_ENEMY_DEFEATED = 26,
    EVENT_COUNT = 27, // also "no event"
};

// The command words of level scripts and tutorial command lists.
enum eScriptAction
{
    SCRIPT_ACTION_ACTIVATE = 0,
    SCRIPT_ACTION_DEACTIVATE = 1,
    SCRIPT_ACTION_SHOW = 2,
    SCRIPT_ACTION_HIDE = 3,
    SCRIPT_ACTION_LOCK = 4,
    SCRIPT_ACTION_UNLOCK = 5,
    SCRIPT_ACTION_BUILD = 6,
    SCRIPT_ACTION_RUIN = 7,
    SCRIPT_ACTION_REPAIR = 8,
    SCRIPT_ACTION_CLEAR = 9,
    SCRIPT_ACTION_RESTORE = 10,
    SCRIPT_ACTION_START_TIMER = 11,
    SCRIPT_ACTION_STOP_TIMER = 12,
    SCRIPT_ACTION_ACTIVATE_INFINITE_SKILLS = 13,
    SCRIPT_ACTION_ENABLE_ENEMIES = 14,
    SCRIPT_ACTION_DISABLE_ENEMIES = 15,
    SCRIPT_ACTION_GIVE_TROPHY = 16,
    SCRIPT_ACTION_BOOST_PRODUCTION = 17,
    SCRIPT_ACTION_UNBOOST_PRODUCTION = 18,
    SCRIPT_ACTION_PAUSE = 19,
    SCRIPT_ACTION_NONE = 20, // unnamed: an unregistered command word
};

// The type codes of level objects ([OBJECT] "type" of an object's ini).
enum eObjectType
{
    OBJECT_TYPE_CHARACTER = 0,
    OBJECT_TYPE_ENEMY = 1,
    OBJECT_TYPE_CYCLOCLOPE_ACTOR = 2,
    OBJECT_TYPE_HUT = 3,
    OBJECT_TYPE_WAREHOUSE = 4,
    OBJECT_TYPE_FACTORY = 5,
    OBJECT_TYPE_MARKET = 6,
    OBJECT_TYPE_CUSTOM = 7,
    OBJECT_TYPE_SHIP = 8,
    OBJECT_TYPE_OBSTACLE = 9,
    OBJECT_TYPE_MARKET_PRODUCT = 10,
    OBJECT_TYPE_RESEARCH_PLACE = 11,
    OBJECT_TYPE_ARTIFACT = 12,
    OBJECT_TYPE_SKILL = 13,
    OBJECT_TYPE_SKILL_CHARGER = 14,
    OBJECT_TYPE_GHOST = 15,
    OBJECT_TYPE_NPC_TRADER = 16,
    OBJECT_TYPE_NPC_WIZARD = 17,
    OBJECT_TYPE_NPC_CYCLOCLOPE = 18,
    OBJECT_TYPE_NPC_WARRIOR = 19,
    OBJECT_TYPE_ENEMY_SPAWNER = 20,
    OBJECT_TYPE_SCROLLER = 21,
    OBJECT_TYPE_ANIMATED = 22,
    OBJECT_TYPE_DECOR = 23,
    OBJECT_TYPE_NONE = 24, // unnamed: no type
};

// The four resources; RESOURCE_NONE has the empty name, so empty text parses as it.
enum eResource
{
    RESOURCE_FOOD = 0,
    RESOURCE_WOOD = 1,
    RESOURCE_STONE = 2,
    RESOURCE_MONEY = 3,
    RESOURCE_NONE = 4,
    RESOURCE_COUNT = 4,
};

enum eCharacter
{
    CHARACTER_WORKER = 0,
    CHARACTER_CLERK = 1,
    CHARACTER_WARRIOR = 2,
    CHARACTER_COUNT = 3,
};

// The four magic skills. Value 4 has no name; "all" is 5 and has no skill of its own.
enum eSkill
{
    SKILL_WORK = 0,
    SKILL_FIGHT = 1,
    SKILL_RUN = 2,
    SKILL_PRODUCE = 3,
    SKILL_NONE = 4,
    SKILL_ALL = 5,
    SKILL_COUNT = 4,
};

enum eArtifact
{
    ARTIFACT_CRYSTAL = 0,
    ARTIFACT_ICE_KEY = 1,
    ARTIFACT_SWORD = 2,
    ARTIFACT_COUNT = 3,
};

// Lower values are better medals.
enum eMedal
{
    MEDAL_GOLD = 0,
    MEDAL_SILVER = 1,
    MEDAL_BRONZE = 2,
    MEDAL_NONE = 3,
};

// The two campaigns; the second one's content lies under "ce/".
enum eCampaign
{
    CAMPAIGN_NORMAL = 0,
    CAMPAIGN_EXTRA = 1,
    CAMPAIGN_COUNT = 2,
};

enum eLevelState
{
    LEVEL_STATE_LOCKED = 0,
    LEVEL_STATE_UNLOCKED = 1,
    LEVEL_STATE_PASSED = 2,
};

enum eTrophy
{
    TROPHY_DILIGENT_APPRENTICE = 0,
    TROPHY_NOVICE_CARPENTER = 1,
    TROPHY_SWEET_SUCCESS = 2,
    TROPHY_BRAVE_CLEANER = 3,
    TROPHY_PERKY_BUILDER = 4,
    TROPHY_SEASONED_MASON = 5,
    TROPHY_DARING_RENT_COLLECTOR = 6,
    TROPHY_STORM_OF_THE_DEBTORS = 7,
    TROPHY_GOOD_FARMER = 8,
    TROPHY_HAPPY_LUMBERJACK = 9,
    TROPHY_JOLLY_SCABBLER = 10,
    TROPHY_CASUAL_GOLDMINER = 11,
    TROPHY_SEASONED_FARMER = 12,
    TROPHY_ADVANCED_LUMBERJACK = 13,
    TROPHY_ABLE_SCABBLER = 14,
    TROPHY_EFFICIENT_GOLDMINER = 15,
    TROPHY_MAGIC_DISCOVERY = 16,
    TROPHY_SKILL_MASTER = 17,
    TROPHY_SKILL_ARTIST = 18,
    TROPHY_SKILL_TESTER = 19,
    TROPHY_SKILL_SOVEREIGN = 20,
    TROPHY_FEARLESS_DEFENDER = 21,
    TROPHY_INVINCIBLE_FIGHTER = 22,
    TROPHY_GREAT_WARLORD = 23,
    TROPHY_BRAVE_CRUSHER = 24,
    TROPHY_HARDENED_DESTROYER = 25,
    TROPHY_EXTERMINATOR = 26,
    TROPHY_GOOD_DEAL = 27,
    TROPHY_EXPERT_TRADER = 28,
    TROPHY_MAJOR_DEALER = 29,
    TROPHY_KNIGHT_OF_HEART = 30,
    TROPHY_KNIGHT_OF_CROWN = 31,
    TROPHY_COURAGEOUS_LIBERATOR = 32,
    TROPHY_UNHARRIED_WINNER = 33,
    TROPHY_JUST_A_HERO = 34,
    TROPHY_THE_INVADER = 35,
    TROPHY_COUNT = 36,
};

// Why a workplace blinks.
enum eBlinkReason
{
    BLINK_REASON_START = 0,
    BLINK_REASON_AVAILABLE = 1,
    BLINK_REASON_BLOCKING = 2,
    BLINK_REASON_RESOURCE = 3,
    BLINK_REASON_GOAL = 4,
};

// The kinds of work an action icon shows.
enum eWorkAction
{
    WORK_ACTION_BUILD = 0,
    WORK_ACTION_UPGRADE = 1,
    WORK_ACTION_REPAIR = 2,
    WORK_ACTION_RESEARCH = 3,
};

enum eAvailability
{
    AVAILABILITY_HIDDEN = 0,
    AVAILABILITY_LOCKED = 1,
    AVAILABILITY_AVAILABLE = 2,
};

// The behaviour of an enemy (enemy ini "logic").
enum eEnemyLogic
{
    ENEMY_LOGIC_DESTROYER = 0,
    ENEMY_LOGIC_THIEF = 1,
    ENEMY_LOGIC_TUTORIAL = 2,
};

// What an obstacle does when its inflictor acts ("inflictor_action").
enum eInflictorAction
{
    INFLICTOR_ACTION_SWITCH = 0,
    INFLICTOR_ACTION_APPEAR = 1,
    INFLICTOR_ACTION_DISAPPEAR = 2,
};

// The voice queues of the game's queued sounds.
enum eSoundQueue
{
    SOUND_QUEUE_CYCLOCLOPE = 0,
    SOUND_QUEUE_THIEF = 1,
    SOUND_QUEUE_TRADER_MALE = 2,
    SOUND_QUEUE_TRADER_FEMALE = 3,
    SOUND_QUEUE_COUNT = 4,
};

// How a particle effect blends ("blend_mode").
enum eBlendMode
{
    BLEND_MODE_NORMAL = 0,
    BLEND_MODE_ADDITIVE = 1,
    BLEND_MODE_OVERLAY = 2,
};

// Where a tutorial arrow points.
enum eDirection
{
    DIRECTION_LEFT = 0,
    DIRECTION_RIGHT = 1,
    DIRECTION_UP = 2,
    DIRECTION_DOWN = 3,
};

enum eCursorMode
{
    CURSOR_MODE_NORMAL = 0,
};

namespace Game {

// The command named by the word, else the default (empty or unregistered text).
eScriptAction parseScriptAction(const RBS::String& word, eScriptAction defaultAction);

} // namespace Game
