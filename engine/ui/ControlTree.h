#pragma once

#include "engine/base/PoolAllocator.h"
#include "engine/base/Singleton.h"
#include "engine/ui/Control.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace UI {

// What the frame driver applies to a control: the main loop passes functions that call the
// control's update, or its updateTransform and draw.
using ControlFunction = void (*)(cControl* control);

// The state of the control tree: the root, the draw set, the queued moves and the deferred
// deletion. The platform owns the one tree (tests make their own); the free functions below
// forward to it, and a control can be made only while it exists.
//
// Hazards, each handled here:
//  - a draw handler may show, hide, re-depth or delete any control: the draw walk finds its place
//    again after every change of the draw set, and what left the set is not drawn after it left;
//  - a control moved under a parent that is being deleted is deinitialised and deleted with it;
//  - a move that would put a control under itself or its own subtree is dropped;
//  - a destructor may ask for deletions: they wait for the next pass, and a request for a control
//    that this very pass destroys is ignored;
//  - a queued move whose control or new parent is destroyed is forgotten.
class cControlTree : public Singleton<cControlTree>
{
public:
    cControlTree();
    // Destroys what is still scheduled; controls left alive then are reported to the log "game"
    // as an error.
    ~cControlTree() override;

    void setRoot(cControl* control) { m_root = control; }
    cControl* getRoot() const { return m_root; }
    // The function on the root (whose update walks the active tree), the moves, the deletion pass.
    void update(ControlFunction function);
    // Every control visible in the tree, from the lowest sort depth to the highest; equal depths
    // in creation order.
    void draw(ControlFunction function);

    void addToDrawSet(cControl* control);
    void removeFromDrawSet(cControl* control);
    // Files the control under its effective depth; a control not in the draw set only takes it.
    void resortInDrawSet(cControl* control);
    std::size_t getDrawSetSize() const { return m_drawSet.size(); }

    // A later request for the same control in the same frame replaces the earlier one; a control
    // without a parent is not moved.
    void queueReparent(cControl* control, cControl* newParent);

    void scheduleDelete(cControl* control);
    void deinitTree(cControl* control);
    void collectTree(cControl* control);
    void flushDeletedControls();

    // The controls made and not yet destroyed.
    std::size_t getLiveControlCount() const { return m_liveControls; }

    void setPlaySoundCallback(PlaySoundCallback callback);
    PlaySoundCallback getPlaySoundCallback() const { return m_playSound; }

private:
    friend class cControl;

    // The draw set's key: sort depth, then creation number.
    struct sDrawKey
    {
        float depth;
        uint64_t number;
    };
    struct sDrawOrder
    {
        using is_transparent = void;
        static sDrawKey keyOf(const cControl* control)
        {
            return {control->getSortDepth(), control->getCreationNumber()};
        }
        static bool less(const sDrawKey& a, const sDrawKey& b)
        {
            return a.depth < b.depth || (a.depth == b.depth && a.number < b.number);
        }
        bool operator()(const cControl* a, const cControl* b) const { return less(keyOf(a), keyOf(b)); }
        bool operator()(const cControl* a, const sDrawKey& b) const { return less(keyOf(a), b); }
        bool operator()(const sDrawKey& a, const cControl* b) const { return less(a, keyOf(b)); }
    };
    // Its nodes lie together in the pool's chunks, which the draw walk reads one after another.
    using DrawSet = std::set<cControl*, sDrawOrder, Utils::PoolAllocator<cControl*>>;

    // Creation order: the fixed order of the moves and of the deletion sets.
    struct sCreationOrder
    {
        bool operator()(const cControl* a, const cControl* b) const
        {
            return a->getCreationNumber() < b->getCreationNumber();
        }
    };
    using ControlSet = std::set<cControl*, sCreationOrder>;

    // Called by every control's constructor and destructor.
    uint64_t registerControl();
    void unregisterControl() { --m_liveControls; }

    void applyReparenting();
    void moveUnder(cControl* control, cControl* newParent);
    void destroyCollected();
    void forgetReparentingOf(const ControlSet& doomed);

    cControl* m_root = nullptr;
    DrawSet m_drawSet;
    // Counts insertions and erasures, so that the draw walk sees a change of the set.
    uint64_t m_drawSetChanges = 0;
    std::map<cControl*, cControl*, sCreationOrder> m_reparenting;
    ControlSet m_pending;
    ControlSet m_collected;
    ControlSet m_nextPass;
    // The controls the running pass destroys, by address: a destructor may name one already gone.
    std::vector<cControl*> m_dying;
    bool m_flushing = false;
    uint64_t m_nextCreationNumber = 0;
    std::size_t m_liveControls = 0;
    PlaySoundCallback m_playSound;
};

// The tree; throws Debug::Exception when there is none.
cControlTree& getControlTree();

// The free forms of the tree's operations, on the one tree.
void setRootControl(cControl* control);
cControl* getRootControl();
void updateAll(ControlFunction update);
void drawAll(ControlFunction draw);
void addToDrawSet(cControl* control);
void removeFromDrawSet(cControl* control);
void resortInDrawSet(cControl* control);
void queueReparent(cControl* control, cControl* newParent);

// The only way to delete a control: deinit runs at once on it and on its subtree (controls already
// closed are skipped, their children are not), so the subtree leaves the draw set and stops taking
// input; the controls are detached and destroyed by the next deletion pass. Null is ignored.
void deleteControl(cControl* control);
// The steps of deleteControl: the control goes to the pending set (to the next pass while a
// deletion pass runs), then deinitTree.
void scheduleDelete(cControl* control);
// deinit on the control when it is not closed, then on each child, parents first.
void deinitTree(cControl* control);
// Detaches the subtree, children first, and files every control of it for destruction.
void collectTree(cControl* control);
// The deletion pass: detaches and destroys every scheduled control with its subtree; controls
// scheduled meanwhile (by destructors) wait for the next pass. A control scheduled twice, or
// together with an ancestor, is destroyed once.
void flushDeletedControls();

} // namespace UI
