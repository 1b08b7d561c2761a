/*
 * Checks the pool, emission, drawing and loading that Game::ParticleSystem gives its effects,
 * using a small effect whose behaviour the tests dictate. Tests either call emit and
 * updateParticles directly, or let warmUp or a frame run whole steps, in which updateEmitter emits
 * and updateParticle decides which particles end. Particles get ids in birth order, so the live
 * list, the reuse of records and the draw order can all be compared as lists of numbers. The
 * sprites recorded from a draw pass show what reached the screen, and a draw pass can itself free
 * a particle.
 */
#include "game/effects/ParticleSystem.h"

#include "engine/base/MathUtils.h"
#include "tests/game/effects/ParticleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The smallest particle the system accepts here: the common head, an id to tell particles apart,
// and the links that string the records into lists.
struct TestParticle : Game::sParticleHead
{
    int id = 0;
    Game::sParticleLinks<TestParticle> links;
};

// A particle system whose particles are numbered in birth order and start as `look` moved right by
// their id; the test names the ids that expire in the next step and how much each step emits.
class TestEffect : public Game::ParticleSystem<TestParticle>
{
public:
    using Game::ParticleSystem<TestParticle>::ParticleSystem;

    // Used by whole steps only. Tests that call emit themselves leave it at 0, so that a step adds
    // nothing of its own.
    float emittedPerStep = 0.0f;
    // What every new particle starts as, moved right by its id.
    Game::sParticleHead look;
    // Ids are not reused, so an id may stay in this list after its particle has ended without
    // touching a later one.
    std::vector<int> expiring;
    // Deletes itself in this step (counted from 1); 0 never.
    int deleteInStep = 0;
    int steps = 0;
    // The records in the order they were filled.
    std::vector<const TestParticle*> filled;

protected:
    void onInit() override {}
    void updateEmitter(float) override
    {
        // Counted before the comparison, so the first step is 1 and the default of 0 never
        // matches. The emission below still runs in the step that schedules the deletion.
        if (++steps == deleteInStep)
            UI::deleteControl(this);
        emit(emittedPerStep);
    }
    void initParticle(TestParticle& particle) override
    {
        // The cast assigns the head alone. Assigning a whole TestParticle would also overwrite the
        // links, through which the record is tied to its neighbours.
        static_cast<Game::sParticleHead&>(particle) = look;
        // Called only for a particle that found a record, so a dropped particle uses up no id. A
        // second load does not restart the numbers.
        particle.id = m_nextId++;
        particle.position += Vector2(float(particle.id), 0.0f);
        filled.push_back(&particle);
    }
    bool updateParticle(TestParticle& particle, float) override
    {
        // Returning true ends the particle and frees its record.
        return std::find(expiring.begin(), expiring.end(), particle.id) != expiring.end();
    }

private:
    int m_nextId = 0;
};

class ParticleSystemTest : public test::ParticleFixture
{
protected:
    TestEffect* effect(const std::string& keys = "max_particles = 8\n") { return make<TestEffect>(keys); }
    // Follows the links from the oldest particle to the newest, so the result shows the order as
    // well as the ids.
    static std::vector<int> liveIds(const TestEffect& system)
    {
        std::vector<int> ids;
        for (const TestParticle* particle = system.getOldest(); particle; particle = particle->links.next)
            ids.push_back(particle->id);
        return ids;
    }
};

// The size is held to the range 1 to 256: 0 or a missing key gives 1 and 1000 gives 256. Emitting
// 1000 then shows that this many records can really be filled.
TEST_F(ParticleSystemTest, ThePoolHoldsOneTo256Records)
{
    struct sCase
    {
        const char* keys;
        uint32_t records;
    };
    const sCase cases[] = {
        {"", 1}, {"max_particles = 1000\n", 256}, {"max_particles = 0\n", 1}, {"max_particles = 17\n", 17}};
    for (const sCase& c : cases)
    {
        TestEffect* system = effect(c.keys);
        EXPECT_EQ(system->getMaxParticles(), c.records) << c.keys;
        system->emit(1000.0f);
        EXPECT_EQ(system->getLiveCount(), c.records) << c.keys;
    }
    // With one record, the second particle comes only after the first has expired.
    TestEffect* single = effect("");
    // Two are asked for and one record is free, so id 0 is born and the second is dropped. The
    // particle born after id 0 has expired is therefore id 1, not 2.
    single->emit(2.0f);
    single->expiring = {0};
    single->updateParticles(0.1f);
    single->emit(1.0f);
    EXPECT_EQ(liveIds(*single), std::vector<int>{1});
}

