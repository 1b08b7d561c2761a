/*
 * Announces an earned trophy: init builds the picture, an optional plate and the title, loads
 * their look, starts a curve animation and plays the sound. The animation decides how long it all
 * lasts, as the controller's finished event leads to onAnimated, which calls the caller's handler
 * and deletes the control. Until then update keeps adding copies of the picture, which fade and
 * delete themselves. The look comes from the effect's own ini, the picture and title text from the
 * trophies' ini.
 */
#include "game/effects/FxTrophy.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Text.h"
#include "game/world/iLevelLoop.h"
#include "game/world/iTrophyManager.h"

#include <algorithm>
#include <utility>

namespace Game {

namespace {

const char* const kTrophyEffectIni = "config/game/effects/trophy.ini";
const char* const kPictureSection = "PITURE_TROPHY";
const char* const kBackSection = "PICTURE_BACK";
constexpr uint32_t kNeverEnding = cCurveController::FLAG_LOOPED | cCurveController::FLAG_ENDLESS;

bool isTutorialPanelShown()
{
    const iLevelLoop* loop = iLevelLoop::getInstance();
    // With no level loop the panel counts as not shown.
    return loop && loop->isTutorialPanelShown();
}

} // namespace

FxTrophy::FxTrophy(UI::cControl* parent, eTrophy trophy, std::function<void()> finished)
    : UI::cControl(parent), m_finished(std::move(finished)), m_trophy(trophy)
{}

void FxTrophy::init()
{
    UI::cControl::init();
    setPosition(screenCentre());
    setDepth(kDepth);
    const iIni& ini = *iResourceManager::getInstance()->getIni(kTrophyEffectIni);
    m_picture = UI::createControl<UI::cPicture>(this);
    // The plate goes in before the title: it is drawn under it.
    if (ini.hasSection(kBackSection))
        m_back = UI::createControl<UI::cPicture>(m_picture);
    m_title = UI::createControl<UI::cText>(m_picture);
    // The controls must exist by now, as loadLook uses them. loadTrophy runs last, so its picture
    // and text come after whatever the look's sections set.
    loadLook(ini);
    animate(ini);
    loadTrophy();
    if (cSoundPlayer* player = cSoundPlayer::getInstance(); player && !m_appearSound.isEmpty())
        player->play(m_appearSound);
}

void FxTrophy::loadLook(const iIni& ini)
{
    load(ini, "COMMON");
    m_picture->load(ini, kPictureSection);
    if (m_back)
        m_back->load(ini, kBackSection);
    m_title->load(ini, "TEXT_TITLE");
    m_appearSound = ini.getValue("SOUND", "appear");
    // This replaces the position that the picture's own load has just read, so it must follow it.
    // The panel is checked once; opening it later does not move the picture.
    if (isTutorialPanelShown() && ini.hasValue(kPictureSection, "position_tutorial"))
    {
        Vector2 place;
        UI::readKey(ini, kPictureSection, "position_tutorial", place);
        m_picture->setPosition(place);
    }
}

void FxTrophy::animate(const iIni& ini)
{
    auto* controller = UI::createControl<cCurveController>(m_picture, uint32_t(cCurveController::FLAG_SET_END));
    controller->load(ini, "CURVES");
    const uint32_t flags = controller->getFlags();
    if ((flags & kNeverEnding) != 0)
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("'%1%' [CURVES]: a trophy's animation must end; \"looped\" and \"endless\" are "
                                 "ignored.",
                                 ini.getName()));
        // The flags are read by load alone: a controller without them runs the same curves.
        UI::deleteControl(controller);
        // The replacement keeps the other flags that the first controller reported. It gets its
        // curves through setCurves, since load would bring the cleared flags back from the file.
        controller = UI::createControl<cCurveController>(m_picture, flags & ~kNeverEnding);
        controller->setCurves(ini.getValue("CURVES", "curve"), ini.getValue("CURVES", "folder"));
    }
    // Added only after a possible replacement, so that the handler sits on the controller that
    // stays. Without it the announcement would never delete itself.
    controller->finished.add(new MethodDelegate1<FxTrophy, void, cCurveController*>(this, &FxTrophy::onAnimated));
}

void FxTrophy::loadTrophy()
{
    const iIni& trophies = *iResourceManager::getInstance()->getIni(iTrophyManager::kTrophiesIni);
    const RBS::String section = "TROPHY_" + EnumRegistry<eTrophy>::get().toName(m_trophy).toUpper();
    // The animation is already running here, so returning early still lets the announcement end
    // and call its handler.
    if (!trophies.hasSection(section))
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("'%1%': the section [%2%] is missing; the trophy shows without picture and title.",
                                 trophies.getName(), section));
        return;
    }
    m_picture->setPicture(trophies.getValue(section, "picture_earned"));
    m_title->setTextByKey(trophies.getValue(section, "text_title"));
}

void FxTrophy::update()
{
    UI::cControl::update();
    m_blurTimer -= getAppDelta();
    // The timer starts at 0, so the first update already makes a copy. It is then set to the full
    // interval, not increased by it, so an update of 0.05 s makes one copy, not two.
    if (m_blurTimer <= 0.0f)
    {
        UI::createControl<FxTrophyBlur>(this, m_picture, kBlurStartAlpha, kBlurFadeTime)->setTimer(getTimer());
        m_blurTimer = kBlurInterval;
    }
    // Repeated at each update so that the announcement follows a change of the screen size.
    setPosition(screenCentre());
}

void FxTrophy::onAnimated(cCurveController* /*controller*/)
{
    // The member is emptied before the call, so the handler cannot run twice. Deletion comes last,
    // while an empty handler is simply skipped.
    if (const std::function<void()> finished = std::exchange(m_finished, nullptr))
        finished();
    UI::deleteControl(this);
}

Vector2 FxTrophy::screenCentre()
{
    const iGraphics* graphics = iGraphics::getInstance();
    if (!graphics)
        return Vector2();
    const Point size = graphics->getSize();
    return Vector2(float(size.x), float(size.y)) * 0.5f;
}

// The fade speed is alpha per second: 1.0 over 0.2 s gives 5. A fade time of 0 or less takes the
// fixed high speed, which avoids a division by zero.
FxTrophyBlur::FxTrophyBlur(UI::cControl* parent, UI::cPicture* source, float startAlpha, float fadeTime)
    : UI::cPicture(parent),
      m_source(source),
      m_startAlpha(startAlpha),
      m_fadeSpeed(fadeTime > 0.0f ? startAlpha / fadeTime : kInstantFadeSpeed)
{}

void FxTrophyBlur::init()
{
    // The assignment comes first, so that the place, depth, alpha and blending set below are not
    // overwritten by the picture's.
    UI::cPicture::operator=(*m_source);
    const float distance = Math::random(kScatter);
    const float angle = Math::random(Math::twoPi);
    setPosition(m_source->getPosition() + Vector2(Math::cos(angle), Math::sin(angle)) * distance);
    setDepth(m_source->getDepth() - 1.0f);
    setAlpha(m_startAlpha);
    setBlendFlag(UI::BLEND_ADDITIVE, true);
    m_source = nullptr;
    show();
    enable();
    activate();
}

void FxTrophyBlur::update()
{
    UI::cControl::update();
    // At a speed of 5, a step of 0.02 s takes off 0.1, so a copy starting at 1 is gone after about
    // ten steps.
    setAlpha(std::max(0.0f, getAlpha() - getGameDelta() * m_fadeSpeed));
    if (getAlpha() <= 0.0f)
        UI::deleteControl(this);
}

} // namespace Game
