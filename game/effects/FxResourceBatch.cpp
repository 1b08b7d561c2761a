/*
 * Shows resource amounts and a score as text lines that appear in turn, then deletes itself. init
 * reads the keys first, because the lines are built from the colour and icons found there, and
 * creates every line hidden. update runs the timer and lets showNextItem reveal one line at a
 * time, attaching curve controllers that fade and move it and push the lines before it. The end of
 * the last line's alpha curve triggers the deletion.
 */
#include "game/effects/FxResourceBatch.h"

#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/IniKey.h"
#include "engine/ui/Text.h"
#include "game/effects/TerrainParent.h"

#include <cmath>

namespace Game {

namespace {

const char* const kResourceBatchIni = "config/game/effects/resource_batch.ini";
const char* const kLineWithIcon = "<color %s>%s%d</color><img src=%s valign=center>";
const char* const kLine = "<color %s>%s%d</color>";

// Whether the name could close or open a tag or an attribute of the line.
bool breaksMarkup(const RBS::String& name)
{
    for (const char* piece : {"<", ">", "="})
        if (name.find(piece) != RBS::String::npos)
            return true;
    return false;
}

// Turns a colour part into the whole number the markup takes: 0 gives 0 and 1.0 gives 255.
int channel(float value) { return Math::clampToInt(value * 255.0f); }

} // namespace

FxResourceBatch::FxResourceBatch(const Vector2& position, const ResourceList& resources, int value, bool add)
    : UI::cControl(terrainParent()), m_start(position), m_add(add), m_amounts(resources), m_value(value)
{}

void FxResourceBatch::init()
{
    UI::cControl::init();
    setPosition(m_start);
    setDepth(kDepth);
    const iIni& ini = *iResourceManager::getInstance()->getIni(kResourceBatchIni);
    readKeys(ini);
    // Zero amounts get no line, so the number of items varies and may be zero; update handles that
    // case.
    for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
        if (m_amounts[resource] != 0)
            addItem(ini, resourceLine(ini, resource, m_amounts[resource]));
    if (m_value != 0)
        addItem(ini, getLocalizedText("counter_add", unsigned(m_value)));
}

void FxResourceBatch::readKeys(const iIni& ini)
{
    load(ini, "COMMON");
    m_curveFile = ini.getValue("COMMON", "curve_file");
    m_alphaFolder = ini.getValue("COMMON", "curve_folder_alpha");
    m_flyFolder = ini.getValue("COMMON", "curve_folder_fly");
    m_pushFolder = ini.getValue("COMMON", "curve_folder_push");
    // The lines take their curves later: a set that is not loaded fails the batch now.
    iResourceManager::getInstance()->getCurve(m_curveFile, m_alphaFolder);
    m_colour = Color();
    UI::readKey(ini, "COMMON", m_add ? "color_add" : "color_sub", m_colour);
    UI::readKey(ini, "COMMON", "item_delay", m_itemDelay);
    // The negated comparison also catches a value that is not a number, and isfinite catches
    // infinity, with which no line would ever come due.
    if (!(m_itemDelay >= 0.0f) || !std::isfinite(m_itemDelay))
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("'%1%' [COMMON]: item_delay = %2% is no time; 0.5 is taken.", ini.getName(),
                                 ini.getValue("COMMON", "item_delay")));
        m_itemDelay = 0.5f;
    }
    // Starting with the full delay already passed makes the first line appear in the first update.
    m_timer = m_itemDelay;
    for (size_t resource = 0; resource < RESOURCE_COUNT; ++resource)
        m_icons[resource] = ini.getValue("ICONS", RBS::String("resource_") + toString(eResource(resource)));
}

RBS::String FxResourceBatch::resourceLine(const iIni& ini, size_t resource, uint32_t amount) const
{
    // For pure red and an amount of 5 that is taken, the finished line without an icon is "<color
    // 255,0,0>-5</color>".
    const RBS::String colour = RBS::format("%d,%d,%d", channel(m_colour.r), channel(m_colour.g), channel(m_colour.b));
    const RBS::String sign = m_add ? "+" : "-";
    const RBS::String& icon = m_icons[resource];
    // After the warning control falls through to the plain line at the end, which an empty icon
    // name also reaches.
    if (breaksMarkup(icon))
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("'%1%' [ICONS]: the icon '%2%' would break the line's markup; the line shows none.",
                                 ini.getName(), icon));
    else if (!icon.isEmpty())
        return RBS::format(kLineWithIcon, colour, sign, int(amount), icon);
    return RBS::format(kLine, colour, sign, int(amount));
}

UI::cText* FxResourceBatch::addItem(const iIni& ini, const RBS::String& text)
{
    auto* item = UI::createControl<UI::cText>(this);
    item->load(ini, "TEXT");
    item->setText(text);
    // Every line is created up front but stays hidden until showNextItem reaches it, so the total
    // is known when the last one has to be recognised.
    item->hide();
    m_items.push_back(item);
    return item;
}

void FxResourceBatch::update()
{
    UI::cControl::update();
    if (m_items.empty())
    {
        UI::deleteControl(this);
        // Nothing of the batch is touched after the delete request.
        return;
    }
    m_timer += getAppDelta();
    // At most one line appears per update, even after a long frame or with a delay of 0. Once all
    // are shown, the index check stops further calls.
    if (m_itemDelay <= m_timer && m_nextItem < m_items.size())
        showNextItem();
}

void FxResourceBatch::showNextItem()
{
    UI::cText* item = m_items[m_nextItem];
    item->show();
    auto* appear = UI::createControl<cCurveController>(item, uint32_t(cCurveController::FLAG_SET_END), "alpha");
    appear->setCurves(m_curveFile, m_alphaFolder);
    // Only the last line reports back, and with its alpha curve: a fly or push curve that runs
    // longer does not delay the deletion.
    if (m_nextItem + 1 == m_items.size())
        appear->finished.add(
            new MethodDelegate1<FxResourceBatch, void, cCurveController*>(this, &FxResourceBatch::onLastShown));
    // A line can carry its fly curve and several push curves at once; both kinds are given
    // FLAG_USE_DELTA, which the alpha curve is not.
    const uint32_t moving = cCurveController::FLAG_SET_END | cCurveController::FLAG_USE_DELTA;
    UI::createControl<cCurveController>(item, moving, "fly")->setCurves(m_curveFile, m_flyFolder);
    // Of three lines the first is pushed twice, the second once and the last not at all.
    for (size_t earlier = 0; earlier < m_nextItem; ++earlier)
        UI::createControl<cCurveController>(m_items[earlier], moving, "push")->setCurves(m_curveFile, m_pushFolder);
    // Time beyond the delay is dropped, so two lines are never closer together than item_delay.
    m_timer = 0.0f;
    ++m_nextItem;
}

void FxResourceBatch::onLastShown(cCurveController* /*controller*/) { UI::deleteControl(this); }

} // namespace Game