TEST_F(ParticleSystemTest, FractionsAreCarriedButParticlesThatFindNoRecordAreDropped)
{
    // Three times 0.4 is 1.2: nothing after 0.4 and 0.8, then one particle, with 0.2 carried on.
    TestEffect* system = effect();
    std::vector<uint32_t> counts;
    for (int i = 0; i < 3; ++i)
    {
        system->emit(0.4f);
        counts.push_back(system->getLiveCount());
    }
    EXPECT_EQ(counts, (std::vector<uint32_t>{0, 0, 1}));
    EXPECT_NEAR(system->getAccumulator(), 0.2f, 1e-6f);

    TestEffect* small = effect("max_particles = 3\n");
    small->emit(1.0f);
    // Of 3.7, three are whole and 0.7 is carried. One of the three finds no record; if it stayed
    // in the accumulator, the later 0.2 would make 1.9 and emit a particle, whereas 0.7 + 0.2 =
    // 0.9 emits none.
    small->emit(3.7f);
    EXPECT_EQ(small->getLiveCount(), 3u) << "two free records take two of the three";
    EXPECT_NEAR(small->getAccumulator(), 0.7f, 1e-6f);
    small->expiring = {0, 1, 2};
    small->updateParticles(0.1f);
    small->emit(0.2f);
    EXPECT_EQ(small->getLiveCount(), 0u) << "the dropped particle is not emitted later";
}

TEST_F(ParticleSystemTest, CountsThatAreNotAFiniteNumberAboveZeroAddNothing)
{
    TestEffect* system = effect();
    // Starts from a half, so that a count wrongly added shows: -2 would leave -1.5, and a NaN once
    // added would never leave the sum.
    system->emit(0.5f);
    for (float count : {-2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 0.0f})
    {
        system->emit(count);
        EXPECT_EQ(system->getLiveCount(), 0u) << count;
        EXPECT_EQ(system->getAccumulator(), 0.5f) << count;
    }
    system->emit(0.5f);
    EXPECT_EQ(system->getLiveCount(), 1u);
    // Far beyond any integer type's range, where a plain conversion from float is undefined. One
    // particle is alive, so seven records are left to fill.
    system->emit(std::numeric_limits<float>::max());
    EXPECT_EQ(system->getLiveCount(), 8u) << "a huge count fills the free records";
}

TEST_F(ParticleSystemTest, AParticleIsDrawnInTheFrameItIsBornAndNotInTheFrameItExpires)
{
    TestEffect* system = effect();
    system->emittedPerStep = 1.0f;
    frame();
    ASSERT_EQ(particleSprites().size(), 1u) << "born and drawn before its first advance";
    // Without this the second frame would give birth to a new particle and its sprite would hide
    // whether the expired one was drawn.
    system->emittedPerStep = 0.0f;
    system->expiring = {0};
    frame();
    EXPECT_TRUE(particleSprites().empty());
}

TEST_F(ParticleSystemTest, OlderParticlesAreDrawnFirstAndFreedRecordsAreReusedInTheOrderTheyExpired)
{
    TestEffect* system = effect("max_particles = 4\n");
    system->emit(4.0f);
    // Copied, because filled grows with the next emission.
    const std::vector<const TestParticle*> records = system->filled;
    // Listed as 2, 0 on purpose: the records come back in the order the walk from the oldest frees
    // them, not in the order of this list.
    system->expiring = {2, 0};
    system->updateParticles(0.1f);
    EXPECT_EQ(liveIds(*system), (std::vector<int>{1, 3}));
    system->emit(2.0f);
    ASSERT_EQ(system->filled.size(), 6u);
    EXPECT_EQ(system->filled[4], records[0]) << "the walk from the oldest freed id 0 first";
    EXPECT_EQ(system->filled[5], records[2]);
    EXPECT_EQ(liveIds(*system), (std::vector<int>{1, 3, 4, 5}));
    std::vector<float> drawnX;
    for (const auto& sprite : particleSprites())
        drawnX.push_back(sprite.world.m[2][0]);
    // A particle starts at x = id and the control stands at 0, so the x of each sprite is its
    // particle's id and the list is the draw order.
    EXPECT_EQ(drawnX, (std::vector<float>{1.0f, 3.0f, 4.0f, 5.0f}));
}

TEST_F(ParticleSystemTest, EachSpriteCarriesItsParticlesTransformAndColourOverTheControls)
{
    TestEffect* system = effect("max_particles = 2\nposition = 100,50\ncolor = 255,255,255,128\n");
    system->look.position = Vector2(10.0f, 0.0f);
    system->look.scale = 2.0f;
    system->look.rotation = Math::halfPi;
    system->look.colour = Color(1.0f, 0.5f, 1.0f, 0.5f);
    system->emit(1.0f);
    const auto sprites = particleSprites();
    ASSERT_EQ(sprites.size(), 1u);
    // The point (1, 0) is scaled to (2, 0), turned a quarter to (0, 2), moved by (10, 0) to (10,
    // 2) and placed by the control at (110, 52). Another order of these steps would give another
    // point.
    const Vector2 tip = Vector2(1.0f, 0.0f) * sprites[0].world;
    EXPECT_NEAR(tip.x, 110.0f, 1e-4f);
    EXPECT_NEAR(tip.y, 52.0f, 1e-4f) << "scaled, turned, moved, then placed by the control";
    EXPECT_FLOAT_EQ(sprites[0].color.g, 0.5f);
    EXPECT_FLOAT_EQ(sprites[0].color.a, 0.5f * 128.0f / 255.0f);
    EXPECT_EQ(sprites[0].rect.max, Vector2(16.0f, 8.0f)) << "the whole texture";
    EXPECT_EQ(sprites[0].addressU, int(UI::TEXTURE_ADDRESS_CLAMP));
}

