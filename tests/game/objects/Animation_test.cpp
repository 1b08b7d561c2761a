/*
 * Checks how an animation player turns ini sections into directional frames on a picture: the
 * choice of direction, mirrored copies, frame time, action frames, pauses between groups of
 * cycles, and a cache of sets already read. Typically a test adds a set from ini text, chooses an
 * animation and a facing, and calls update; the results are then read back from the player and
 * from body, the picture it drives. Pauses and cycle counts are drawn at random, so the generator
 * is seeded to make them repeat. Groups extends the fixture to measure pauses and cycles purely
 * from the picture's time.
 */
#include "game/objects/AnimationPlayer.h"

#include "engine/base/Exception.h"
#include "engine/base/Random.h"
#include "engine/files/Ini.h"
#include "engine/ui/Picture.h"
#include "tests/common/JournalControl.h"
#include "tests/common/MessageOf.h"
#include "tests/common/RecordingLogManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Game::AnimationPlayer;
using Game::AnimationSet;

// Counts the action frames it hears, by animation name.
struct ActionCounter
{
    void onAction(const RBS::String& name) { heard.push_back(name.toUtf8()); }
    AnimationSet::ActionHandler* handler()
    {
        // The delegate keeps a pointer to this counter, so it may be called only while the counter
        // lives.
        return new MethodDelegate1<ActionCounter, void, const RBS::String&>(this, &ActionCounter::onAction);
    }
    std::vector<std::string> heard;
};

// A body picture under the test's root, its player and the figure's ini from text.
class Animations : public test::ControlTreeFixture
{
protected:
    // The player is built from body, so body has to stay declared before it: members are
    // initialised in the order of their declaration.
    Animations() : body(new UI::cPicture(root)), player(body) { Math::seedRandom(7); }

    std::unique_ptr<cIni> ini(const std::string& text)
    {
        auto parsed = std::make_unique<cIni>("figure.ini", false);
        parsed->parse(text.data(), uint32_t(text.size()));
        return parsed;
    }
    // The animation from a sheet of `frames` frames (no picture: the frames are numbers only).
    static std::string frames(unsigned count, float length)
    {
        return "anim_frame_count = " + std::to_string(count) + "\nanim_length = " + std::to_string(length) + "\n";
    }

    test::RecordingLogManager logs;
    UI::cPicture* body;
    AnimationPlayer player;
};

TEST(AnimationDirections, FacingVectorsPickTheirDirectionByMode)
{
    struct sCase
    {
        Vector2 facing;
        size_t of8;
        size_t of4;
        size_t of2;
    };
    // Up is negative y. The eight directions run clockwise from up (0) over right (2) and down (4)
    // to left (6). The four are the diagonals, from up-right (0) to up-left (3), and a straight
    // facing falls to one of its neighbours: up to 0, right and down to 1, left to 2. Of the two,
    // 1 is left and everything else is 0. The facing need not have length 1: (30, 20) points about
    // 34 degrees below right, past the 22.5 degree border, so it is 3. A zero vector counts as
    // right.
    const sCase cases[] = {
        {{-1.0f, 0.0f}, 6, 2, 1},  {{1.0f, 0.0f}, 2, 1, 0},   {{0.0f, -1.0f}, 0, 0, 0},
        {{0.0f, 1.0f}, 4, 1, 0},   {{-0.7f, 0.7f}, 5, 2, 1},  {{0.7f, -0.7f}, 1, 0, 0},
        {{-0.7f, -0.7f}, 7, 3, 1}, {{30.0f, 20.0f}, 3, 1, 0}, {{0.0f, 0.0f}, 2, 1, 0},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(AnimationSet::directionOf8(c.facing), c.of8) << c.facing.x << "," << c.facing.y;
        EXPECT_EQ(AnimationSet::directionOf4(c.facing), c.of4) << c.facing.x << "," << c.facing.y;
        EXPECT_EQ(AnimationSet::directionOf2(c.facing), c.of2) << c.facing.x << "," << c.facing.y;
    }
}

