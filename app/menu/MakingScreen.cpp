/*
 * Builds a window of gallery buttons from an ini and opens the gallery window belonging to the
 * button clicked. Building the layout yields the buttons; the name read by each of them then leads
 * to a gallery kept in a map, which the click handler looks up by that same name. Whether a button
 * works follows the campaign lock in the user data, read when the button loads and again whenever
 * the window appears, while a cheat can lift it in between.
 */
#include "app/menu/MakingScreen.h"

#include "app/UserData.h"
#include "app/menu/ControlClassScope.h"
#include "app/menu/ExtrasScreen.h"
#include "app/menu/GalleryScreen.h"
#include "app/menu/TrophyPopup.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iResourceManager.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScreenFrame.h"

namespace Menu {

namespace {

constexpr const char* kLockSection = "GALLERY_BUTTON_LOCK";
constexpr const char* kGalleryPopupSection = "GALLERY_BUTTON_POPUP";

} // namespace

void MakingScreen::GalleryButton::init()
{
    UI::cButton::init();
    m_lockPicture = UI::createControl<UI::cPicture>(this);
    m_popup = UI::createControl<TrophyPopup>(this);
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->registerCheat(ExtrasScreen::kUnlockCheat, newUnlockCheat());
}

void MakingScreen::GalleryButton::deinit()
{
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(ExtrasScreen::kUnlockCheat, newUnlockCheat());
    UI::cButton::deinit();
}

// Builds a new delegate per call, so registering and unregistering both describe the same object
// and method without the button having to keep a pointer.
iDelegate0<void>* MakingScreen::GalleryButton::newUnlockCheat()
{
    return new MethodDelegate0<GalleryButton, void>(this, &GalleryButton::onUnlockCheat);
}

void MakingScreen::GalleryButton::load(const iIni& ini, const RBS::String& section)
{
    UI::cButton::load(ini, section);
    m_lockPicture->load(ini, kLockSection);
    UI::readKey(ini, section, "gallery", m_gallery);
    m_popup->loadPlacement(ini, kGalleryPopupSection);
    // Comes after the loads, so the campaign lock decides the final enabled state and the lock
    // picture's visibility.
    updateLock();
}

void MakingScreen::GalleryButton::updateLock() { setLocked(UserData::getInstance()->isCampaignLocked(CAMPAIGN_EXTRA)); }

void MakingScreen::GalleryButton::setLocked(bool locked)
{
    m_locked = locked;
    if (locked)
    {
        disable();
        m_lockPicture->show();
    }
    else
    {
        enable();
        m_lockPicture->hide();
    }
}

void MakingScreen::GalleryButton::update()
{
    UI::cButton::update();
    if (isVisibleInTree())
        updatePopup();
}

void MakingScreen::GalleryButton::updatePopup()
{
    // Passed on false as well as true, so the popup also learns when the pointer leaves or the
    // button is unlocked.
    m_popup->followHover(m_locked && TrophyPopup::isPointerOver(*this), m_hoverTime, getAppDelta());
}

void MakingScreen::init()
{
    cGamePanel::init();
    m_frame = UI::createControl<cScreenFrame>(this);
    build(*iResourceManager::getInstance()->getIni(kFile));
    m_backMover.listen();
}

void MakingScreen::deinit()
{
    m_backMover.stopListening();
    cGamePanel::deinit();
}

void MakingScreen::build(const iIni& ini)
{
    load(ini, "COMMON");
    m_frame->load(ini, "FRAME");
    // Creates the gallery buttons and runs their load, so getGallery() can be relied on in the
    // loop below.
    const UI::cControlLayout layout = buildLayoutWith<GalleryButton>(kGalleryButtonClass, this, ini);
    m_backButton = layout.getButton("BUTTON_BACK");
    m_backMover.setup(ini, m_backButton);
    m_backButton->clicked.add(new MethodDelegate1<MakingScreen, void, UI::iButton*>(this, &MakingScreen::onBack));
    for (const auto& [name, control] : layout.getControls())
        if (auto* button = dynamic_cast<GalleryButton*>(control))
        {
            m_galleryButtons.push_back(button);
            addGallery(button->getGallery());
            button->clicked.add(
                new MethodDelegate1<MakingScreen, void, UI::iButton*>(this, &MakingScreen::onGalleryButton));
        }
}

void MakingScreen::addGallery(const RBS::String& name)
{
    // Two buttons naming the same ini share one window: the second call stops here.
    if (m_galleries.count(name) != 0)
        return;
    const iIni& ini = *iResourceManager::getInstance()->getIni(name);
    // Made under this window's parent, as a sibling, so a gallery is not a child of the window it
    // is opened from.
    auto* gallery = UI::createControl<GalleryScreen>(getParent());
    m_galleries[name] = gallery;
    gallery->loadLayout(ini);
}

GalleryScreen* MakingScreen::getGallery(const RBS::String& name) const
{
    const auto found = m_galleries.find(name);
    return found == m_galleries.end() ? nullptr : found->second;
}

void MakingScreen::appear(bool withSound)
{
    cGamePanel::appear(withSound);
    // The campaign may have been unlocked since the last showing; this also undoes an unlock made
    // by the cheat.
    for (GalleryButton* button : m_galleryButtons)
        button->updateLock();
}

void MakingScreen::onBack(UI::iButton*) { disappear(true); }

void MakingScreen::onGalleryButton(UI::iButton* button)
{
    // The cast holds because build() attaches this handler to GalleryButton objects alone; the
    // lookup finds a window because build() added one for the same name.
    const auto& galleryButton = static_cast<const GalleryButton&>(*button);
    iGeneralLoop::getInstance()->openWindow(getGallery(galleryButton.getGallery()));
}

} // namespace Menu
