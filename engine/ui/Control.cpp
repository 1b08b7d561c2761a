/*
 * Implements a node of the control tree, where state flows down and the need for updates flows up.
 * Each node caches what its ancestors contribute to its switches, depth and colour, and changes
 * are pushed through the children, so reading these values needs no climb. Becoming visible or
 * hidden in the tree moves a control into or out of the draw set. In the other direction, a
 * control tells its parent when its update becomes due or stops being due, so the update walk can
 * pass over quiet subtrees.
 */
#include "engine/ui/Control.h"

#include "engine/base/Exception.h"
#include "engine/base/Time.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ControlTree.h"

#include <algorithm>

namespace UI {

namespace {

// Where the mouse is while there is no input: far outside the game area.
constexpr float kNoMouse = -1000000.0f;

} // namespace

cControl::cControl(cControl* parent) : m_creationNumber(getControlTree().registerControl()), m_parent(parent)
{
    if (!parent)
        return;
    parent->addChild(this);
    m_visible.ancestors = parent->m_visible.inTree();
    m_enabled.ancestors = parent->m_enabled.inTree();
    m_active.ancestors = parent->m_active.inTree();
    m_timer = parent->getTimer();
}

cControl::~cControl()
{
    // Still linked only when a derived constructor threw (the tree unlinks what it deletes): the
    // control leaves its parent and the draw set, and the children it made go to the next
    // deletion pass.
    const bool constructorThrew = m_parent != nullptr;
    if (constructorThrew)
        m_parent->removeChild(this);
    cControlTree* tree = cControlTree::getInstance();
    if (!tree)
        return;
    if (constructorThrew)
    {
        tree->removeFromDrawSet(this);
        for (cControl* child : std::vector<cControl*>(m_children))
        {
            tree->deinitTree(child);
            tree->collectTree(child);
        }
    }
    tree->unregisterControl();
}

cControl& cControl::operator=(const cControl& other)
{
    if (&other == this)
        return *this;
    setDepth(other.m_depth);
    m_position = other.m_position;
    m_scale = other.m_scale;
    m_angle = other.m_angle;
    m_transformOffset = other.m_transformOffset;
    m_halfSize = other.m_halfSize;
    m_transformFlags = other.m_transformFlags;
    m_inheritTransform = other.m_inheritTransform;
    m_blendFlags = other.m_blendFlags;
    setPicture(other.m_pictureName);
    setColor(other.m_color);
    invalidateTransform();
    return *this;
}

cControl* cControl::clone(cControl*) { throw Debug::Exception("clone() method not implemented"); }

void cControl::update()
{
    if (!m_updateKindLearnt)
        learnUpdateKind();
    // An update may add or remove children, or change which are due: both are read anew each time.
    for (std::size_t i = 0; i < m_children.size(); ++i)
    {
        if (!isChildDueAt(i))
            continue;
        // The children lie apart in memory: the next due one is fetched while this one updates.
        if (i + 1 < m_children.size() && isChildDueAt(i + 1))
            __builtin_prefetch(m_children[i + 1]);
        // The due bit follows the child's own active switch, not its ancestors', and entries from
        // index 32 on have no bit, so the switch in the tree is still asked.
        if (m_children[i]->isActiveInTree())
            m_children[i]->update();
    }
}

// For a class with no work of its own, the control stops being due while no child is due: an empty
// container is updated once, clears its bit in the parent and is then skipped if it is among the
// first 32 entries.
void cControl::learnUpdateKind()
{
    m_updateKindLearnt = true;
    if (hasPlainWalkUpdate())
        setOwnWorkIdle(true);
}

void cControl::refreshUpdateDue()
{
    // Only the own switch counts, so switching an ancestor needs no recount here. The climb ends
    // where the result stays the same: with idle own work, m_dueChildren going from 0 to 1 is
    // passed up, from 1 to 2 is not.
    const bool due = m_active.own && (!m_ownWorkIdle || m_dueChildren != 0);
    if (due == m_updateDue)
        return;
    m_updateDue = due;
    if (m_parent)
        m_parent->setChildUpdateDue(this, due);
}

void cControl::setOwnWorkIdle(bool idle)
{
    m_ownWorkIdle = idle;
    refreshUpdateDue();
}

void cControl::setChildUpdateDue(const cControl* child, bool due)
{
    const std::size_t window = std::min(m_children.size(), kDueMaskBits);
    const uint32_t bit = due ? 1u : 0u;
    for (std::size_t i = 0; i < window; ++i)
        if (m_children[i] == child)
            m_childDueMask = (m_childDueMask & ~(1u << i)) | (bit << i);
    // The count moves by all the child's entries at once, so this must run only when the due state
    // really changed, as refreshUpdateDue ensures; a repeated call would count them twice.
    due ? m_dueChildren += child->m_entriesInParent : m_dueChildren -= child->m_entriesInParent;
    refreshUpdateDue();
}

uint32_t cControl::dueEntriesOf(const cControl& child, std::size_t removed) const
{
    if (child.m_parent != this)
        return uint32_t(removed);
    // The others were filed before the child came under this control.
    const uint32_t filedAsForeign = uint32_t(removed) - child.m_entriesInParent;
    // With 3 entries removed, 1 of them counted in m_entriesInParent, the other 2 are due
    // regardless: the result is 3 if the child is due and 2 if not.
    return filedAsForeign + (child.m_updateDue ? child.m_entriesInParent : 0u);
}

// The children are not touched and keep their parent field. The mask and count go with the list,
// or this control would stay due for entries it no longer holds.
void cControl::forgetChildren()
{
    m_children.clear();
    m_childDueMask = 0;
    m_dueChildren = 0;
    refreshUpdateDue();
}

void cControl::deinit()
{
    // Set first, so the hooks run by the calls below already see isClosed. A switch that is
    // already off notifies nobody.
    m_closed = true;
    hide();
    disable();
    deactivate();
}

void cControl::onShow() { addToDrawSet(this); }

void cControl::onHide() { removeFromDrawSet(this); }

void cControl::addChild(cControl* child)
{
    const std::size_t index = m_children.size();
    m_children.push_back(child);
    if (child->m_parent == this)
        ++child->m_entriesInParent;
    if (child->isDueUnder(*this))
    {
        // The count covers every due entry, the mask only the first 32: a due child at index 39
        // raises the count but gets no bit, since a 32-bit value cannot be shifted by 39.
        ++m_dueChildren;
        if (index < kDueMaskBits)
            m_childDueMask |= 1u << index;
    }
    refreshUpdateDue();
    child->invalidateWorldTransform();
    child->setParentDepth(getEffectiveDepth());
    child->setParentColor(m_finalColor);
}

void cControl::removeChild(cControl* child)
{
    // The list is packed in place while a new mask is built beside the old one, which isChildDueAt
    // still reads. With 34 children and the first removed, the entry at 32 moves to 31 and had no
    // bit, so it is asked directly.
    std::size_t kept = 0;
    uint32_t mask = 0;
    for (std::size_t i = 0; i < m_children.size(); ++i)
    {
        cControl* entry = m_children[i];
        if (entry == child)
            continue;
        // The bits follow their entries; an entry moving into the first ones is asked.
        if (kept < kDueMaskBits)
            mask |= uint32_t(i < kDueMaskBits ? isChildDueAt(i) : entry->isDueUnder(*this)) << kept;
        m_children[kept++] = entry;
    }
    const std::size_t removed = m_children.size() - kept;
    m_children.resize(kept);
    m_childDueMask = mask;
    // Has to come before m_entriesInParent is reset, because dueEntriesOf reads it.
    m_dueChildren -= dueEntriesOf(*child, removed);
    if (child->m_parent == this)
        child->m_entriesInParent = 0;
    refreshUpdateDue();
}

void cControl::setOwnSwitch(SwitchMember member, bool on, Notification notify)
{
    sSwitch& state = this->*member;
    if (state.own == on)
        return;
    state.own = on;
    if (member == &cControl::m_active)
        refreshUpdateDue();
    if (state.ancestors)
        notifySubtree(member, on, notify);
}

void cControl::setAncestorsSwitch(SwitchMember member, bool on, Notification notify)
{
    sSwitch& state = this->*member;
    if (state.ancestors == on)
        return;
    state.ancestors = on;
    // A control whose own switch is off is off in the tree either way, so its children already
    // hold the right value and the push ends here.
    if (state.own)
        notifySubtree(member, on, notify);
}

void cControl::notifySubtree(SwitchMember member, bool on, Notification notify)
{
    // Indexed, with the size read each time, because a hook may append children and move the
    // vector's storage.
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->setAncestorsSwitch(member, on, notify);
    (this->*notify)();
}

// A value equal to the stored one notifies nobody. Going from a hidden parent to a shown one runs
// onShow through the subtree if the own switch is on.
void cControl::takeAncestorsSwitches(const cControl& parent)
{
    const bool visible = parent.isVisibleInTree();
    setAncestorsSwitch(&cControl::m_visible, visible, visible ? &cControl::onShow : &cControl::onHide);
    const bool enabled = parent.isEnabledInTree();
    setAncestorsSwitch(&cControl::m_enabled, enabled, enabled ? &cControl::onEnable : &cControl::onDisable);
    const bool active = parent.isActiveInTree();
    setAncestorsSwitch(&cControl::m_active, active, active ? &cControl::onActivate : &cControl::onDeactivate);
}

void cControl::setDepth(float depth)
{
    // The draw set already files the control under the depth it has.
    if (depth == m_depth)
        return;
    m_depth = depth;
    updateDepth();
}

void cControl::setParentDepth(float depth)
{
    // Kept even while the depth is absolute, so that a later setRelativeDepth(true) adds the
    // current parent depth.
    m_parentDepth = depth;
    if (m_relativeDepth)
        updateDepth();
}

void cControl::setRelativeDepth(bool relative)
{
    if (relative == m_relativeDepth)
        return;
    m_relativeDepth = relative;
    updateDepth();
}

void cControl::updateDepth()
{
    const float depth = getEffectiveDepth();
    // A relative depth of 2 under a parent going from 10 to 20 turns 12 into 22, and 22 is handed
    // to the children. If the sum is unchanged, they need nothing.
    if (depth == m_sortDepth)
        return;
    resortInDrawSet(this);
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->setParentDepth(depth);
}

void cControl::setColor(const Color& color)
{
    m_color = color;
    passFinalColor();
}

void cControl::setAlpha(float alpha)
{
    m_color.a = alpha;
    passFinalColor();
}

void cControl::setParentColor(const Color& color)
{
    m_parentColor = color;
    passFinalColor();
}

void cControl::passFinalColor()
{
    // Under a parent with final alpha 0.5, an own alpha of 0.5 gives 0.25, which is handed on in
    // turn.
    m_finalColor = m_color * m_parentColor;
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->setParentColor(m_finalColor);
}

void cControl::setPicture(const RBS::String& name)
{
    // The same name keeps whatever texture is there, even one given by setTexture; reloadTexture
    // fetches it again.
    if (name == m_pictureName)
        return;
    m_pictureName = name;
    iResourceManager* resources = iResourceManager::getInstance();
    // A frame folder has no texture of its own: the animation picks its frames.
    if (name.isEmpty() || !resources || resources->hasTexture(folderFrameName(name, 1)))
        m_texture = nullptr;
    else
        m_texture = resources->getTexture(name);
}

void cControl::reloadTexture()
{
    iResourceManager* resources = iResourceManager::getInstance();
    m_texture = m_pictureName.isEmpty() || !resources ? nullptr : resources->getTexture(m_pictureName);
}

void cControl::setBlendFlag(unsigned flag, bool on)
{
    if (on)
        m_blendFlags |= flag;
    else
        m_blendFlags &= ~flag;
}

float cControl::getGameDelta() const
{
    if (m_timer)
        return m_timer->getGameDelta();
    const iTime* clock = iTime::getInstance();
    return clock ? clock->getGameDelta() : 0.0f;
}

float cControl::getAppDelta() const
{
    if (m_timer)
        return m_timer->getAppDelta();
    const iTime* clock = iTime::getInstance();
    return clock ? clock->getAppDelta() : 0.0f;
}

Vector2 cControl::getMousePosition() const
{
    const iInput* input = iInput::getInstance();
    return input ? input->getMousePosition() : Vector2(kNoMouse, kNoMouse);
}

void cControl::addKeyListener(eControl code, iInput::ControlListener* delegate)
{
    if (iInput* input = iInput::getInstance())
        input->addControlListener(code, delegate);
    else
        delete delegate;
}

void cControl::removeKeyListener(eControl code, iInput::ControlListener* probe)
{
    if (iInput* input = iInput::getInstance())
        input->removeControlListener(code, probe);
    else
        delete probe;
}

void cControl::addMouseAxisListener(iInput::MouseAxisListener* delegate)
{
    if (iInput* input = iInput::getInstance())
        input->addMouseAxisListener(delegate);
    else
        delete delegate;
}

void cControl::removeMouseAxisListener(iInput::MouseAxisListener* probe)
{
    if (iInput* input = iInput::getInstance())
        input->removeMouseAxisListener(probe);
    else
        delete probe;
}

void cControl::addCharListener(iInput::CharListener* delegate)
{
    if (iInput* input = iInput::getInstance())
        input->addCharListener(delegate);
    else
        delete delegate;
}

void cControl::removeCharListener(iInput::CharListener* probe)
{
    if (iInput* input = iInput::getInstance())
        input->removeCharListener(probe);
    else
        delete probe;
}

// The qualified name is needed, since the member hides the free function of the same name.
void cControl::queueReparent(cControl* newParent) { UI::queueReparent(this, newParent); }

void setPlaySoundCallback(PlaySoundCallback callback) { getControlTree().setPlaySoundCallback(callback); }

PlaySoundCallback getPlaySoundCallback() { return getControlTree().getPlaySoundCallback(); }

} // namespace UI
