/*
 * Keeps a program-wide table from class ids to the functions that make the controls, filled by
 * registration and read when a control is asked for by id.
 */
#include "engine/ui/ControlFactory.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"

#include <map>

namespace UI {

namespace {

// Built at the first call, so registrations made during static initialisation find it ready
// whatever the order of the files.
std::map<RBS::String, ControlCreator>& creators()
{
    static std::map<RBS::String, ControlCreator> map;
    return map;
}

} // namespace

void registerControlCreator(const RBS::String& classId, ControlCreator creator)
{
    if (classId.isEmpty())
        throw Debug::Exception("Cannot register the control creator: the class id is empty.");
    if (!creator)
        throw Debug::Exception("Cannot register the control creator: the creator is null.");
    // emplace leaves an existing entry alone, so the first creator stays.
    if (!creators().emplace(classId, creator).second)
        throw Debug::Exception(RBS::format("Cannot register the control creator: a class id '%1%' was already used.", classId));
}

void unregisterControlCreator(const RBS::String& classId) { creators().erase(classId); }

cControl* createControlByClassId(const RBS::String& classId, cControl* parent)
{
    const auto found = creators().find(classId);
    return found == creators().end() ? nullptr : found->second(parent);
}

} // namespace UI
