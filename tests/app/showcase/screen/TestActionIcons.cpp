/*
 * Lays out one icon per action number, evenly spaced, beside a check button that disables them
 * all. The icon pictures are loaded before the icons are made and stay listed in m_pictures until
 * the destructor unloads them. Each update passes the mouse and the check button's state on to the
 * icons.
 */
#include "tests/app/showcase/screen/TestActionIcons.h"

#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "game/interface/ActionIcon.h"

#include <list>

namespace {

constexpr const char* kIconsLayout = "config/test_action_icons.ini";
constexpr const char* kCommonIni = "config/game/objects/common.ini";

} // namespace

cTestActionIcons::~cTestActionIcons()
{
    // Without a resource manager there is nothing to unload from.
    if (iResourceManager* resources = iResourceManager::getInstance())
        for (const RBS::String& picture : m_pictures)
            resources->unload(picture);
}

void cTestActionIcons::loadPictures()
{
    iResourceManager& resources = *iResourceManager::getInstance();
    const iIni& common = *resources.getIni(kCommonIni);
    std::list<RBS::String> keys;
    common.getKeys(Game::ActionIcon::kSection, keys);
    // Other keys of the section are skipped; a picture named by two keys is loaded twice and later
    // unloaded twice.
    for (const RBS::String& key : keys)
        if (key.startsWith("picture_"))
        {
            const RBS::String& picture = common.getValue(Game::ActionIcon::kSection, key);
            resources.load(picture);
            m_pictures.push_back(picture);
        }
}

void cTestActionIcons::init()
{
    show();
    enable();
    activate();
    loadPictures();
    const iIni& ini = *iResourceManager::getInstance()->getIni(kIconsLayout);
    Vector2 first;
    Vector2 step;
    fromString(first, ini.getValue("ICONS", "first"));
    fromString(step, ini.getValue("ICONS", "step"));
    for (size_t action = 0; action < kIconCount; ++action)
    {
        Game::ActionIcon* icon = UI::createControl<Game::ActionIcon>(this);
        // With first 100, 50 and step 40, 0, action 3 lands at 220, 50.
        icon->setPosition(first + step * float(action));
        icon->setAction(int(action));
        icon->show();
        icon->enable();
        icon->activate();
        m_icons[action] = icon;
    }
    m_disable = UI::createControl<UI::cCheckButton>(this);
    m_disable->load(ini, "DISABLE");
}

void cTestActionIcons::update()
{
    const bool disabled = m_disable->isChecked();
    for (Game::ActionIcon* icon : m_icons)
    {
        const Vector2 offset = getMousePosition() - icon->getWorldPosition();
        const Vector2 scale = icon->getWorldScale();
        // Undoes the icon's scale for the hit test: an offset of 30, 10 at scale 2 becomes 15, 5.
        const Vector2 local(offset.x / scale.x, offset.y / scale.y);
        icon->setHovered(icon->hitTest(local));
        icon->setDisabled(disabled);
    }
    UI::cControl::update();
}
