/*
 * Copies the source picture once in init, then lowers its own alpha by game time in update until
 * it reaches 0 and deletes itself.
 */
#include "game/effects/FxCharacterBlur.h"

#include "engine/ui/ControlTree.h"
#include "game/effects/TerrainParent.h"
#include "game/effects/TerrainPlace.h"

#include <algorithm>

namespace Game {

// The source must live until init has run. A start alpha of 0.5 and a fade time of 0.25 give a
// fade speed of 2 per second.
FxCharacterBlur::FxCharacterBlur(UI::cPicture* source, float startAlpha, float fadeTime, bool additive, bool lower)
    : UI::cPicture(terrainParent()),
      m_source(source),
      m_startAlpha(startAlpha),
      m_fadeSpeed(fadeTime > 0.0f ? startAlpha / fadeTime : kInstantFadeSpeed),
      m_additive(additive),
      m_lower(lower)
{}

void FxCharacterBlur::init()
{
    // The copy comes first so that the place, depth, alpha and blending set below are not
    // overwritten by the source's.
    UI::cPicture::operator=(*m_source);
    setPosition(placeOnTerrain(*m_source));
    const float step = m_lower ? -1.0f : 1.0f;
    setDepth(depthOnTerrain(*m_source) + step);
    setAlpha(m_startAlpha);
    setBlendFlag(UI::BLEND_ADDITIVE, m_additive);
    m_source = nullptr;
    show();
    enable();
    activate();
}

void FxCharacterBlur::update()
{
    UI::cControl::update();
    setAlpha(std::max(0.0f, getAlpha() - getGameDelta() * m_fadeSpeed));
    if (getAlpha() <= 0.0f)
        UI::deleteControl(this);
}

} // namespace Game
