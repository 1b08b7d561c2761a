/*
 * Shows one picture and one looped animation according to three stored values: action, hovered and
 * disabled. init loads the look, then makes the first choice; after that a setter chooses again
 * only when its value really changes. Action and hover affect the picture alone, while disabled
 * also switches the animation. Apart from this, each update pushes the icon back from the edges of
 * the game area.
 */
#include "game/interface/ActionIcon.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "game/objects/Workplace.h"

#include <algorithm>

namespace Game {

namespace {


} // namespace

void ActionIcon::init()
{
    UI::cPicture::init();
    m_activeAnimation = UI::createControl<cCurveController>(this, cCurveController::FLAG_LOOPED);
    m_inactiveAnimation = UI::createControl<cCurveController>(this, cCurveController::FLAG_LOOPED);
    const iIni& ini = *iResourceManager::getInstance()->getIni(Workplace::kCommonIni);
    load(ini, kSection);
    readLook(ini);
    const RBS::String& curves = ini.getValue(kSection, "curve_file");
    // Without a curve file both controllers still exist, so chooseAnimation can use them without a
    // null check.
    if (!curves.isEmpty())
    {
        m_activeAnimation->setCurves(curves, ini.getValue(kSection, "curve_folder_active"));
        m_inactiveAnimation->setCurves(curves, ini.getValue(kSection, "curve_folder_inactive"));
    }
    choosePicture();
    chooseAnimation();
}

void ActionIcon::readLook(const iIni& ini)
{
    const EnumRegistry<eWorkAction>& actions = EnumRegistry<eWorkAction>::get();
    for (size_t action = 0; action < kActionCount; ++action)
    {
        // Three keys for each action: one named "abc" in the registry reads
        // "picture_abc_disabled", "picture_abc_normal" and "picture_abc_hover".
        const RBS::String prefix = "picture_" + actions.toName(eWorkAction(action));
        m_disabledPictures[action] = readPicture(ini, prefix + "_disabled");
        m_normalPictures[action] = readPicture(ini, prefix + "_normal");
        m_hoverPictures[action] = readPicture(ini, prefix + "_hover");
    }
    fromString(m_clickArea, ini.getValue(kSection, "click_area"));
    fromString(m_keepInside, ini.getValue(kSection, "keep_inside"));
}

void ActionIcon::update()
{
    UI::cPicture::update();
    keepInside();
}

void ActionIcon::keepInside()
{
    const iGraphics* graphics = iGraphics::getInstance();
    if (m_keepInside <= 0.0f || !graphics)
        return;
    const Point size = graphics->getSize();
    const Vector2 world = getWorldPosition();
    const auto inside = [this](float at, float length) {
        // An area too narrow for both margins leaves the position alone, since std::clamp needs
        // its lower bound not above its upper one. With a margin of 50, a length of 80 changes
        // nothing; a length of 800 moves 20 to 50 and 790 to 750.
        if (length < 2.0f * m_keepInside)
            return at;
        return std::clamp(at, m_keepInside, length - m_keepInside);
    };
    // The correction is worked out in world coordinates and applied as a difference, because
    // setPosition takes the icon's own position and not a world one.
    const Vector2 shift(inside(world.x, float(size.x)) - world.x, inside(world.y, float(size.y)) - world.y);
    if (shift.x != 0.0f || shift.y != 0.0f)
        setPosition(getPosition() + shift);
}

RBS::String ActionIcon::readPicture(const iIni& ini, const RBS::String& key) const
{
    const RBS::String& name = ini.getValue(kSection, key);
    // An empty name passes the check and leaves that state without a picture; only a name that is
    // given must belong to a loaded texture.
    if (!name.isEmpty() && !iResourceManager::getInstance()->hasTexture(name))
        throw Debug::Exception(RBS::format("The picture '%1%' of [%2%] \"%3%\" in '%4%' is not loaded.", name, kSection,
                                           key, ini.getName()));
    return name;
}

void ActionIcon::setAction(int action)
{
    if (action == m_action)
        return;
    m_action = action;
    choosePicture();
}

void ActionIcon::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    choosePicture();
}

void ActionIcon::setDisabled(bool disabled)
{
    // A change reaches the animation controllers, which init creates, so init must have run before
    // the first change.
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    choosePicture();
    chooseAnimation();
}

bool ActionIcon::hitTest(const Vector2& point) const { return Math::pointInPolygon(point, m_clickArea); }

void ActionIcon::choosePicture()
{
    // This keeps values outside the picture arrays from being used as an index; kNoAction, being
    // 4, equals kActionCount and ends up here too.
    if (m_action < 0 || size_t(m_action) >= kActionCount)
    {
        setPicture(RBS::String());
        return;
    }
    const size_t action = size_t(m_action);
    setPicture(m_disabled  ? m_disabledPictures[action]
               : m_hovered ? m_hoverPictures[action]
                           : m_normalPictures[action]);
}

void ActionIcon::chooseAnimation()
{
    // Both are stopped first so that the two never drive the icon together; the chosen one then
    // starts from its beginning.
    m_activeAnimation->deactivate();
    m_inactiveAnimation->deactivate();
    cCurveController* animation = m_disabled ? m_inactiveAnimation : m_activeAnimation;
    animation->restart();
    animation->activate();
}

} // namespace Game
