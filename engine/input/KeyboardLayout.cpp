/*
 * Picks the keyboard layout for the input language set in the language file and makes it the
 * current one. The constructor fills the table of language tags, reads the setting, looks up its
 * Windows language id and loads the layout for it; without a known language the current layout is
 * left alone. Later calls of activate switch back to the loaded layout, and the destructor unloads
 * it only if loading it changed the number of installed layouts.
 */
#include "engine/input/KeyboardLayout.h"

#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"

#include <utility>

namespace {

constexpr const char* kLanguageFile = "config/language.ini";

void logLine(eLogLevel level, const RBS::String& text) { writeLogLine("game", level, text); }

// Tag and Windows language id, in the order the table is filled.
constexpr std::pair<const char*, uint32_t> kLanguages[] = {
    {"af-za", 0x0436},      {"sq-al", 0x041C},      {"ar-sa", 0x0401},      {"ar-iq", 0x0801},
    {"ar-eg", 0x0C01},      {"ar-ly", 0x1001},      {"ar-dz", 0x1401},      {"ar-ma", 0x1801},
    {"ar-tn", 0x1C01},      {"ar-om", 0x2001},      {"ar-ye", 0x2401},      {"ar-sy", 0x2801},
    {"ar-jo", 0x2C01},      {"ar-lb", 0x3001},      {"ar-kw", 0x3401},      {"ar-ae", 0x3801},
    {"ar-bh", 0x3C01},      {"ar-qa", 0x4001},      {"hy-am", 0x042B},      {"az-latn-az", 0x042C},
    {"az-cyrl-az", 0x082C}, {"eu-es", 0x042D},      {"be-by", 0x0423},      {"br-fr", 0x047E},
    {"bg-bg", 0x0402},      {"ca-es", 0x0403},      {"zh-hans", 0x0004},    {"zh-tw", 0x0404},
    {"zh-cn", 0x0804},      {"zh-hk", 0x0C04},      {"zh-sg", 0x1004},      {"zh-mo", 0x1404},
    {"zh-hant", 0x7C04},    {"hr-hr", 0x041A},      {"cs-cz", 0x0405},      {"da-dk", 0x0406},
    {"gbz-af", 0x048C},     {"div-mv", 0x0465},     {"nl-nl", 0x0413},      {"nl-be", 0x0813},
    {"en-us", 0x0409},      {"en-gb", 0x0809},      {"en-au", 0x0C09},      {"en-ca", 0x1009},
    {"en-nz", 0x1409},      {"en-ie", 0x1809},      {"en-za", 0x1C09},      {"en-ja", 0x2009},
    {"en-029", 0x2409},     {"en-bz", 0x2809},      {"en-tt", 0x2C09},      {"en-zw", 0x3009},
    {"en-ph", 0x3409},      {"et-ee", 0x0425},      {"fo-fo", 0x0438},      {"fi-fi", 0x040B},
    {"fr-fr", 0x040C},      {"fr-be", 0x080C},      {"fr-ca", 0x0C0C},      {"fr-ch", 0x100C},
    {"fr-lu", 0x140C},      {"fr-mc", 0x180C},      {"gl-es", 0x0456},      {"de-de", 0x0407},
    {"de-ch", 0x0807},      {"de-at", 0x0C07},      {"de-lu", 0x1007},      {"de-li", 0x1407},
    {"el-gr", 0x0408},      {"gu-in", 0x0447},      {"he-il", 0x040D},      {"hi-in", 0x0439},
    {"hu-hu", 0x040E},      {"is-is", 0x040F},      {"id-id", 0x0421},      {"iu-latn-ca", 0x085D},
    {"it-it", 0x0410},      {"it-ch", 0x0810},      {"ja-jp", 0x0411},      {"kn-in", 0x044B},
    {"kk-kz", 0x043F},      {"kok-in", 0x0457},     {"ko-kr", 0x0412},      {"ky-kg", 0x0440},
    {"lv-lv", 0x0426},      {"lt-lt", 0x0427},      {"mk-mk", 0x042F},      {"ms-my", 0x043E},
    {"ms-bn", 0x083E},      {"mr-in", 0x044E},      {"mn-mn", 0x0450},      {"nb-no", 0x0414},
    {"nn-no", 0x0814},      {"oc-fr", 0x0482},      {"or-in", 0x0448},      {"fa-ir", 0x0429},
    {"pl-pl", 0x0415},      {"pt-br", 0x0416},      {"pt-pt", 0x0816},      {"pa-in", 0x0446},
    {"ro-ro", 0x0418},      {"ru-ru", 0x0419},      {"sa-in", 0x044F},      {"sk-sk", 0x041B},
    {"sl-si", 0x0424},      {"es-es_tradnl", 0x040A}, {"es-mx", 0x080A},    {"es-es", 0x0C0A},
    {"es-gt", 0x100A},      {"es-cr", 0x140A},      {"es-pa", 0x180A},      {"es-do", 0x1C0A},
    {"es-ve", 0x200A},      {"es-co", 0x240A},      {"es-pe", 0x280A},      {"es-ar", 0x2C0A},
    {"es-ec", 0x300A},      {"es-cl", 0x340A},      {"es-ur", 0x380A},      {"es-py", 0x3C0A},
    {"es-bo", 0x400A},      {"es-sv", 0x440A},      {"es-hn", 0x480A},      {"es-ni", 0x4C0A},
    {"es-pr", 0x500A},      {"sw-ke", 0x0441},      {"sv-se", 0x041D},      {"sv-fi", 0x081D},
    {"syr-sy", 0x045A},     {"ta-in", 0x0449},      {"tt-ru", 0x0444},      {"te-in", 0x044A},
    {"th-th", 0x041E},      {"tr-tr", 0x041F},      {"uk-ua", 0x0422},      {"ur-pk", 0x0420},
    {"tr-in", 0x0820},      {"uz-latn-uz", 0x0443}, {"uz-cyrl-uz", 0x0843}, {"vi-vn", 0x042A},
};

} // namespace

