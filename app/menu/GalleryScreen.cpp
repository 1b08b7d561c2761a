/*
 * Shows thumbnails whose pictures the screen holds only while it is open. loadLayout collects the
 * image names, appear loads them, and onDisappeared or deinit gives them back, with m_holding
 * pairing each round of loads with one of unloads. A thumbnail sets its picture in onShow and on
 * the first showing scales it into its box; a click passes its title and image to the menu loop.
 */
#include "app/menu/GalleryScreen.h"

#include "app/menu/ControlClassScope.h"
#include "app/menu/MenuAccess.h"
#include "app/menu/MenuLoop.h"
#include "engine/base/Format.h"
#include "engine/base/Sprite.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iTexture.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Picture.h"

#include <algorithm>

namespace Menu {

namespace {

// In the order of UI::eButtonState, since the state's value indexes m_scales as well.
constexpr const char* kStateNames[UI::kButtonStateCount] = {"normal", "hover", "pressed", "disabled"};

} // namespace

void GalleryScreen::ThumbnailButton::init()
{
    UI::cButton::init();
    m_picture = UI::createControl<UI::cPicture>(this);
    m_picture->show();
    m_picture->activate();
    m_picture->setBlendFlag(UI::BLEND_USE_FILTERING, true);
}

void GalleryScreen::ThumbnailButton::load(const iIni& ini, const RBS::String& section)
{
    UI::cButton::load(ini, section);
    RBS::String titleKey;
    UI::readKey(ini, section, "title", titleKey);
    m_title = getLocalizedText(titleKey);
    UI::readKey(ini, section, "image", m_image);
    for (size_t state = 0; state < m_scales.size(); ++state)
        UI::readKey(ini, section, RBS::String("scale_") + kStateNames[state], m_scales[state]);
    UI::readKey(ini, section, "thumb_size", m_thumbSize);
}

void GalleryScreen::ThumbnailButton::onShow()
{
    UI::cButton::onShow();
    // Shown while being made, before its keys are read: nothing to show yet.
    if (m_image.isEmpty())
        return;
    m_picture->setPicture(RBS::String());
    // The name is cleared first so that this counts as a change even for the same image, whose
    // texture may have been unloaded since the last showing.
    m_picture->setPicture(m_image);
    if (!m_sized)
        fitToBox();
}

void GalleryScreen::ThumbnailButton::fitToBox()
{
    const Vector2 size = resources().getTexture(m_image)->getRegion().logicalSize;
    // Set even for an empty picture. The fit multiplies m_scales in place, so a second run would
    // apply it twice.
    m_sized = true;
    // A picture without pixels keeps its scales.
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    // The smaller ratio keeps the whole picture inside the box: 800 by 400 in a box of 200 by 200
    // gives min(0.25, 0.5) = 0.25, so the size becomes 200 by 100 and a hover scale of 1.2 becomes
    // 0.3.
    const float fit = std::min(m_thumbSize.x / size.x, m_thumbSize.y / size.y);
    for (Vector2& scale : m_scales)
        scale *= fit;
    setSize(size * fit);
    applyStateScale(getState());
}

void GalleryScreen::ThumbnailButton::setState(UI::eButtonState state)
{
    UI::cButton::setState(state);
    applyStateScale(state);
}

void GalleryScreen::ThumbnailButton::applyStateScale(UI::eButtonState state)
{
    // m_picture is null until init has made it; a state set before that changes no scale here.
    if (m_picture && state >= UI::BUTTON_NORMAL && state < UI::kButtonStateCount)
        m_picture->setScale(m_scales[size_t(state)]);
}

void GalleryScreen::init()
{
    cGamePanel::init();
    m_backMover.listen();
}

void GalleryScreen::deinit()
{
    m_backMover.stopListening();
    releasePictures();
    cGamePanel::deinit();
}

void GalleryScreen::loadLayout(const iIni& ini)
{
    load(ini, "COMMON");
    const UI::cControlLayout layout = buildLayoutWith<ThumbnailButton>(kThumbnailClass, this, ini);
    m_backButton = layout.getButton("BUTTON_BACK");
    m_backMover.setup(ini, m_backButton);
    m_backButton->clicked.add(new MethodDelegate1<GalleryScreen, void, UI::iButton*>(this, &GalleryScreen::onBack));
    for (const auto& [name, control] : layout.getControls())
        if (auto* thumbnail = dynamic_cast<ThumbnailButton*>(control))
        {
            if (!thumbnail->getImage().isEmpty())
                m_pictures.insert(thumbnail->getImage());
            thumbnail->clicked.add(
                new MethodDelegate1<GalleryScreen, void, UI::iButton*>(this, &GalleryScreen::onThumbnail));
        }
}

void GalleryScreen::appear(bool withSound)
{
    // The panel refuses an appear while shown or in a transition: nothing is taken then.
    if (!m_holding && !isVisibleInTree() && isReady())
    {
        // Loaded before the panel appears, because a thumbnail's first showing reads its texture's
        // size.
        for (const RBS::String& picture : m_pictures)
            resources().load(picture);
        m_holding = true;
    }
    cGamePanel::appear(withSound);
}

void GalleryScreen::onDisappeared()
{
    cGamePanel::onDisappeared();
    releasePictures();
}

void GalleryScreen::releasePictures()
{
    // A screen torn down after it has disappeared comes here twice; the flag makes the second call
    // do nothing.
    if (!m_holding)
        return;
    m_holding = false;
    for (const RBS::String& picture : m_pictures)
        resources().unload(picture);
}

void GalleryScreen::onBack(UI::iButton*) { disappear(true); }

void GalleryScreen::onThumbnail(UI::iButton* button)
{
    // loadLayout gives this handler to thumbnails only, so the cast holds.
    const auto& thumbnail = static_cast<const ThumbnailButton&>(*button);
    if (Loop* loop = Loop::getInstance())
        loop->showImage(thumbnail.getTitle(), thumbnail.getImage());
}

} // namespace Menu