TEST_F(Animations, MissingDirectionsAreMirroredCopiesOfTheirOpposites)
{
    const auto figure = ini("[WALK_R]\n" + frames(4, 1.0f) +
                            "offset = 10,5\nmirror_x = 1\n"
                            "[RUN]\nfx_offset_u = 1,1\nfx_offset_l = 2,2\n[RUN_U]\noffset = 0,-3\n"
                            "[RUN_R]\noffset = 10,0\n[RUN_L]\noffset = -7,0\n");
    ASSERT_TRUE(player.addAnimation("walk", Game::DIRECTION_MODE_TWO, *figure, "WALK"));
    ASSERT_TRUE(player.addAnimation("run", Game::DIRECTION_MODE_EIGHT, *figure, "RUN"));
    struct sCase
    {
        const char* animation;
        Vector2 facing;
        size_t index;
        Vector2 position;
        bool mirrorX;
        bool mirrorY;
    };
    // Walk has no left section, so left is copied from right: the x offset 10 becomes -10, y stays
    // 5, the ini's own mirror_x is kept and MIRROR_Y is added. Run has its own left section and is
    // not mirrored there, while up-left has none and gets the mirror flag. Down has no section
    // either but stays unmirrored, with no offset.
    const sCase cases[] = {
        {"walk", {1.0f, 0.0f}, 0, {10.0f, 5.0f}, true, false},  {"walk", {-1.0f, 0.0f}, 1, {-10.0f, 5.0f}, true, true},
        {"run", {0.0f, -1.0f}, 0, {0.0f, -3.0f}, false, false}, {"run", {-1.0f, 0.0f}, 6, {-7.0f, 0.0f}, false, false},
        {"run", {-0.7f, -0.7f}, 7, {0.0f, 0.0f}, false, true},  {"run", {0.0f, 1.0f}, 4, {0.0f, 0.0f}, false, false},
    };
    for (const sCase& c : cases)
    {
        player.setAnimation(c.animation);
        player.setDirection(c.facing);
        // A step of 0 applies the new animation and direction to the picture without moving its
        // time.
        player.update(0.0f);
        EXPECT_EQ(player.getDirectionIndex(), c.index) << c.animation << " " << c.index;
        EXPECT_EQ(body->getPosition(), c.position) << c.animation << " " << c.index;
        EXPECT_EQ(body->hasTransformFlag(UI::TRANSFORM_MIRROR_X), c.mirrorX) << c.animation << " " << c.index;
        EXPECT_EQ(body->hasTransformFlag(UI::TRANSFORM_MIRROR_Y), c.mirrorY) << c.animation << " " << c.index;
    }
    // The loop's last case left the player facing down, and the ini gives an fx offset only for up
    // and left.
    EXPECT_EQ(player.getFxOffset(), Vector2(0.0f, 0.0f)) << "down has none";
    player.setDirection(Vector2(0.0f, -1.0f));
    player.refresh();
    EXPECT_EQ(player.getFxOffset(), Vector2(1.0f, 1.0f));
}

TEST_F(Animations, ASetWithoutItsSectionsIsNotStored)
{
    // How much must be there depends on the mode. Two directions need the right section, and a
    // left one alone is not enough; four need one of the right-hand diagonals; eight are content
    // with a single section, here the one for down.
    const auto figure = ini("[STAND]\n" + frames(2, 1.0f) + "[WALK]\n[WALK_L]\n[SWIM_UL]\n[FLY_D]\n");
    EXPECT_TRUE(player.addAnimation("stand", Game::DIRECTION_MODE_ONE, *figure, "STAND"));
    EXPECT_FALSE(player.addAnimation("sit", Game::DIRECTION_MODE_ONE, *figure, "SIT"));
    EXPECT_FALSE(player.addAnimation("walk", Game::DIRECTION_MODE_TWO, *figure, "WALK")) << "no _R";
    EXPECT_FALSE(player.addAnimation("swim", Game::DIRECTION_MODE_FOUR, *figure, "SWIM")) << "no _UR or _DR";
    EXPECT_TRUE(player.addAnimation("fly", Game::DIRECTION_MODE_EIGHT, *figure, "FLY"));
    EXPECT_FALSE(player.setActionHandler("walk", 1, ActionCounter().handler()));
    player.setAnimation("walk");
    player.update(0.0f);
    // The refused sets above log nothing; the one error comes from choosing a name that was not
    // stored.
    EXPECT_EQ(logs.texts("game"), std::vector<std::string>{"ERROR Can't load the animation pack: walk"});
    // The stored sets are fly and stand. Stand has mode ONE, so mode EIGHT shows that the player
    // fell back to fly.
    EXPECT_EQ(player.getCurrentSet()->getMode(), Game::DIRECTION_MODE_EIGHT) << "the first set by name: fly";
}

