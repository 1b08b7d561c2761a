/*
 * Runs the frame work of the control tree: the update function on the root, the queued moves, then
 * the destruction of scheduled controls, and a separate draw walk in depth order. Moves wait in
 * m_reparenting, deletions in m_pending or, during a deletion pass, in m_nextPass. A deletion goes
 * from there to m_collected, when its subtree is detached, and on to m_dying while the destructors
 * run. The sets compare controls through their fields, so none of them may be searched for a
 * control already destroyed.
 */
#include "engine/ui/ControlTree.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iLogManager.h"
#include "engine/ui/SideNumbers.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace UI {

namespace {

void playNothing(const RBS::String&) {}

// True when the control is the candidate or one of its ancestors.
bool isAncestorOrSelf(const cControl* control, const cControl* candidate)
{
    for (; candidate; candidate = candidate->getParent())
        if (candidate == control)
            return true;
    return false;
}

} // namespace

cControlTree::cControlTree() : m_playSound(&playNothing) {}

cControlTree::~cControlTree()
{
    flushDeletedControls();
    if (m_liveControls != 0)
        writeLogLine("game", eLogLevel::Error,
                     RBS::format("The control tree ends with %1% controls not destroyed.", toString(m_liveControls)));
}

namespace {

// The side count (SideNumbers.h) starts far above any number the main count reaches.
unsigned g_sideNumbering = 0;
uint64_t g_nextSideNumber = uint64_t(1) << 48;

} // namespace

SideNumbers::SideNumbers() { ++g_sideNumbering; }

SideNumbers::~SideNumbers() { --g_sideNumbering; }

// While a SideNumbers object lives, new controls take their numbers from the side count and leave
// the main count where it was. Numbers must stay unique, since the deletion sets tell controls
// apart by them alone.
uint64_t cControlTree::registerControl()
{
    ++m_liveControls;
    return g_sideNumbering != 0 ? g_nextSideNumber++ : m_nextCreationNumber++;
}

void cControlTree::update(ControlFunction function)
{
    if (m_root)
        function(m_root);
    // Moves go first, so a control moved under a closed parent already hangs there when the
    // deletion pass collects that parent.
    applyReparenting();
    flushDeletedControls();
}

void cControlTree::draw(ControlFunction function)
{
    auto next = m_drawSet.begin();
    while (next != m_drawSet.end())
    {
        cControl* control = *next;
        const auto following = std::next(next);
        // The controls lie apart in memory: the next one is fetched while this one draws.
        if (following != m_drawSet.end())
            __builtin_prefetch(*following);
        // Copied before the call, because the handler may change the control's depth. If (2, 7) is
        // drawn and its handler hides (2, 9), upper_bound of the old key (2, 7) gives the first
        // control left behind it.
        const sDrawKey key = sDrawOrder::keyOf(control);
        const uint64_t changes = m_drawSetChanges;
        function(control);
        // A change of the set may have removed the next control: find the place again.
        next = changes == m_drawSetChanges ? following : m_drawSet.upper_bound(key);
    }
}

void cControlTree::addToDrawSet(cControl* control)
{
    if (!m_drawSet.insert(control).second)
        return;
    control->m_inDrawSet = true;
    ++m_drawSetChanges;
}

void cControlTree::removeFromDrawSet(cControl* control)
{
    if (m_drawSet.erase(control) == 0)
        return;
    control->m_inDrawSet = false;
    ++m_drawSetChanges;
}

void cControlTree::resortInDrawSet(cControl* control)
{
    const sDrawKey key{control->getEffectiveDepth(), control->getCreationNumber()};
    const auto filed = control->m_inDrawSet ? m_drawSet.find(control) : m_drawSet.end();
    if (filed == m_drawSet.end())
    {
        control->m_sortDepth = key.depth;
        return;
    }
    ++m_drawSetChanges;
    // A new depth mostly leaves a control between the same neighbours: then it keeps its place;
    // else its node is moved without being freed.
    const bool afterPrevious =
        filed == m_drawSet.begin() || sDrawOrder::less(sDrawOrder::keyOf(*std::prev(filed)), key);
    const auto next = std::next(filed);
    const bool beforeNext = next == m_drawSet.end() || sDrawOrder::less(key, sDrawOrder::keyOf(*next));
    if (afterPrevious && beforeNext)
    {
        control->m_sortDepth = key.depth;
        return;
    }
    // The set orders by m_sortDepth, so the node is taken out before the field changes. Between
    // neighbours at depths 1 and 4, a step from 2 to 3 has returned above, while a step to 5 comes
    // here.
    auto node = m_drawSet.extract(filed);
    control->m_sortDepth = key.depth;
    m_drawSet.insert(std::move(node));
}

void cControlTree::queueReparent(cControl* control, cControl* newParent)
{
    if (control->getParent() && newParent)
        m_reparenting[control] = newParent;
}

