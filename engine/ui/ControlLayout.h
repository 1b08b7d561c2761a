#pragma once

#include "engine/base/String.h"

#include <list>
#include <map>
#include <set>

class iIni;

namespace UI {

class cCheckButton;
class cControl;
class cListBox;
class cPicture;
class cProgressBar;
class cScrollBar;
class cText;
class iButton;

// The controls of one ini layout, by section name. Every section with a "control" key (a class id
// of the control factory) makes one control under the control of its "parent" section, or under
// the root when it has none, and loads it from its own section. A section whose parent comes later
// waits for a later pass over the file. Layouts are short-lived: the controls belong to the tree.
class cControlLayout
{
public:
    // Builds every control of the ini under root. An unknown class id, a parent that names no
    // section with a "control" key, and parents that wait for each other throw Debug::Exception
    // naming the file; the controls made so far stay in the tree.
    cControlLayout(cControl* root, const iIni& ini);

    // The control of that section, or null.
    cControl* findControl(const RBS::String& name) const;
    // The control of that section as the class; a missing section or a control of another class
    // throws naming the file.
    cPicture* getPicture(const RBS::String& name) const;
    cProgressBar* getProgressBar(const RBS::String& name) const;
    cText* getText(const RBS::String& name) const;
    // Any button: plain, check or cloud.
    iButton* getButton(const RBS::String& name) const;
    cCheckButton* getCheckButton(const RBS::String& name) const;
    cScrollBar* getScrollBar(const RBS::String& name) const;
    cListBox* getListBox(const RBS::String& name) const;
    // The text of that section, or null when there is no such section; a control of another
    // class throws as getText does.
    cText* findText(const RBS::String& name) const;
    // Likewise for a button of any kind.
    iButton* findButton(const RBS::String& name) const;
    template <class T>
    T* getControl(const RBS::String& name) const;
    // Every control made, by section name.
    const std::map<RBS::String, cControl*>& getControls() const { return m_controls; }

private:
    // Creates the controls of the waiting sections whose parents exist, in list order, and drops
    // them from the list; true when it made one.
    bool buildPass(cControl* root, const iIni& ini, std::list<RBS::String>& waiting,
                   const std::set<RBS::String>& controlSections);
    [[noreturn]] void throwError(const RBS::String& message, const RBS::String& argument) const;
    cControl* getNamed(const RBS::String& name) const;

    RBS::String m_fileName;
    std::map<RBS::String, cControl*> m_controls;
};

// A section the ini lacks throws the layout's message for a missing control, naming the file.
void requireSection(const iIni& ini, const RBS::String& section);
// Loads a control made by code from its section of the ini, which must exist (requireSection).
void loadFromSection(cControl& control, const iIni& ini, const RBS::String& section);

template <class T>
T* cControlLayout::getControl(const RBS::String& name) const
{
    T* control = dynamic_cast<T*>(getNamed(name));
    if (!control)
        throwError("Can't cast the control '%2%' to the desired type.", name);
    return control;
}

} // namespace UI
