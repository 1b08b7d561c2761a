#pragma once

#include "app/menu/BackButtonMover.h"
#include "engine/base/String.h"
#include "engine/ui/Button.h"
#include "engine/ui/GamePanel.h"

#include <map>
#include <vector>

class cScreenFrame;

namespace UI {
class cPicture;
}

namespace Menu {

class GalleryScreen;
class TrophyPopup;

// The making-of window of the extra content, from "ce/config/menu/screen_making.ini": gallery
// buttons, each opening the gallery its "gallery" key names (one gallery window per distinct name,
// made under the menu loop when the screen is built). While the extra campaign is locked the
// buttons are disabled, show the lock of GALLERY_BUTTON_LOCK and, when rested on, the popup of
// GALLERY_BUTTON_POPUP.
class MakingScreen : public cGamePanel
{
public:
    static constexpr const char* kFile = "ce/config/menu/screen_making.ini";
    // The class id of the gallery buttons; known to the factory only while the screen is built.
    static constexpr const char* kGalleryButtonClass = "gallery_button";

    class GalleryButton : public UI::cButton
    {
    public:
        explicit GalleryButton(UI::cControl* parent) : UI::cButton(parent) {}

        // The button, its lock and popup, and the cheat "O" that unlocks it until the next lock
        // update.
        void init() override;
        void deinit() override;
        // The button keys, "gallery", the shared lock and popup sections; then the lock.
        void load(const iIni& ini, const RBS::String& section) override;
        // The button, then while visible the popup of a locked button rested on.
        void update() override;

        // Locked while the extra campaign is locked for the current player.
        void updateLock();

        RBS::String getGallery() const { return m_gallery; }
        bool isLocked() const { return m_locked; }
        UI::cPicture* getLockPicture() const { return m_lockPicture; }
        TrophyPopup* getPopup() const { return m_popup; }
        float getHoverTime() const { return m_hoverTime; }

    private:
        void setLocked(bool locked);
        // Locked and the mouse within the button's size around its world position, edges inside.
        void updatePopup();
        void onUnlockCheat() { setLocked(false); }
        iDelegate0<void>* newUnlockCheat();

        UI::cPicture* m_lockPicture = nullptr;
        TrophyPopup* m_popup = nullptr;
        float m_hoverTime = 0.0f;
        bool m_locked = false;
        RBS::String m_gallery;
    };

    explicit MakingScreen(UI::cControl* parent) : cGamePanel(parent), m_backMover(*this) {}

    // The panel, the frame, the layout with its galleries, and the loop's image events. A missing
    // BUTTON_BACK throws the layout's error; a gallery ini that is not loaded the resource
    // manager's.
    void init() override;
    void deinit() override;
    // The panel's appear, then every button's lock again.
    void appear(bool withSound) override;

    const std::vector<GalleryButton*>& getGalleryButtons() const { return m_galleryButtons; }
    // The gallery of the ini name, or null.
    GalleryScreen* getGallery(const RBS::String& name) const;
    size_t getGalleryCount() const { return m_galleries.size(); }
    cScreenFrame* getScreenFrame() const { return m_frame; }
    UI::iButton* getBackButton() const { return m_backButton; }
    cCurveController* getBackAnimation() const { return m_backMover.getAnimation(); }

private:
    void build(const iIni& ini);
    void addGallery(const RBS::String& name);
    void onBack(UI::iButton* button);
    void onGalleryButton(UI::iButton* button);

    std::vector<GalleryButton*> m_galleryButtons;
    std::map<RBS::String, GalleryScreen*> m_galleries;
    cScreenFrame* m_frame = nullptr;
    UI::iButton* m_backButton = nullptr;
    BackButtonMover m_backMover;
};

} // namespace Menu
