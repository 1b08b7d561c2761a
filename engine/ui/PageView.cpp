/*
 * Loads the pictures an ini names, then lets a layout build the controls under the view. The names
 * collected in m_heldPictures are what deinit later unloads.
 */
#include "engine/ui/PageView.h"

#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlLayout.h"

#include <list>

void PageView::deinit()
{
    UI::cControl::deinit();
    if (iResourceManager* resources = iResourceManager::getInstance())
        for (const RBS::String& picture : m_heldPictures)
            resources->unload(picture);
    m_heldPictures.clear();
}

void PageView::loadPage(const iIni& ini)
{
    iResourceManager& resources = *iResourceManager::getInstance();
    std::list<RBS::String> sections;
    ini.getSections(sections);
    for (const RBS::String& section : sections)
    {
        const RBS::String& picture = ini.getValue(section, "picture");
        if (picture.isEmpty())
            continue;
        resources.load(picture);
        // Noted only after load has returned, so a picture whose load throws is not unloaded in
        // deinit.
        m_heldPictures.push_back(picture);
    }
    const UI::cControlLayout layout(this, ini);
}
