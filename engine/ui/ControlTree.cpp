#include "engine/ui/ControlTree.h"

#include "engine/ui/Control.h"

#include <set>

namespace UI {

namespace {

// Ascending sort depth, then the address: a fixed order between two controls while both exist.
struct sDrawOrder
{
    bool operator()(const cControl* a, const cControl* b) const
    {
        if (a->getSortDepth() != b->getSortDepth())
            return a->getSortDepth() < b->getSortDepth();
        return std::less<const cControl*>()(a, b);
    }
};

using ControlSet = std::set<cControl*>;

cControl* g_root = nullptr;
std::set<cControl*, sDrawOrder> g_drawSet;
ControlSet g_pending;
ControlSet g_collected;
ControlSet g_nextPass;
bool g_flushing = false;

} // namespace

void setRootControl(cControl* control) { g_root = control; }

cControl* getRootControl() { return g_root; }

void updateAll(ControlFunction update)
{
    if (g_root)
        update(g_root);
    flushDeletedControls();
}

void drawAll(ControlFunction draw)
{
    for (auto it = g_drawSet.begin(); it != g_drawSet.end();)
    {
        cControl* control = *it++;
        draw(control);
    }
}

void addToDrawSet(cControl* control) { g_drawSet.insert(control); }

void removeFromDrawSet(cControl* control) { g_drawSet.erase(control); }

void resortInDrawSet(cControl* control)
{
    const bool wasFiled = g_drawSet.erase(control) == 1;
    control->m_sortDepth = control->getEffectiveDepth();
    if (wasFiled)
        g_drawSet.insert(control);
}

void deleteControl(cControl* control)
{
    if (control)
        scheduleDelete(control);
}

void scheduleDelete(cControl* control)
{
    (g_flushing ? g_nextPass : g_pending).insert(control);
    deinitTree(control);
}

void deinitTree(cControl* control)
{
    if (!control->isClosed())
        control->deinit();
    const std::vector<cControl*>& children = control->getChildren();
    for (size_t i = 0; i < children.size(); ++i)
        deinitTree(children[i]);
}

void collectTree(cControl* control)
{
    for (cControl* child : control->m_children)
        collectTree(child);
    control->m_children.clear();
    control->m_parent = nullptr;
    g_collected.insert(control);
}

void flushDeletedControls()
{
    g_flushing = true;
    do
    {
        for (cControl* control : g_nextPass)
            if (!g_collected.contains(control))
                g_pending.insert(control);
        g_nextPass.clear();
        ControlSet pending;
        pending.swap(g_pending);
        for (cControl* control : pending)
        {
            if (cControl* parent = control->getParent())
                parent->removeChild(control);
            collectTree(control);
        }
    } while (!g_nextPass.empty());
    ControlSet collected;
    collected.swap(g_collected);
    for (cControl* control : collected)
        delete control;
    g_flushing = false;
}

} // namespace UI
