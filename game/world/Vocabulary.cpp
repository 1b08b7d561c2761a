/*
 * Fills the enum registries with the text names of campaigns, sound queues and the cursor mode.
 * registerVocabularies must run before these names are looked up, and a new enum value needs its
 * own add call to have one.
 */
#include "game/world/Vocabulary.h"

#include "engine/base/EnumRegistry.h"

namespace Game {

void registerVocabularies()
{
    EnumRegistry<eCampaign>& campaigns = EnumRegistry<eCampaign>::get();
    campaigns.add(CAMPAIGN_NORMAL, "normal");
    campaigns.add(CAMPAIGN_EXTRA, "extra");

    EnumRegistry<eSoundQueue>& queues = EnumRegistry<eSoundQueue>::get();
    queues.add(SOUND_QUEUE_CYCLOCLOPE, "cycloclope");
    queues.add(SOUND_QUEUE_THIEF, "thief");
    queues.add(SOUND_QUEUE_TRADER_MALE, "trader_male");
    queues.add(SOUND_QUEUE_TRADER_FEMALE, "trader_female");

    EnumRegistry<eCursorMode>::get().add(CURSOR_MODE_NORMAL, "normal");
}

} // namespace Game
