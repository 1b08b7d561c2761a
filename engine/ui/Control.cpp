#include "engine/ui/Control.h"

#include "engine/ui/ControlTree.h"

#include <algorithm>

namespace UI {

cControl::cControl(cControl* parent) : m_parent(parent)
{
    if (!parent)
        return;
    parent->addChild(this);
    m_visible.ancestors = parent->m_visible.inTree();
    m_enabled.ancestors = parent->m_enabled.inTree();
    m_active.ancestors = parent->m_active.inTree();
}

void cControl::deinit()
{
    m_closed = true;
    hide();
    disable();
    deactivate();
}

void cControl::update()
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->isActiveInTree())
            m_children[i]->update();
}

void cControl::onShow() { addToDrawSet(this); }

void cControl::onHide() { removeFromDrawSet(this); }

void cControl::addChild(cControl* child)
{
    m_children.push_back(child);
    child->setParentDepth(getEffectiveDepth());
}

void cControl::removeChild(cControl* child) { std::erase(m_children, child); }

void cControl::setDepth(float depth)
{
    m_depth = depth;
    updateDepth();
}

void cControl::setParentDepth(float depth)
{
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
    if (depth == m_sortDepth)
        return;
    resortInDrawSet(this);
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->setParentDepth(depth);
}

void cControl::setOwnSwitch(SwitchMember member, bool on, Notification notify)
{
    sSwitch& state = this->*member;
    if (state.own == on)
        return;
    state.own = on;
    if (state.ancestors)
        notifySubtree(member, on, notify);
}

void cControl::setAncestorsSwitch(SwitchMember member, bool on, Notification notify)
{
    sSwitch& state = this->*member;
    if (state.ancestors == on)
        return;
    state.ancestors = on;
    if (state.own)
        notifySubtree(member, on, notify);
}

void cControl::notifySubtree(SwitchMember member, bool on, Notification notify)
{
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->setAncestorsSwitch(member, on, notify);
    (this->*notify)();
}

} // namespace UI
