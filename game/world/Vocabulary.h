#pragma once

// The game's enumerations that are named in data files. Their names live in one EnumRegistry each,
// filled by registerVocabularies at start-up.

// The two campaigns; the second one's content lies under "ce/".
enum eCampaign
{
    CAMPAIGN_NORMAL = 0,
    CAMPAIGN_EXTRA = 1,
    CAMPAIGN_COUNT = 2,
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

// The cursor modes the application loads at start-up, by name.
enum eCursorMode
{
    CURSOR_MODE_NORMAL = 0,
};

namespace Game {

// Fills the registries; running it again changes nothing.
void registerVocabularies();

} // namespace Game
