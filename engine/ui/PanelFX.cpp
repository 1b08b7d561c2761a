/*
 * Passes one operation on to a group of pictures. Membership is kept on both sides, in m_pictures
 * here and in the picture's m_groups, and addPicture and removePicture change the two together.
 * Operations that may run handlers go through forEachPicture.
 */
#include "engine/ui/PanelFX.h"

#include "engine/base/Random.h"
#include "engine/ui/PictureFX.h"

#include <algorithm>

void cPanelFX::init()
{
    show();
    enable();
    activate();
}

void cPanelFX::deinit()
{
    // Each pass takes out one entry, so the loop ends even when a picture was added twice.
    while (!m_pictures.empty())
        removePicture(m_pictures.back());
    UI::cControl::deinit();
}

void cPanelFX::addPicture(cPictureFX* picture)
{
    m_pictures.push_back(picture);
    picture->m_groups.push_back(this);
}

void cPanelFX::removePicture(cPictureFX* picture)
{
    const auto found = std::find(m_pictures.begin(), m_pictures.end(), picture);
    if (found == m_pictures.end())
        return;
    m_pictures.erase(found);
    std::vector<cPanelFX*>& groups = picture->m_groups;
    // Erases without testing the search result, which relies on every entry in m_pictures having
    // its partner in m_groups.
    groups.erase(std::find(groups.begin(), groups.end(), this));
}

template <class Function>
void cPanelFX::forEachPicture(Function&& function)
{
    // Walks a copy, because handlers may change m_pictures. With A, B and C in the group, if A's
    // handler removes B, B is skipped without being touched and C still gets its turn. A picture
    // added meanwhile is not reached.
    const std::vector<cPictureFX*> pictures = m_pictures;
    for (cPictureFX* picture : pictures)
        if (std::find(m_pictures.begin(), m_pictures.end(), picture) != m_pictures.end())
            function(*picture);
}

void cPanelFX::showAll()
{
    forEachPicture([](cPictureFX& picture) { picture.show(); });
}

void cPanelFX::hideAll()
{
    forEachPicture([](cPictureFX& picture) { picture.hide(); });
}

void cPanelFX::showAllAnimated()
{
    forEachPicture([](cPictureFX& picture) { picture.showAnimated(); });
}

void cPanelFX::hideAllAnimated()
{
    forEachPicture([](cPictureFX& picture) { picture.hideAnimated(); });
}

// Setting a field runs no handler, so these two walk the group itself.
void cPanelFX::setHighlight(bool on)
{
    for (cPictureFX* picture : m_pictures)
        picture->highlight = on;
}

void cPanelFX::setHighlightColor(float r, float g, float b, float a)
{
    const Color color(r, g, b, a);
    for (cPictureFX* picture : m_pictures)
        picture->highlightColor = color;
}

void cPanelFX::stopAnimations()
{
    forEachPicture([](cPictureFX& picture) { picture.stopAnimation(); });
}

void cPanelFX::restartAnimations()
{
    forEachPicture([](cPictureFX& picture) { picture.restartAnimation(); });
}

void cPanelFX::setRandomPhase()
{
    const float phase = Math::random();
    forEachPicture([phase](cPictureFX& picture) { picture.setPhase(phase); });
}
