/*
 * Rations how often each voice queue may speak, using a countdown and a shuffled list of pauses
 * per queue. The constructor fills and shuffles the lists; after that, update lowers the
 * countdowns and play reads them. A sound that gets through makes play draw the next pause through
 * takeNextPause, which reshuffles the list when a pass ends.
 */
#include "game/world/SoundQueue.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/sound/SoundPlayer.h"

#include <cmath>
#include <utility>

namespace Game {

namespace {

const char* const kQueueIni = "config/audio/queued_sounds.ini";

// A pause that is not a finite number would hold its queue for good: it is left out.
std::vector<float> readPauses(const iIni& ini, const RBS::String& section)
{
    std::vector<float> pauses;
    split(ini.getValue(section, "pauses"), ",", pauses);
    std::erase_if(pauses, [](float pause) { return !std::isfinite(pause); });
    return pauses;
}

} // namespace

SoundQueue::SoundQueue()
{
    const iIni* ini = iResourceManager::getInstance()->getIni(kQueueIni);
    for (size_t index = 0; index < m_queues.size(); ++index) {
        const RBS::String section = EnumRegistry<eSoundQueue>::get().toName(eSoundQueue(index)).toUpper();
        m_queues[index].pauses = readPauses(*ini, section);
        shuffle(m_queues[index].pauses);
    }
}

void SoundQueue::play(eSoundQueue queue, const RBS::String& name, const Vector2& position)
{
    // A negative queue value becomes a huge size_t, so this one comparison rejects both ends of
    // the range before indexing.
    if (size_t(queue) >= m_queues.size() || m_queues[size_t(queue)].remaining > 0.0f)
        return;
    if (cSoundPlayer* player = cSoundPlayer::getInstance())
        player->playAt(name, position);
    m_queues[size_t(queue)].remaining = takeNextPause(m_queues[size_t(queue)]);
}

void SoundQueue::update(float seconds)
{
    // Countdowns run on below zero, but play assigns the next pause instead of adding it. A queue
    // at -1 that draws 5 waits the full 5 seconds, not 4.
    for (sQueue& queue : m_queues)
        queue.remaining -= seconds;
}

float SoundQueue::getRemainingPause(eSoundQueue queue) const
{
    return size_t(queue) < m_queues.size() ? m_queues[size_t(queue)].remaining : 0.0f;
}

float SoundQueue::takeNextPause(sQueue& queue)
{
    if (queue.pauses.empty())
        return 0.0f;
    // Copied before the reshuffle below, which may put another value at this index. With two
    // pauses, the second draw raises next to 2, so the list is reshuffled and next returns to 0.
    const float pause = queue.pauses[queue.next];
    if (++queue.next >= queue.pauses.size()) {
        shuffle(queue.pauses);
        queue.next = 0;
    }
    return pause;
}

void SoundQueue::shuffle(std::vector<float>& pauses)
{
    for (size_t last = pauses.size(); last > 1; --last)
        std::swap(pauses[last - 1], pauses[size_t(Math::randomInt(int(last) - 1))]);
}

} // namespace Game