// The largest float is about 3.4e38. A scale of 3e38 under the control's 2 gives 6e38, and a place
// of 3e38 under the control's 1e38 gives 4e38; each value is finite alone and overflows only in
// the product with the control.
TEST_F(ParticleSystemTest, AParticleWhoseTransformOverflowsIsFreedInsteadOfDrawn)
{
    struct sCase
    {
        const char* keys;
        Game::sParticleHead look;
    };
    Game::sParticleHead huge;
    huge.scale = 3e38f;
    huge.rotation = 0.5f;
    Game::sParticleHead far;
    far.position = Vector2(3e38f, 0.0f);
    const sCase cases[] = {
        {"scale = 2,2\n", huge},
        {"position = 1e38,0\n", far},
    };
    for (const sCase& c : cases)
    {
        TestEffect* system = effect(std::string("max_particles = 4\n") + c.keys);
        // Born with the ordinary look, id 0 stays drawable under the same control and shows that
        // just the second particle is dropped.
        system->emit(1.0f);
        system->look = c.look;
        system->emit(1.0f);
        const auto sprites = particleSprites();
        ASSERT_EQ(sprites.size(), 1u) << c.keys;
        for (const auto& row : sprites[0].world.m)
            for (const float value : row)
                EXPECT_TRUE(std::isfinite(value)) << c.keys;
        // No update has run since the births, so it was the draw pass that freed the particle.
        EXPECT_EQ(liveIds(*system), std::vector<int>{0}) << c.keys << ": the overflowing particle goes";
        // particleSprites gathers the sprites of all effects, so each case removes its own before
        // the next one counts.
        UI::deleteControl(system);
    }
}

TEST_F(ParticleSystemTest, BlendModeAndFilteringGiveTheSpritesFlags)
{
    struct sCase
    {
        const char* keys;
        unsigned flags;
        eBlendMode mode;
    };
    // Spaces around the name are ignored. Without keys the particles are filtered and blend
    // normally, and an unknown name falls back to the same.
    const sCase cases[] = {
        {"blend_mode = additive\nuse_filtering = 1\n", UI::BLEND_ADDITIVE | UI::BLEND_USE_FILTERING,
         BLEND_MODE_ADDITIVE},
        {"blend_mode =  overlay \nuse_filtering = 0\n", UI::BLEND_OVERLAY, BLEND_MODE_OVERLAY},
        {"", UI::BLEND_USE_FILTERING, BLEND_MODE_NORMAL},
        {"blend_mode = sparkly\n", UI::BLEND_USE_FILTERING, BLEND_MODE_NORMAL},
    };
    for (const sCase& c : cases)
    {
        TestEffect* system = effect(std::string("max_particles = 1\n") + c.keys);
        system->emit(1.0f);
        const auto sprites = particleSprites();
        ASSERT_EQ(sprites.size(), 1u) << c.keys;
        EXPECT_EQ(sprites[0].flags, c.flags) << c.keys;
        EXPECT_EQ(system->getBlendMode(), c.mode) << c.keys;
        UI::deleteControl(system);
    }
    // Compared with the whole log, so the cases with a valid or absent mode must have been silent.
    EXPECT_EQ(
        logs.texts("game"),
        std::vector<std::string>{"WARNING 'fx.ini' [FX]: unknown blend_mode 'sparkly'; the particles blend normally."});
}

TEST_F(ParticleSystemTest, ASecondLoadRebuildsThePoolAndDropsTheLiveParticles)
{
    TestEffect* system = effect("max_particles = 4\nblend_mode = additive\n");
    system->emit(3.0f);
    // Leaves out blend_mode, so the additive mode of the first load would show if it were kept.
    system->load(sectionIni("AGAIN", "max_particles = 2\n"), "AGAIN");
    EXPECT_EQ(system->getLiveCount(), 0u);
    EXPECT_EQ(system->getMaxParticles(), 2u);
    EXPECT_EQ(system->getBlendMode(), BLEND_MODE_NORMAL) << "every load starts from the defaults";
    system->emit(3.0f);
    EXPECT_EQ(system->getLiveCount(), 2u);
}

TEST_F(ParticleSystemTest, WarmUpStopsOnceTheEffectHasScheduledItsDeletion)
{
    TestEffect* system = effect();
    system->deleteInStep = 3;
    system->emittedPerStep = 1.0f;
    // Ten steps are asked for and three run. The effect still exists here, since deletion only
    // closes it until the next flush; after the frame below it is no longer read.
    system->warmUp(0.1f, 10);
    EXPECT_EQ(system->steps, 3);
    EXPECT_TRUE(isGone(*system));
    frame();
    EXPECT_TRUE(particleSprites().empty()) << "neither updated nor drawn once deleted";
}

} // namespace