TEST_F(Animations, AFigureWithoutSetsFailsAtItsFirstFrame)
{
    // Choosing a name is accepted even with no sets at all; the exception comes from update, which
    // needs a set to play.
    player.setAnimation("stand");
    EXPECT_EQ(test::messageOf([&] { player.update(0.1f); }), "Can't get an animation: the animation set is empty.");
}

TEST_F(Animations, TurningKeepsTheFrameTimeAndANewAnimationStartsAgain)
{
    const auto figure =
        ini("[RUN_R]\n" + frames(8, 0.8f) + "[RUN_D]\n" + frames(8, 0.8f) + "[WALK_D]\n" + frames(4, 1.0f));
    player.addAnimation("run", Game::DIRECTION_MODE_EIGHT, *figure, "RUN");
    player.addAnimation("walk", Game::DIRECTION_MODE_EIGHT, *figure, "WALK");
    player.setAnimation("run");
    player.setDirection(Vector2(1.0f, 0.0f));
    player.update(0.35f);
    // Eight frames in 0.8 s last 0.1 s each, so 0.35 s lies in the fourth of them.
    EXPECT_EQ(body->getFrameIndex(), 4u);
    player.setDirection(Vector2(0.0f, 1.0f));
    player.update(0.1f);
    EXPECT_EQ(player.getDirectionIndex(), 4u);
    // The time runs on through the turn: 0.35 + 0.1.
    EXPECT_FLOAT_EQ(body->getAnimationTime(), 0.45f);
    // A turn of less than 0.00001 selects nothing again.
    body->setPosition(Vector2(3.0f, 3.0f));
    // Each component differs from the last facing by only 0.000009. The position set by hand above
    // serves as a marker: selecting the direction again would put the section's own offset, here
    // none, in its place.
    player.setDirection(Vector2(0.000009f, 1.000009f));
    player.refresh();
    EXPECT_EQ(body->getPosition(), Vector2(3.0f, 3.0f));
    player.setAnimation("walk");
    // The name is already set, so the call reports no change. The time of 0.1 below shows that the
    // change before it did start the animation from 0.
    EXPECT_FALSE(player.setAnimation("walk"));
    player.update(0.1f);
    EXPECT_FLOAT_EQ(body->getAnimationTime(), 0.1f);
    EXPECT_EQ(body->getFrameCount(), 4u);
}

TEST_F(Animations, AnActionFrameFiresOncePerLoopAlsoWhenAStepWrapsPastIt)
{
    // The frames come from the section named by anim_sections, with the direction suffix added to
    // that name, while the action keys stay in [CHOP]. [IDLE] names a sound but no action frame.
    const auto figure = ini("[CHOP]\naction_frame = 3\naction_sound = chop\naction_effect = CHIPS\n"
                            "anim_sections = CHOP_SHEET\n[CHOP_SHEET_R]\n" +
                            frames(8, 0.8f) + "[IDLE]\naction_sound = idle\n" + frames(2, 1.0f));
    ActionCounter counter;
    Game::AnimationActions actions;
    const auto make = [&] { return counter.handler(); };
    Game::declareAnimation(player, "chop", Game::DIRECTION_MODE_EIGHT, *figure, "CHOP", actions, make);
    Game::declareAnimation(player, "idle", Game::DIRECTION_MODE_ONE, *figure, "IDLE", actions, make);
    // Idle is absent because its sound has no action frame to go with it; only chop is listed.
    EXPECT_EQ(actions.sounds, (std::map<RBS::String, RBS::String>{{"chop", "chop"}}));
    EXPECT_EQ(actions.effects, (std::map<RBS::String, RBS::String>{{"chop", "CHIPS"}}));
    EXPECT_EQ(player.setAnimation("chop"), true);
    player.setDirection(Vector2(1.0f, 0.0f));
    // 48 steps of 0.05 s make 2.4 s, three loops of 0.8 s.
    for (int step = 0; step < 48; ++step)
        player.update(0.05f);
    EXPECT_EQ(counter.heard, (std::vector<std::string>{"chop", "chop", "chop"})) << "three loops";
    struct sCase
    {
        float from;
        float step;
        size_t fires;
    };
    // From frame 6: past the end to frame 3 fires, to frame 2 does not.
    const sCase cases[] = {{0.55f, 0.5f, 1}, {0.55f, 0.4f, 0}, {0.15f, 0.1f, 1}, {0.25f, 0.1f, 0}};
    // With 0.1 s a frame, 0.55 + 0.5 = 1.05 s wraps to 0.25 s, inside frame 3, while 0.55 + 0.4
    // wraps to 0.15 s, still in frame 2. Going from 0.15 to 0.25 s enters frame 3 and fires; going
    // from 0.25 to 0.35 s only leaves it.
    for (const sCase& c : cases)
    {
        // Switching to idle and back makes chop start from 0 in each case, as setting the same
        // name again would change nothing.
        player.setAnimation("idle");
        player.update(0.0f);
        player.setAnimation("chop");
        player.update(c.from);
        // The step to the starting time may itself pass frame 3, as 0.55 s does, so what it fired
        // is dropped before the step under test.
        counter.heard.clear();
        player.update(c.step);
        EXPECT_EQ(counter.heard.size(), c.fires) << c.from << " + " << c.step;
    }
}

