/*
 * Builds a tree of controls from an ini file and then finds them by section name. The constructor
 * puts the sections with a "control" value in a waiting list and runs passes over it; a pass makes
 * the controls whose parent is already there and leaves the rest for the next. Two free functions
 * at the end serve controls that already exist and take their values from a required section.
 */
#include "engine/ui/ControlLayout.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ListBox.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"

namespace UI {

namespace {

constexpr const char* kMissingControl = "Can't find the control with name '%2%'.";

[[noreturn]] void throwFileError(const RBS::String& fileName, const RBS::String& message, const RBS::String& argument)
{
    // The prefix is joined on before formatting, so a %2% inside the message is filled with the
    // argument.
    throw Debug::Exception(RBS::format(RBS::String("Error in file '%1%'.\r\n") + message, fileName, argument));
}

} // namespace

cControlLayout::cControlLayout(cControl* root, const iIni& ini) : m_fileName(ini.getName())
{
    std::list<RBS::String> waiting;
    ini.getSections(waiting);
    waiting.remove_if([&ini](const RBS::String& section) { return !ini.hasValue(section, "control"); });
    // A fixed copy of the names, since the waiting list shrinks: it tells a parent still to come
    // from one that does not exist.
    const std::set<RBS::String> controlSections(waiting.begin(), waiting.end());
    // Sections may come before their parents. With A under B and B under the root, in that order,
    // the first pass skips A and makes B, and the second makes A. A pass that makes nothing means
    // a cycle, as an unknown parent has thrown by then.
    while (!waiting.empty())
        if (!buildPass(root, ini, waiting, controlSections))
            throwError("Check for cyclic parent references (e.g. A->B and B->A).", RBS::String());
}

bool cControlLayout::buildPass(cControl* root, const iIni& ini, std::list<RBS::String>& waiting,
                               const std::set<RBS::String>& controlSections)
{
    bool created = false;
    for (auto section = waiting.begin(); section != waiting.end();)
    {
        const RBS::String& parentName = ini.getValue(*section, "parent");
        cControl* parent = parentName.isEmpty() ? root : findControl(parentName);
        if (!parent)
        {
            if (!controlSections.contains(parentName))
                throwError("Unknown parent name '%2%'.", parentName);
            ++section;
            continue;
        }
        const RBS::String& classId = ini.getValue(*section, "control");
        cControl* control = createControlByClassId(classId, parent);
        if (!control)
            throwError("Unknown control id '%2%'.", classId);
        control->load(ini, *section);
        // Filed only after load, so no child is made under a control that has not loaded yet.
        m_controls.emplace(*section, control);
        created = true;
        // The erase destroys the name that section points to, so it comes after the last use and
        // hands back the next one.
        section = waiting.erase(section);
    }
    return created;
}

cControl* cControlLayout::findControl(const RBS::String& name) const
{
    const auto found = m_controls.find(name);
    return found == m_controls.end() ? nullptr : found->second;
}

cControl* cControlLayout::getNamed(const RBS::String& name) const
{
    cControl* control = findControl(name);
    if (!control)
        throwError(kMissingControl, name);
    return control;
}

cPicture* cControlLayout::getPicture(const RBS::String& name) const { return getControl<cPicture>(name); }

cProgressBar* cControlLayout::getProgressBar(const RBS::String& name) const { return getControl<cProgressBar>(name); }

cText* cControlLayout::getText(const RBS::String& name) const { return getControl<cText>(name); }

iButton* cControlLayout::getButton(const RBS::String& name) const { return getControl<iButton>(name); }

cCheckButton* cControlLayout::getCheckButton(const RBS::String& name) const { return getControl<cCheckButton>(name); }

cScrollBar* cControlLayout::getScrollBar(const RBS::String& name) const { return getControl<cScrollBar>(name); }

cListBox* cControlLayout::getListBox(const RBS::String& name) const { return getControl<cListBox>(name); }

cText* cControlLayout::findText(const RBS::String& name) const
{
    // Only a missing name gives null; a name that exists goes through the same getter as a
    // required control.
    return findControl(name) ? getControl<cText>(name) : nullptr;
}

iButton* cControlLayout::findButton(const RBS::String& name) const
{
    return findControl(name) ? getButton(name) : nullptr;
}

void cControlLayout::throwError(const RBS::String& message, const RBS::String& argument) const
{
    throwFileError(m_fileName, message, argument);
}

void requireSection(const iIni& ini, const RBS::String& section)
{
    if (!ini.hasSection(section))
        throwFileError(ini.getName(), kMissingControl, section);
}

void loadFromSection(cControl& control, const iIni& ini, const RBS::String& section)
{
    // Checked first, so that a missing section throws before the control is changed.
    requireSection(ini, section);
    control.load(ini, section);
}

} // namespace UI
