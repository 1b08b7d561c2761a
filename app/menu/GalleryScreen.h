#pragma once

#include "app/menu/BackButtonMover.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/GamePanel.h"

#include <array>
#include <set>

class iIni;

namespace UI {
class cPicture;
}

namespace Menu {

// A window of pictures shown as thumbnail buttons; a click on one opens the menu's image screen
// with its picture and title. Built once from a gallery ini (loadLayout); while it is open it
// holds a reference to each of its pictures. Its back button moves away while an image is shown.
class GalleryScreen : public cGamePanel
{
public:
    // The class id a gallery ini names its thumbnails by; known to the factory only while a
    // gallery is built.
    static constexpr const char* kThumbnailClass = "thumbnail";

    // A button showing a picture fitted into its thumbnail box ("thumb_size"), scaled per state
    // ("scale_normal", "scale_hover", ...); "title" (a string-table key) and "image" go to the
    // image screen.
    class ThumbnailButton : public UI::cButton
    {
    public:
        explicit ThumbnailButton(UI::cControl* parent) : UI::cButton(parent) {}

        // The button, then its picture, shown and filtered.
        void init() override;
        void load(const iIni& ini, const RBS::String& section) override;
        // Fetches the picture again; the first time fits the button and the scales to the box.
        void onShow() override;
        // The state's scale on the picture.
        void setState(UI::eButtonState state) override;

        RBS::String getTitle() const { return m_title; }
        RBS::String getImage() const { return m_image; }
        UI::cPicture* getPicture() const { return m_picture; }
        Vector2 getStateScale(UI::eButtonState state) const { return m_scales[size_t(state)]; }
        bool isSized() const { return m_sized; }

    private:
        void fitToBox();
        void applyStateScale(UI::eButtonState state);

        UI::cPicture* m_picture = nullptr;
        RBS::String m_title;
        RBS::String m_image;
        std::array<Vector2, UI::kButtonStateCount> m_scales{Vector2(1, 1), Vector2(1, 1), Vector2(1, 1), Vector2(1, 1)};
        Vector2 m_thumbSize = Vector2(100, 100);
        bool m_sized = false;
    };

    explicit GalleryScreen(UI::cControl* parent) : cGamePanel(parent), m_backMover(*this) {}

    // The panel, listening to the menu loop's image events.
    void init() override;
    // Lets go of the pictures when still held, and of the loop's events.
    void deinit() override;
    // A taken appear first references every picture once.
    void appear(bool withSound) override;
    // The disappear's end releases the pictures.
    void onDisappeared() override;

    // The panel of COMMON, the back button's keys and the layout's controls with "thumbnail" known
    // while they are made. A missing BUTTON_BACK throws the layout's error.
    void loadLayout(const iIni& ini);

    const std::set<RBS::String>& getPictures() const { return m_pictures; }
    UI::iButton* getBackButton() const { return m_backButton; }
    cCurveController* getBackAnimation() const { return m_backMover.getAnimation(); }
    bool holdsPictures() const { return m_holding; }

private:
    void releasePictures();
    void onBack(UI::iButton* button);
    void onThumbnail(UI::iButton* button);

    std::set<RBS::String> m_pictures;
    UI::iButton* m_backButton = nullptr;
    BackButtonMover m_backMover;
    bool m_holding = false;
};

} // namespace Menu
