/*
 * Fades a panel through a value from 0 to 255 that runs opposite to its alpha: 255 is fully
 * transparent, 0 fully opaque. fadeIn and fadeOut store a speed and a step method, and update
 * calls that step each frame until it clears itself at the limit. init sets the default speed and
 * starts at 255.
 */
#include "engine/ui/Fade.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"

#include <algorithm>

namespace {

constexpr const char* kIni = "config/common/fade.ini";
constexpr float kFull = 255.0f;

} // namespace

UI::cControl* Fade::firstFadeUnder(UI::cControl* parent)
{
    // The singleton's own check comes after the control has joined its parent, which would keep
    // a dangling child.
    if (getInstance())
        throw Debug::Exception("Object already exists.");
    return parent;
}

void Fade::init()
{
    cAlignedPanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(kIni);
    load(ini, "COMMON");
    float seconds = 1.0f;
    fromString(seconds, ini.getValue("COMMON", "fade_time"));
    // A fade_time of 0 leaves the default speed at 0, which stepSize turns into a whole sweep.
    m_defaultSpeed = seconds > 0.0f ? kFull / seconds : 0.0f;
    setValue(kFull);
}

void Fade::update()
{
    if (m_step)
        (this->*m_step)();
    cAlignedPanel::update();
}

void Fade::draw()
{
    if (getFinalAlpha() > 0.0f)
        cAlignedPanel::draw();
}

float Fade::getValue() { return kFull - getInstance()->getAlpha() * kFull; }

void Fade::setValue(float value) { getInstance()->setAlpha(std::clamp((kFull - value) / kFull, 0.0f, 1.0f)); }

void Fade::fadeIn(float seconds) { start(seconds, &Fade::raise); }

void Fade::fadeOut(float seconds) { start(seconds, &Fade::lower); }

void Fade::start(float seconds, Step step)
{
    // 0.5 seconds give 510 a second, or 10.2 in a frame of 0.02 seconds. A time of 0 or less
    // stores 0, which sends stepSize to the default speed.
    s_speed = seconds > 0.0f ? kFull / seconds : 0.0f;
    getInstance()->m_step = step;
}

float Fade::stepSize() const
{
    if (s_speed != 0.0f)
        return getAppDelta() * s_speed;
    // A whole sweep at once for instant fades.
    return m_defaultSpeed > 0.0f ? getAppDelta() * m_defaultSpeed : kFull;
}

void Fade::raise()
{
    const float value = getValue() + stepSize();
    if (value >= kFull)
        m_step = nullptr;
    setValue(std::min(value, kFull));
}

void Fade::lower()
{
    const float value = getValue() - stepSize();
    if (value <= 0.0f)
        m_step = nullptr;
    setValue(std::max(value, 0.0f));
}