cKeyboardLayout::cKeyboardLayout()
{
    logLine(eLogLevel::Notice, "  create a list of language names");
    // The table has to be filled before applyLanguage looks up the tag.
    fillLanguageIds();
    logLine(eLogLevel::Notice, "  load an input language id...");
    applyLanguage(readInputLanguage());
}

cKeyboardLayout::~cKeyboardLayout()
{
    // A layout that was installed before the load belongs to the system's settings and has to
    // stay.
    if (!m_loadedByUs)
        return;
    logLine(eLogLevel::Notice, "  unload the previously loaded layout");
    os::unloadKeyboardLayout(m_layout);
}

void cKeyboardLayout::activate()
{
    // Asks for the current layout first, so repeated calls switch only when another one has become
    // active. Without a loaded layout there is nothing to switch to.
    if (m_layout && os::getCurrentKeyboardLayout() != m_layout)
        os::activateKeyboardLayout(m_layout);
}

uint32_t cKeyboardLayout::getLanguageId(const RBS::String& tag) const
{
    const auto found = m_languageIds.find(tag);
    // 0 can stand for an unknown tag because no language in the table has that id. The table's
    // tags are in lower case, so the caller has to pass them that way.
    return found == m_languageIds.end() ? 0 : found->second;
}

void cKeyboardLayout::fillLanguageIds()
{
    for (const auto& [tag, id] : kLanguages)
        m_languageIds.emplace(tag, id);
}

RBS::String cKeyboardLayout::readInputLanguage()
{
    iResourceManager& resources = *iResourceManager::getInstance();
    resources.load(kLanguageFile);
    // Kept as a string of its own, because the file is unloaded before the value is used.
    const RBS::String value = resources.getIni(kLanguageFile)->getValue("COMMON", "input_language");
    resources.unload(kLanguageFile);
    // Lower case matches the table's tags: "De-DE" in the file finds de-de.
    return value.toLower();
}

void cKeyboardLayout::applyLanguage(const RBS::String& tag)
{
    // Returns before any layout is loaded, so the one the system has active stays.
    if (tag.isEmpty())
    {
        logLine(eLogLevel::Notice, "  the input language is not defined, the system settings are used");
        return;
    }
    const uint32_t id = getLanguageId(tag);
    // A tag missing from the table is only a warning: the game goes on with the system's layout.
    if (id == 0)
    {
        logLine(eLogLevel::Warning, "  unknown input language: '" + tag + "', the system settings are used");
        return;
    }
    logLine(eLogLevel::Notice, RBS::String::printf("  the input language is '%s' (id = %08x)", tag.toUtf8().c_str(), id));
    logLine(eLogLevel::Notice, "  activate an appropriate keyboard layout");
    // Has to be counted before the load, since the difference shows whether the load added a
    // layout. With 2 before and 3 after it did, and the destructor unloads it; with 2 and 2 it was
    // already installed.
    const int installedBefore = os::countKeyboardLayouts();
    // Windows names a layout by eight hexadecimal digits, so de-de with id 0x0407 asks for
    // "00000407".
    m_layout = os::loadKeyboardLayout(RBS::String::printf("%08x", id).toUtf8());
    // A failed load leaves the current layout active and m_loadedByUs untouched, so the destructor
    // has no layout to unload.
    if (!m_layout)
        return;
    os::activateKeyboardLayout(m_layout);
    m_loadedByUs = os::countKeyboardLayouts() != installedBefore;
}
