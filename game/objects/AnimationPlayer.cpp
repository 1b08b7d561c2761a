/*
 * Chooses and advances a figure's animation on its body picture. Setters only store the name or
 * facing and raise a flag; refresh, called by update and isFacingViewer, lets select turn them
 * into a set, a direction record and picture settings. update then runs the pauses and cycles of
 * that record, and advancePicture calls the action handler. declareAnimation fills a player from
 * an ini, with AnimationSetCache saving repeated reads.
 */
#include "game/objects/AnimationPlayer.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/ui/Control.h"
#include "engine/ui/Picture.h"

#include <cmath>

namespace Game {

namespace {

constexpr float kLeastTurn = 0.00001f;

} // namespace

AnimationPlayer::AnimationPlayer(UI::cPicture* body) : m_body(body) {}

AnimationPlayer::~AnimationPlayer() = default;

bool AnimationPlayer::addAnimation(const RBS::String& name, eDirectionMode mode, const iIni& ini,
                                   const RBS::String& section)
{
    // Loaded into a local first, so a failed load leaves a stored set of that name as it was.
    AnimationSet set;
    if (!set.load(mode, ini, section))
        return false;
    store(name, std::move(set));
    return true;
}

void AnimationPlayer::addAnimation(const RBS::String& name, const AnimationSet& loaded)
{
    AnimationSet set;
    set.copyFramesFrom(loaded);
    store(name, std::move(set));
}

void AnimationPlayer::store(const RBS::String& name, AnimationSet&& set)
{
    // Map nodes do not move, so m_set and m_record stay valid when other names are added.
    // Replacing a set also drops its action handler, which has to be bound again.
    m_sets.insert_or_assign(name, std::move(set));
    // The playing set may have been replaced in place.
    if (name == m_name)
        m_animationChanged = true;
}

bool AnimationPlayer::setActionHandler(const RBS::String& name, unsigned frame, ActionHandler* handler)
{
    const auto found = m_sets.find(name);
    if (found == m_sets.end())
    {
        delete handler;
        return false;
    }
    found->second.setActionHandler(frame, handler);
    return true;
}

bool AnimationPlayer::setAnimation(const RBS::String& name)
{
    if (name == m_name)
        return false;
    m_name = name;
    m_animationChanged = true;
    return true;
}

void AnimationPlayer::setDirection(const Vector2& facing)
{
    // An ignored turn does not update m_facing, so small turns add up: after a step of 0.000006
    // nothing changes, but a second one makes 0.000012 and counts.
    if (!(std::fabs(facing.x - m_facing.x) > kLeastTurn) && !(std::fabs(facing.y - m_facing.y) > kLeastTurn))
        return;
    m_facing = facing;
    m_directionChanged = true;
}

bool AnimationPlayer::isFacingViewer()
{
    // Without this the index could still belong to the previous name or facing.
    refresh();
    return m_set->isFacingViewer(m_directionIndex);
}

// Does not refresh, so after setDirection or setAnimation the offset is still the old selection's
// until the next refresh.
Vector2 AnimationPlayer::getFxOffset() const { return m_set ? m_set->getFxOffset(m_directionIndex) : Vector2(); }

void AnimationPlayer::refresh()
{
    if (m_animationChanged || m_directionChanged)
        select();
}

void AnimationPlayer::select()
{
    auto found = m_sets.find(m_name);
    if (found == m_sets.end())
    {
        if (m_sets.empty())
            throw Debug::Exception("Can't get an animation: the animation set is empty.");
        // m_name keeps the missing name. The flags are cleared below, so the error is not logged
        // every frame, and storing a set under that name later selects it.
        writeLogLine("game", eLogLevel::Error, "Can't load the animation pack: " + m_name);
        found = m_sets.begin();
    }
    m_set = &found->second;
    m_directionIndex = m_set->directionOf(m_facing);
    m_record = &m_set->getDirection(m_directionIndex);
    // A new animation starts from its beginning, while a mere turn keeps the picture's progress,
    // so a walking figure does not restart its step.
    m_body->setAnimation(m_record->frames, m_animationChanged ? UI::ANIMATION_ORIGIN_START : UI::ANIMATION_ORIGIN_KEEP,
                         0.0f);
    if (m_body->hasTransformFlag(UI::TRANSFORM_MIRROR_X) != m_record->mirrorX)
        m_body->setTransformFlag(UI::TRANSFORM_MIRROR_X, m_record->mirrorX);
    if (m_body->hasTransformFlag(UI::TRANSFORM_MIRROR_Y) != m_record->mirrorY)
        m_body->setTransformFlag(UI::TRANSFORM_MIRROR_Y, m_record->mirrorY);
    m_body->setPosition(m_record->offset);
    m_lastFrame = m_body->getFrameIndex();
    if (m_animationChanged)
    {
        // Only a new animation draws a group. After a turn the record of the new direction goes on
        // with its own pause and cycle counters.
        drawGroup(*m_record, true);
        m_lastFrame = 0;
    }
    m_animationChanged = false;
    m_directionChanged = false;
}

void AnimationPlayer::drawGroup(DirectionAnimation& record, bool firstGroup)
{
    // These counters live in the record inside the set, so each direction keeps its own.
    record.pauseLeft = Math::randomRange(record.animDelay);
    record.cyclesLeft =
        firstGroup ? Math::randomRange(record.countCycles) : Math::randomRangeInclusive(record.countCycles);
}

void AnimationPlayer::update(float dt)
{
    refresh();
    DirectionAnimation& record = *m_record;
    // Without groups the picture simply loops, and no pause is counted.
    if (record.countCycles.max == 0)
    {
        advancePicture(dt);
        return;
    }
    // The frame in which the pause runs out goes on to play with the whole dt; the overshoot is
    // dropped.
    record.pauseLeft -= dt;
    if (record.pauseLeft > 0.0f)
        return;
    record.pauseLeft = 0.0f;
    const float time = m_body->getAnimationTime();
    const float length = m_body->getAnimationLength();
    if (time + dt < length)
    {
        advancePicture(dt);
        return;
    }
    // A cycle ends: the picture starts the next one and does not advance this frame.
    m_body->setAnimationTime((length - time) + dt);
    m_lastFrame = m_body->getFrameIndex();
    // A group of no cycles ends here as well.
    if (record.cyclesLeft > 0)
        --record.cyclesLeft;
    // With 2 cycles drawn, the first end leaves 1 and the second leaves 0, which draws the next
    // pause and count. The count is tested only at a cycle's end, so a draw of 0 still plays one
    // cycle.
    if (record.cyclesLeft == 0)
        drawGroup(record, false);
}

void AnimationPlayer::advancePicture(float dt)
{
    m_body->advanceAnimation(dt);
    // Refreshing the frame brings a looped animation's time back into its length.
    m_body->getTextureRect();
    const int64_t previous = m_lastFrame;
    int64_t current = m_body->getFrameIndex();
    m_lastFrame = current;
    ActionHandler* handler = m_set->getActionHandler();
    if (!handler)
        return;
    // Signed 64-bit values hold kNoActionFrame and the sums below without overflow.
    int64_t action = m_set->getActionFrame();
    const int64_t count = m_body->getFrameCount();
    // Frames are unrolled past the loop's end. With 8 frames, action frame 1 and a step from 6 to
    // 2, current becomes 10 and action 9, so the action is passed.
    if (previous > current)
        current += count;
    if (previous > action)
        action += count;
    // The previous frame is excluded and the current one included, so standing on the action frame
    // does not call the handler again.
    if (previous < action && action <= current)
    {
        // The handler may select another animation while it runs.
        const RBS::String name = m_name;
        // Nothing of the player is read here after the call, and a name set by the handler takes
        // effect at the next refresh.
        handler->invoke(name);
    }
}

const AnimationSet* AnimationSetCache::find(eDirectionMode mode, const iIni& ini, const RBS::String& section)
{
    auto key = std::make_tuple(&ini, section, mode);
    if (const auto found = m_sets.find(key); found != m_sets.end())
        return found->second.get();
    // A load that throws keeps nothing: the next call reads again.
    auto set = std::make_unique<AnimationSet>();
    // Missing sections are kept as null, so later calls for the key do not load again.
    if (!set->load(mode, ini, section))
        set.reset();
    // The sets are held by pointer, so a returned address stays valid while the cache grows.
    return m_sets.emplace(std::move(key), std::move(set)).first->second.get();
}

void declareAnimation(AnimationPlayer& player, const RBS::String& name, eDirectionMode mode, const iIni& ini,
                      const RBS::String& section, AnimationActions& actions,
                      const std::function<AnimationSet::ActionHandler*()>& makeHandler, bool readsSectionsKey,
                      AnimationSetCache* cache)
{
    const RBS::String& sections = readsSectionsKey ? ini.getValue(section, "anim_sections") : RBS::String();
    // Only the frames come from the base: if section ATTACK has "anim_sections" WALK, frames are
    // read from WALK, but the action keys below still from ATTACK.
    const RBS::String& base = sections.isEmpty() ? section : sections;
    if (!cache)
        player.addAnimation(name, mode, ini, base);
    else if (const AnimationSet* loaded = cache->find(mode, ini, base))
        player.addAnimation(name, *loaded);
    const RBS::String& frameText = ini.getValue(section, "action_frame");
    if (frameText.isEmpty())
        return;
    unsigned frame = AnimationSet::kNoActionFrame;
    fromString(frame, frameText);
    // Must follow addAnimation, which would replace the set together with its handler.
    player.setActionHandler(name, frame, makeHandler());
    const RBS::String& sound = ini.getValue(section, "action_sound");
    if (!sound.isEmpty())
        actions.sounds[name] = sound;
    const RBS::String& effect = ini.getValue(section, "action_effect");
    if (!effect.isEmpty())
        actions.effects[name] = effect;
}

} // namespace Game
