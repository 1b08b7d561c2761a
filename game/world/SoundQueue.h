#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "game/world/Vocabulary.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Game {

// Keeps the voices of the level's recurring characters from chattering: each of the four voice
// queues lets a sound through only when its pause has run out, and then starts the next pause of a
// shuffled list. The pauses come from "config/audio/queued_sounds.ini": one section per queue,
// named after it in upper case, with "pauses" in comma-separated seconds. Every pause is used once
// per pass through the list, in a new random order each pass; a queue without pauses never holds
// back. Main thread only.
class SoundQueue : public Singleton<SoundQueue>
{
public:
    // Reads the pauses of the four queues; needs the vocabularies registered and the ini loaded.
    SoundQueue();

    // Plays the effect at the position through the sound-effect player when the queue's pause has
    // run out, and starts the next pause whether or not the effect sounded; otherwise drops it.
    void play(eSoundQueue queue, const RBS::String& name, const Vector2& position);
    // Runs every queue's pause down by the step in seconds.
    void update(float seconds);

    // Seconds still to wait; 0 or less lets the next sound through.
    float getRemainingPause(eSoundQueue queue) const;

private:
    struct sQueue
    {
        float remaining = 0.0f;
        std::vector<float> pauses;
        uint32_t next = 0;
    };

    static float takeNextPause(sQueue& queue);
    // A uniformly random order (Fisher-Yates).
    static void shuffle(std::vector<float>& pauses);

    std::array<sQueue, SOUND_QUEUE_COUNT> m_queues;
};

} // namespace Game
