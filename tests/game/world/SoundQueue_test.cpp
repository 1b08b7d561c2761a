/*
 * Checks that a queue of voices lets a play through and then holds further plays back until a
 * pause has run out. The pauses come from an ini text with one section per queue, and update
 * counts them down. Tests read the remaining pause and the number of instances of one effect,
 * which tells a play that was let through from one that was held back. The last test draws many
 * pauses to check how they are shuffled.
 */
#include "game/world/SoundQueue.h"

#include "engine/sound/ExtendedSound.h"
#include "engine/sound/SoundPlayer.h"
#include "tests/engine/sound/PlayerFixture.h"

#include <algorithm>
#include <vector>

namespace {

// Queues with the pauses given by section, and a sound player with one effect "VOICE".
class SoundQueueTest : public test::PlayerTest
{
protected:
    // The files must be in place before the player and the queue are created from them. The limit
    // of 8 instances lies above the highest count a test expects, 6, so the limit never hides a
    // play.
    void startWithQueues(const std::string& ini)
    {
        putTone("sounds/voice.wav", 0.5f);
        files.setFile("config/audio/sounds.ini", "[VOICE]\npath1 = sounds/voice.wav\nvolume = 100\nmax_inst = 8\n");
        files.setFile("config/audio/queued_sounds.ini", ini);
        start();
        player = std::make_unique<cSoundPlayer>();
        player->loadSounds("config/audio/sounds.ini");
        queue = std::make_unique<Game::SoundQueue>();
    }
    size_t voices() const { return player->getEffect("VOICE")->getInstances().size(); }

    // Declared before the queue, so it is destroyed after it.
    std::unique_ptr<cSoundPlayer> player;
    std::unique_ptr<Game::SoundQueue> queue;
};

TEST_F(SoundQueueTest, APlayIsLetThroughOnlyOnceTheQueuesPauseHasRunOut)
{
    startWithQueues("[CYCLOCLOPE]\npauses = 5, 10\n[THIEF]\npauses = 5, 10\n");
    queue->play(SOUND_QUEUE_CYCLOCLOPE, "VOICE", Vector2(10.0f, 0.0f));
    EXPECT_EQ(voices(), 1u);
    // Either pause may be drawn first, so the later steps use the value read here.
    const float pause = queue->getRemainingPause(SOUND_QUEUE_CYCLOCLOPE);
    EXPECT_TRUE(pause == 5.0f || pause == 10.0f) << pause;
    queue->update(3.0f);
    // A play held back makes no sound and does not restart the pause.
    queue->play(SOUND_QUEUE_CYCLOCLOPE, "VOICE", Vector2(10.0f, 0.0f));
    EXPECT_EQ(voices(), 1u);
    EXPECT_FLOAT_EQ(queue->getRemainingPause(SOUND_QUEUE_CYCLOCLOPE), pause - 3.0f);

    // The other queues are independent of it.
    queue->play(SOUND_QUEUE_THIEF, "VOICE", Vector2(10.0f, 0.0f));
    // The trader queues have no section and therefore no pause.
    queue->play(SOUND_QUEUE_TRADER_MALE, "VOICE", Vector2(10.0f, 0.0f));
    queue->play(SOUND_QUEUE_TRADER_FEMALE, "VOICE", Vector2(10.0f, 0.0f));
    EXPECT_EQ(voices(), 4u);

    // Brings the pause to exactly zero, which is enough for the next play.
    queue->update(pause - 3.0f);
    queue->play(SOUND_QUEUE_CYCLOCLOPE, "VOICE", Vector2(10.0f, 0.0f));
    EXPECT_EQ(voices(), 5u);
}

TEST_F(SoundQueueTest, AQueueWithoutPausesLetsEveryPlayThrough)
{
    // Neither value is taken as a pause; an infinite one would silence the queue for good.
    startWithQueues("[TRADER_MALE]\npauses = nan, inf\n");
    for (int play = 0; play < 3; ++play)
        queue->play(SOUND_QUEUE_TRADER_FEMALE, "VOICE", Vector2(0.0f, 0.0f));
    for (int play = 0; play < 3; ++play)
        queue->play(SOUND_QUEUE_TRADER_MALE, "VOICE", Vector2(0.0f, 0.0f));
    EXPECT_EQ(voices(), 6u);
}

TEST_F(SoundQueueTest, APauseStartsEvenWhenTheEffectDoesNotSound)
{
    startWithQueues("[THIEF]\npauses = 4\n");
    settings.set("Sound", "mute", "1");
    queue->play(SOUND_QUEUE_THIEF, "VOICE", Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(queue->getRemainingPause(SOUND_QUEUE_THIEF), 4.0f);
    // Ends the first pause, so the 4 seconds read below can come only from the play of the unknown
    // effect.
    queue->update(4.0f);
    queue->play(SOUND_QUEUE_THIEF, "NO_SUCH_EFFECT", Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(queue->getRemainingPause(SOUND_QUEUE_THIEF), 4.0f);
    EXPECT_EQ(voices(), 0u);
}

TEST_F(SoundQueueTest, EveryPauseComesOncePerPassInANewOrderEachPass)
{
    startWithQueues("[TRADER_FEMALE]\npauses = 1, 2, 3, 4\n");
    std::vector<float> taken;
    std::vector<std::vector<float>> orders;
    for (int pass = 0; pass < 12; ++pass) {
        std::vector<float> order;
        for (int play = 0; play < 4; ++play) {
            queue->play(SOUND_QUEUE_TRADER_FEMALE, "VOICE", Vector2(0.0f, 0.0f));
            order.push_back(queue->getRemainingPause(SOUND_QUEUE_TRADER_FEMALE));
            // Waits exactly the drawn pause, so the next play gets through and draws the following
            // one.
            queue->update(order.back());
        }
        // Stored before sorting, which would destroy the order that is compared after the loop.
        orders.push_back(order);
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f})) << "pass " << pass;
    }
    std::sort(orders.begin(), orders.end());
    // Sorting has brought equal orders together for unique. Two different orders among the twelve
    // suffice, as a shuffle may repeat one of the 24 possible.
    EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 1);
}

} // namespace