// Groups of 2 to 4 cycles of a one-second animation, with pauses of 1 to 3 seconds before each.
class Groups : public Animations
{
protected:
    struct sGroup
    {
        float pause = 0.0f;
        unsigned cycles = 0;
    };

    // Plays from a seed in steps of 0.05 s and cuts the play into pauses and groups of cycles: a
    // frozen time is a pause, a time that falls back is the end of a cycle.
    std::vector<sGroup> play(uint32_t seed, float seconds)
    {
        const auto figure = ini("[WAVE]\n" + frames(4, 1.0f) + "anim_delay = 1,3\ncount_cycles = 2,4\n");
        player.addAnimation("wave", Game::DIRECTION_MODE_ONE, *figure, "WAVE");
        // Seeded before the animation is chosen, so that the draws made from here on depend on the
        // seed alone.
        Math::seedRandom(seed);
        player.setAnimation("wave");
        // A play may follow another on the same picture, so the time is put back to 0 before it is
        // watched.
        body->setAnimationTime(0.0f);
        std::vector<sGroup> groups;
        bool frozen = false;
        for (int step = 0; step < int(seconds / 0.05f); ++step)
        {
            const float before = body->getAnimationTime();
            player.update(0.05f);
            const float after = body->getAnimationTime();
            // The exact comparison is meant: during a pause the time is not advanced at all, while
            // a playing step changes it by far more than a rounding error.
            if (after == before)
            {
                // Only the first frozen step opens a group; the following ones lengthen its pause.
                // Cycle ends seen before the first pause belong to no group and are not counted.
                if (!frozen)
                    groups.emplace_back();
                groups.back().pause += 0.05f;
            }
            else if (after < before && !groups.empty())
                ++groups.back().cycles;
            frozen = after == before;
        }
        // The play must be long enough to hold at least one pause, so that there is a group to
        // drop.
        groups.pop_back(); // the last one is cut short
        return groups;
    }
};

TEST_F(Groups, TheFirstGroupPlaysTwoOrThreeCyclesAndLaterOnesUpToFour)
{
    std::set<unsigned> firstCounts;
    std::set<unsigned> laterCounts;
    for (uint32_t seed = 1; seed <= 12; ++seed)
    {
        // A group takes about 7 s at most, 3 s of pause and four cycles of 1 s, so 120 s hold far
        // more than the three groups asked for.
        const std::vector<sGroup> groups = play(seed, 120.0f);
        ASSERT_GE(groups.size(), 3u) << seed;
        for (size_t index = 0; index < groups.size(); ++index)
        {
            // Pauses are measured in whole steps of 0.05 s, so a measured one may be off by a
            // step; the extra 0.001 absorbs rounding.
            EXPECT_GE(groups[index].pause, 1.0f - 0.051f) << seed << " group " << index;
            EXPECT_LE(groups[index].pause, 3.0f + 0.051f) << seed << " group " << index;
            (index == 0 ? firstCounts : laterCounts).insert(groups[index].cycles);
        }
    }
    // The sets must match exactly, so the twelve seeds together have to produce each allowed count
    // at least once as well as no other. The first group never reaches the maximum of 4.
    EXPECT_EQ(firstCounts, (std::set<unsigned>{2, 3}));
    EXPECT_EQ(laterCounts, (std::set<unsigned>{2, 3, 4}));
}

