/*
 * Fills a control from one ini section, in layers: the section named by the "ini" and "tag" keys
 * is loaded first, then the control's own keys are read over the result. The depth, transform
 * values, colour and flags go to readKey holding their present value, so that a layer without a
 * key keeps what the layer below it set. The includes being loaded form a chain of stack records
 * that starts at m_includes and stops a section from including itself.
 */
#include "engine/ui/Control.h"

#include "engine/base/Exception.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/IniKey.h"

namespace UI {

namespace {

// An alpha of 0..255 (clamped, NaN as 0) as 0..1.
float toUnitAlpha(float alpha)
{
    // Written as a negated test because a comparison with NaN is false: NaN lands here with zero
    // and the negatives. Above that, 51 gives 0.2 and 300 gives 1.
    if (!(alpha > 0.0f))
        return 0.0f;
    return alpha > 255.0f ? 1.0f : alpha / 255.0f;
}

} // namespace

void cControl::load(const iIni& ini, const RBS::String& section)
{
    loadInclude(ini, section);
    loadSwitches(ini, section);
    float depth = m_depth;
    readKey(ini, section, "deep", depth);
    setDepth(depth);
    loadTransform(ini, section);
    loadColor(ini, section);
    // Runs after loadTransform: "transform_flags" sets the whole mask there, and a key such as
    // "centered" then changes its own bit of it.
    loadFlags(ini, section);
    const RBS::String& picture = ini.getValue(section, "picture");
    if (!picture.isEmpty())
        setPicture(picture);
    invalidateTransform();
}

void cControl::loadInclude(const iIni& ini, const RBS::String& section)
{
    const RBS::String& file = ini.getValue(section, "ini");
    const RBS::String& tag = ini.getValue(section, "tag");
    if (file.isEmpty() || tag.isEmpty())
        return;
    iResourceManager* resources = iResourceManager::getInstance();
    if (!resources)
        throw Debug::Exception(RBS::format("Error in file '%1%'.\r\nNo resources to include '%2%' from.", ini.getName(), file));
    const iIni& included = *resources->getIni(file);
    // The check starts at this very step, so a section naming itself is caught at once. When A
    // includes B and B includes A, the second step is B with A as its outer, and the tag A matches
    // there. The ini is compared by address, the section by name.
    const sInclude step{&ini, &section, m_includes};
    for (const sInclude* outer = &step; outer; outer = outer->outer)
        if (outer->ini == &included && *outer->section == tag)
            throw Debug::Exception(RBS::format("Error in file '%1%'.\r\nThe section '%2%' includes itself through '%3%'.",
                                               included.getName(), tag, ini.getName() + ":" + section));
    // The chain lives on the stack for the included load only, thrown or not.
    struct sRestore
    {
        const sInclude*& includes;
        const sInclude* saved;
        ~sRestore() { includes = saved; }
    } restore{m_includes, m_includes};
    m_includes = &step;
    load(included, tag);
}

void cControl::loadSwitches(const iIni& ini, const RBS::String& section)
{
    // The switches start from true and not from the control's present state, unlike the depth and
    // the flags.
    bool visible = true;
    bool enabled = true;
    bool active = true;
    readKey(ini, section, "visible", visible);
    readKey(ini, section, "enabled", enabled);
    readKey(ini, section, "active", active);
    setVisible(visible);
    setEnabled(enabled);
    setActive(active);
}

void cControl::loadTransform(const iIni& ini, const RBS::String& section)
{
    readKey(ini, section, "position", m_position);
    readKey(ini, section, "scale", m_scale);
    readKey(ini, section, "angle", m_angle);
    readKey(ini, section, "transform_flags", m_transformFlags);
    readKey(ini, section, "transform_offset", m_transformOffset);
}

void cControl::loadColor(const iIni& ini, const RBS::String& section)
{
    readKey(ini, section, "color", m_color);
    const RBS::String& alpha = ini.getValue(section, "alpha");
    if (!alpha.isEmpty())
    {
        // The key counts in 0..255 while m_color.a holds 0..1, hence the conversion both ways. It
        // is read after "color" and so replaces the alpha given there.
        float value = m_color.a * 255.0f;
        fromString(value, alpha);
        m_color.a = toUnitAlpha(value);
    }
    setColor(m_color);
}

void cControl::loadFlags(const iIni& ini, const RBS::String& section)
{
    struct sFlagKey
    {
        const char* key;
        unsigned flag;
    };
    static constexpr sFlagKey kTransformKeys[] = {
        {"mirror_x", TRANSFORM_MIRROR_X}, {"mirror_y", TRANSFORM_MIRROR_Y}, {"centered", TRANSFORM_CENTERED}};
    static constexpr sFlagKey kBlendKeys[] = {{"overlay", BLEND_OVERLAY},
                                              {"additive", BLEND_ADDITIVE},
                                              {"ignore_alpha", BLEND_IGNORE_ALPHA},
                                              {"use_filtering", BLEND_USE_FILTERING}};
    for (const sFlagKey& entry : kTransformKeys)
    {
        bool on = hasTransformFlag(entry.flag);
        readKey(ini, section, entry.key, on);
        setTransformFlag(entry.flag, on);
    }
    for (const sFlagKey& entry : kBlendKeys)
    {
        bool on = hasBlendFlag(entry.flag);
        readKey(ini, section, entry.key, on);
        setBlendFlag(entry.flag, on);
    }
}

} // namespace UI
