#pragma once

#include "game/objects/AnimationSet.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

namespace UI {
class cPicture;
}

namespace Game {

// Plays a figure's animations on its body picture: picks the set by name and the direction by a
// facing vector, applies the direction's frames, mirroring and offset, advances the frames (with
// the pauses between groups of cycles, drawn from the shared random source) and calls the set's
// action handler when its frame is passed. Changes of name or facing take effect at the next
// refresh.
class AnimationPlayer
{
public:
    using ActionHandler = AnimationSet::ActionHandler;

    // The picture belongs to the figure and outlives the player.
    explicit AnimationPlayer(UI::cPicture* body);
    ~AnimationPlayer();
    AnimationPlayer(const AnimationPlayer&) = delete;
    AnimationPlayer& operator=(const AnimationPlayer&) = delete;

    // Loads a set in the mode and stores it under the name, replacing one of that name; false,
    // storing nothing, when its sections are missing.
    bool addAnimation(const RBS::String& name, eDirectionMode mode, const iIni& ini, const RBS::String& section);
    // Stores a copy of a loaded set's frames under the name, replacing one of that name.
    void addAnimation(const RBS::String& name, const AnimationSet& loaded);
    // Gives the named set its action frame and handler (taken over; deleted at once when no set
    // has the name, and the result is false).
    bool setActionHandler(const RBS::String& name, unsigned frame, ActionHandler* handler);
    // False, changing nothing, when the name is the current one (case-sensitive).
    bool setAnimation(const RBS::String& name);
    // Ignored unless x or y differs from the stored vector by more than 0.00001.
    void setDirection(const Vector2& facing);
    bool isFacingViewer();
    // refresh, then the frames advance by the time step.
    void update(float dt);
    // Selects the set and direction again when the name or the facing changed. With no set at all
    // it throws "Can't get an animation: the animation set is empty."; a name that no set has logs
    // an error and plays the first set by name.
    void refresh();

    const RBS::String& getAnimationName() const { return m_name; }
    // The direction index of the current set's mode (4 until the first selection).
    size_t getDirectionIndex() const { return m_directionIndex; }
    // The set playing; none before the first selection.
    const AnimationSet* getCurrentSet() const { return m_set; }
    // The current set's effect offset of the current direction; (0, 0) before the first selection.
    Vector2 getFxOffset() const;

private:
    void store(const RBS::String& name, AnimationSet&& set);
    void select();
    // The picture's own time step, and the action frame when it is passed.
    void advancePicture(float dt);
    // A new group: its pause and number of cycles.
    static void drawGroup(DirectionAnimation& record, bool firstGroup);

    UI::cPicture* m_body;
    RBS::String m_name;
    Vector2 m_facing;
    size_t m_directionIndex = 4;
    bool m_directionChanged = true;
    bool m_animationChanged = true;
    std::map<RBS::String, AnimationSet> m_sets;
    AnimationSet* m_set = nullptr;
    DirectionAnimation* m_record = nullptr;
    int64_t m_lastFrame = -1;
};

// Sets read from inis, kept by ini, section and mode, so that figures of one kind are built from
// what was read once. The inis outlive the cache and do not change while it is kept.
class AnimationSetCache
{
public:
    // The set as read at the first call for the key; null when its sections are missing.
    const AnimationSet* find(eDirectionMode mode, const iIni& ini, const RBS::String& section);

private:
    std::map<std::tuple<const iIni*, RBS::String, eDirectionMode>, std::unique_ptr<AnimationSet>> m_sets;
};

// What the declaration step keeps of a figure's animations, by animation name: the sound its action
// frame plays and the section of the effect it makes.
struct AnimationActions
{
    std::map<RBS::String, RBS::String> sounds;
    std::map<RBS::String, RBS::String> effects;
};

// The declaration step of a figure kind, for the animation `name` declared in `section`:
// "anim_sections" in the section (when readsSectionsKey) names the base section of the frames,
// else the section is its own base; then "action_frame", "action_sound" and "action_effect" of
// the section. With an action frame the handler that makeHandler gives is bound to it and the
// non-empty sound and effect are kept; without one both keys are ignored. With a cache the frames
// are read through it.
void declareAnimation(AnimationPlayer& player, const RBS::String& name, eDirectionMode mode, const iIni& ini,
                      const RBS::String& section, AnimationActions& actions,
                      const std::function<AnimationSet::ActionHandler*()>& makeHandler, bool readsSectionsKey = true,
                      AnimationSetCache* cache = nullptr);

} // namespace Game