TEST_F(Groups, TheSameSeedPlaysTheSameGroups)
{
    const std::vector<sGroup> first = play(99, 40.0f);
    Math::seedRandom(99);
    // No set has this name. It is chosen only so that play's setAnimation("wave") is a real change
    // and starts the animation anew; no frame runs while it is set.
    player.setAnimation("still");
    const std::vector<sGroup> again = play(99, 40.0f);
    ASSERT_EQ(first.size(), again.size());
    for (size_t index = 0; index < first.size(); ++index)
    {
        EXPECT_FLOAT_EQ(first[index].pause, again[index].pause);
        EXPECT_EQ(first[index].cycles, again[index].cycles);
    }
}

TEST_F(Animations, AGroupOfNoCyclesEndsAtTheNextCycleEnd)
{
    const auto figure = ini("[WAVE]\n" + frames(4, 1.0f) + "anim_delay = 0.5,0.5\ncount_cycles = 0,0\n");
    player.addAnimation("wave", Game::DIRECTION_MODE_ONE, *figure, "WAVE");
    // A maximum of 0: no groups at all, the animation simply loops.
    player.setAnimation("wave");
    // With the groups switched off, the delay of 0.5 s is ignored too, and the time moves from the
    // first step.
    player.update(0.3f);
    EXPECT_FLOAT_EQ(body->getAnimationTime(), 0.3f);
    const auto zeroFirst = ini("[WAVE]\n" + frames(4, 1.0f) + "anim_delay = 0.5,0.5\ncount_cycles = 0,1\n");
    player.addAnimation("zero", Game::DIRECTION_MODE_ONE, *zeroFirst, "WAVE");
    Math::seedRandom(3);
    player.setAnimation("zero");
    // The step outlasts the pause of 0.5 s and then counts in full: the time becomes 0.6, not the
    // 0.1 left over.
    player.update(0.6f);
    EXPECT_FLOAT_EQ(body->getAnimationTime(), 0.6f) << "paused 0.5 s, then played";
    // 0.6 + 0.5 passes the length of 1 s, so the new time is (1 - 0.6) + 0.5 = 0.9.
    player.update(0.5f);
    EXPECT_FLOAT_EQ(body->getAnimationTime(), 0.9f) << "a cycle ended: (length - time) + step";
    // 0.3 s is shorter than the new pause of 0.5 s, so the time must stand still.
    player.update(0.3f);
    EXPECT_FLOAT_EQ(body->getAnimationTime(), 0.9f) << "paused again: the group of no cycles is over";
}

TEST_F(Animations, OnlyFrontDirectionsFaceTheViewer)
{
    const auto figure = ini("[A]\n[B_R]\n[C_UR]\n[D_U]\n");
    player.addAnimation("one", Game::DIRECTION_MODE_ONE, *figure, "A");
    player.addAnimation("two", Game::DIRECTION_MODE_TWO, *figure, "B");
    player.addAnimation("four", Game::DIRECTION_MODE_FOUR, *figure, "C");
    player.addAnimation("eight", Game::DIRECTION_MODE_EIGHT, *figure, "D");
    struct sCase
    {
        const char* animation;
        Vector2 facing;
        bool front;
    };
    // With one or two directions the figure counts as facing the viewer whatever the facing, even
    // up. With four the two lower diagonals do, and with eight right, left and down do, but up and
    // its diagonals do not.
    const sCase cases[] = {
        {"one", {0.0f, -1.0f}, true},    {"two", {-1.0f, 0.0f}, true},    {"four", {1.0f, -1.0f}, false},
        {"four", {1.0f, 1.0f}, true},    {"four", {-1.0f, 1.0f}, true},   {"four", {-1.0f, -1.0f}, false},
        {"eight", {0.0f, -1.0f}, false}, {"eight", {1.0f, -1.0f}, false}, {"eight", {1.0f, 0.0f}, true},
        {"eight", {0.0f, 1.0f}, true},   {"eight", {-1.0f, 0.0f}, true},  {"eight", {-1.0f, -1.0f}, false},
    };
    for (const sCase& c : cases)
    {
        player.setAnimation(c.animation);
        player.setDirection(c.facing);
        // No update has run since the facing was set: the answer follows setAnimation and
        // setDirection at once.
        EXPECT_EQ(player.isFacingViewer(), c.front) << c.animation << " " << c.facing.x << "," << c.facing.y;
    }
}

