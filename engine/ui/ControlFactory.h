#pragma once

#include "engine/base/String.h"

#include <utility>

namespace UI {

class cControl;

// Makes a T under the parent (which links it into the tree), then runs its init. Every child
// control is made this way; further arguments go to T's constructor after the parent.
template <class T, class... Args>
T* createControl(cControl* parent, Args&&... args)
{
    T* control = new T(parent, std::forward<Args>(args)...);
    control->init();
    return control;
}

// Makes a control under a parent; what the factory keeps per class id.
using ControlCreator = cControl* (*)(cControl* parent);

// The program-wide factory: class ids (compared exactly) to creators. Registering an empty id, a
// null creator or an id already used throws, and the factory stays as it was.
void registerControlCreator(const RBS::String& classId, ControlCreator creator);
template <class T>
void registerControlCreator(const RBS::String& classId)
{
    registerControlCreator(classId, [](cControl* parent) -> cControl* { return createControl<T>(parent); });
}
// Nothing when the id is not registered.
void unregisterControlCreator(const RBS::String& classId);
// The registered creator applied to the parent; null when the id is not registered.
cControl* createControlByClassId(const RBS::String& classId, cControl* parent);

} // namespace UI
