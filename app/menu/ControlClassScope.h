#pragma once

#include "engine/base/String.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"

namespace Menu {

// A control class known to the factory for the scope's lifetime only: unregistered on every way
// out, a throwing layout included.
class ControlClassScope
{
public:
    ControlClassScope(const RBS::String& classId, UI::ControlCreator creator) : m_classId(classId)
    {
        UI::registerControlCreator(m_classId, creator);
    }
    ~ControlClassScope() { UI::unregisterControlCreator(m_classId); }
    ControlClassScope(const ControlClassScope&) = delete;
    ControlClassScope& operator=(const ControlClassScope&) = delete;

private:
    RBS::String m_classId;
};

// The layout of the ini under the root, built while the class T is known as the class id.
template <class T>
UI::cControlLayout buildLayoutWith(const RBS::String& classId, UI::cControl* root, const iIni& ini)
{
    const ControlClassScope scope(classId,
                                  [](UI::cControl* parent) -> UI::cControl* { return UI::createControl<T>(parent); });
    return UI::cControlLayout(root, ini);
}

} // namespace Menu
