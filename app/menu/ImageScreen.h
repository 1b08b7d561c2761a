#pragma once

#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/ui/GamePanel.h"

namespace UI {
class cPicture;
class cText;
class iButton;
} // namespace UI

namespace Menu {

// One picture at full size with a title on its top-left corner and a close button on its
// top-right one, from "ce/config/menu/screen_image.ini": the panel of COMMON and the layout's
// TEXT_TITLE, PICTURE and BUTTON_CLOSE, the title's and the button's "offset" moving them from
// those corners. While shown, a press anywhere but on the close button closes it too.
class ImageScreen : public cGamePanel
{
public:
    static constexpr const char* kFile = "ce/config/menu/screen_image.ini";

    explicit ImageScreen(UI::cControl* parent) : cGamePanel(parent) {}

    // A missing title, picture or close button throws the layout's error.
    void init() override;
    // Listens to the left mouse button's press.
    void onEnable() override;
    void onDisable() override;

    void setTitle(const RBS::String& text);
    // The picture, with the title and the close button placed on its corners, the picture
    // centred on the screen's origin.
    void setImage(const RBS::String& picture);
    // The menu's image setter: the title and the picture of an image screen.
    static void fill(cGamePanel* screen, const RBS::String& title, const RBS::String& picture);

    UI::cText* getTitle() const { return m_title; }
    UI::cPicture* getPicture() const { return m_picture; }
    UI::iButton* getCloseButton() const { return m_closeButton; }

private:
    void onClose(UI::iButton*);
    void onPress();

    UI::cText* m_title = nullptr;
    UI::cPicture* m_picture = nullptr;
    UI::iButton* m_closeButton = nullptr;
    Vector2 m_titleOffset{0, 0};
    Vector2 m_closeOffset{0, 0};
};

} // namespace Menu