// The cache reads a set once per ini, section and mode; a player built from what it read plays as
// one that read the ini itself.
TEST_F(Animations, ACachedSetIsReadOnceAndPlaysAsOneReadDirectly)
{
    const auto figure = ini("[RUN]\nfx_offset_r = 4,4\n[RUN_U]\n" + frames(4, 1.0f) +
                            "offset = 0,-3\n[RUN_R]\noffset = 10,0\nmirror_x = 1\n[RUN_DR]\noffset = 6,6\n"
                            "[BAD_U]\nanim_sequence = 1-x\n");
    Game::AnimationSetCache cache;
    const AnimationSet* run = cache.find(Game::DIRECTION_MODE_EIGHT, *figure, "RUN");
    ASSERT_NE(run, nullptr);
    // Changing the ini after the first read shows which sets are read again: the stored one keeps
    // 10,0, and the one for another mode, read later, gets 99,99.
    figure->setValue("RUN_R", "offset", "99,99");
    EXPECT_EQ(cache.find(Game::DIRECTION_MODE_EIGHT, *figure, "RUN"), run) << "read once";
    EXPECT_EQ(run->getDirection(2).offset, Vector2(10.0f, 0.0f));
    const AnimationSet* two = cache.find(Game::DIRECTION_MODE_TWO, *figure, "RUN");
    ASSERT_NE(two, nullptr);
    EXPECT_NE(two, run) << "the mode is part of the key";
    EXPECT_EQ(two->getDirection(0).offset, Vector2(99.0f, 99.0f));
    EXPECT_EQ(cache.find(Game::DIRECTION_MODE_EIGHT, *figure, "SWIM"), nullptr);
    EXPECT_EQ(cache.find(Game::DIRECTION_MODE_EIGHT, *figure, "SWIM"), nullptr);
    // The sequence "1-x" cannot be parsed. The second attempt must throw as well, instead of
    // finding a null or half-read set left by the first.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_ANY_THROW(cache.find(Game::DIRECTION_MODE_EIGHT, *figure, "BAD")) << "a failed read keeps nothing";

    // The first offset is restored, so that the player reading the ini now gets the same data as
    // the cached set.
    figure->setValue("RUN_R", "offset", "10,0");
    ASSERT_TRUE(player.addAnimation("run", Game::DIRECTION_MODE_EIGHT, *figure, "RUN"));
    UI::cPicture* cachedBody = new UI::cPicture(root);
    AnimationPlayer cached(cachedBody);
    cached.addAnimation("run", *run);
    // The facings cover directions with a section of their own (up, right, down-right) and
    // directions without one (left, up-left), so the mirrored copies are compared too.
    for (const Vector2 facing :
         {Vector2(0.0f, -1.0f), Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f), Vector2(-1.0f, 0.0f), Vector2(-1.0f, -1.0f)})
    {
        for (AnimationPlayer* each : {&player, &cached})
        {
            each->setAnimation("run");
            each->setDirection(facing);
            each->update(0.3f);
        }
        EXPECT_EQ(cached.getDirectionIndex(), player.getDirectionIndex());
        EXPECT_EQ(cached.getFxOffset(), player.getFxOffset());
        EXPECT_EQ(cachedBody->getPosition(), body->getPosition()) << facing.x << "," << facing.y;
        EXPECT_EQ(cachedBody->hasTransformFlag(UI::TRANSFORM_MIRROR_X), body->hasTransformFlag(UI::TRANSFORM_MIRROR_X));
        EXPECT_EQ(cachedBody->hasTransformFlag(UI::TRANSFORM_MIRROR_Y), body->hasTransformFlag(UI::TRANSFORM_MIRROR_Y));
        EXPECT_EQ(cachedBody->getFrameIndex(), body->getFrameIndex());
    }
}

} // namespace