void cControlTree::applyReparenting()
{
    // Moves may queue further moves (through the notifications): those wait for the next pass.
    std::map<cControl*, cControl*, sCreationOrder> moves;
    moves.swap(m_reparenting);
    for (const auto& [control, newParent] : moves)
        moveUnder(control, newParent);
}

// The tree is checked when the move is applied, as earlier moves of the same pass may have changed
// it. With siblings A and B each queued under the other and A the older, A goes under B first, and
// B under A is then dropped.
void cControlTree::moveUnder(cControl* control, cControl* newParent)
{
    cControl* oldParent = control->getParent();
    // A control under itself would make a cycle; one that lost its parent is being deleted.
    if (!oldParent || isAncestorOrSelf(control, newParent))
        return;
    oldParent->removeChild(control);
    control->m_parent = newParent;
    newParent->addChild(control);
    control->takeAncestorsSwitches(*newParent);
    // Under a parent that is being deleted the control goes with it.
    if (newParent->isClosed())
        deinitTree(control);
}

void cControlTree::scheduleDelete(cControl* control)
{
    if (m_flushing)
    {
        // This pass destroys it already (or has): compared by address only, it may be gone.
        if (std::binary_search(m_dying.begin(), m_dying.end(), control, std::less<cControl*>()))
            return;
        m_nextPass.insert(control);
    }
    else
        m_pending.insert(control);
    deinitTree(control);
}

void cControlTree::deinitTree(cControl* control)
{
    if (!control->isClosed())
        control->deinit();
    const std::vector<cControl*>& children = control->getChildren();
    // Indexed with the size read anew, so a child added by a deinit is visited too and a
    // reallocated vector does no harm.
    for (std::size_t i = 0; i < children.size(); ++i)
        deinitTree(children[i]);
}

void cControlTree::collectTree(cControl* control)
{
    for (cControl* child : control->m_children)
        collectTree(child);
    control->m_parent = nullptr;
    control->forgetChildren();
    m_collected.insert(control);
}

void cControlTree::flushDeletedControls()
{
    m_flushing = true;
    do
    {
        // Requests left by the destructors of the last pass, or made while this loop detaches
        // controls, come in here; one already collected is dropped.
        for (cControl* control : m_nextPass)
            if (!m_collected.contains(control))
                m_pending.insert(control);
        m_nextPass.clear();
        ControlSet pending;
        pending.swap(m_pending);
        for (cControl* control : pending)
        {
            // When a parent and its child are both scheduled and the parent comes first, the child
            // arrives here with no parent and no children, and filing it again changes nothing.
            if (cControl* parent = control->getParent())
                parent->removeChild(control);
            collectTree(control);
        }
    } while (!m_nextPass.empty());
    destroyCollected();
    m_flushing = false;
}

void cControlTree::destroyCollected()
{
    if (m_collected.empty())
        return;
    // Must come before the deletes: m_reparenting orders its keys by creation number, read from
    // the controls.
    forgetReparentingOf(m_collected);
    ControlSet doomed;
    doomed.swap(m_collected);
    // A search in doomed would read controls already destroyed; this copy is sorted and searched
    // by address alone.
    m_dying.assign(doomed.begin(), doomed.end());
    std::sort(m_dying.begin(), m_dying.end(), std::less<cControl*>());
    for (cControl* control : doomed)
        delete control;
    // Emptied at once, so a later control at a reused address is not taken for a dead one.
    m_dying.clear();
}

void cControlTree::forgetReparentingOf(const ControlSet& doomed)
{
    std::erase_if(m_reparenting,
                  [&doomed](const auto& move) { return doomed.contains(move.first) || doomed.contains(move.second); });
}

void cControlTree::setPlaySoundCallback(PlaySoundCallback callback)
{
    // Null brings back the silent function, so m_playSound can be called without a test.
    m_playSound = callback ? callback : &playNothing;
}

cControlTree& getControlTree()
{
    cControlTree* tree = cControlTree::getInstance();
    if (!tree)
        throw Debug::Exception("There is no control tree.");
    return *tree;
}

void setRootControl(cControl* control) { getControlTree().setRoot(control); }

cControl* getRootControl() { return getControlTree().getRoot(); }

void updateAll(ControlFunction update) { getControlTree().update(update); }

void drawAll(ControlFunction draw) { getControlTree().draw(draw); }

void addToDrawSet(cControl* control) { getControlTree().addToDrawSet(control); }

void removeFromDrawSet(cControl* control) { getControlTree().removeFromDrawSet(control); }

void resortInDrawSet(cControl* control) { getControlTree().resortInDrawSet(control); }

void queueReparent(cControl* control, cControl* newParent) { getControlTree().queueReparent(control, newParent); }

void deleteControl(cControl* control)
{
    if (control)
        scheduleDelete(control);
}

void scheduleDelete(cControl* control) { getControlTree().scheduleDelete(control); }

void deinitTree(cControl* control) { getControlTree().deinitTree(control); }

void collectTree(cControl* control) { getControlTree().collectTree(control); }

void flushDeletedControls() { getControlTree().flushDeletedControls(); }

} // namespace UI
