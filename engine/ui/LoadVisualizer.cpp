/*
 * Drives the loading screen through the panel's transitions: show picks a tip and starts the
 * appear, setProgress fills the bar, and hide starts the disappear. init must come before show and
 * setProgress, because it finds the bar they write to. The bar's pictures are loaded in init and
 * unloaded in deinit, with their stored names as the record of what is held.
 */
#include "engine/ui/LoadVisualizer.h"

#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"

#include <chrono>

namespace {

constexpr const char* kIni = "config/common/loader.ini";
constexpr const char* kBarSection = "PROGRESS_LOADING";
constexpr const char* kTipSection = "TIP_LOADING";

} // namespace

void cLoadVisualizer::init()
{
    cGamePanel::init();
    iResourceManager& resources = *iResourceManager::getInstance();
    const iIni& ini = *resources.getIni(kIni);
    cGamePanel::load(ini, "COMMON");
    hold(m_pictureBackground, ini.getValue(kBarSection, "pic_background"));
    hold(m_pictureProgress, ini.getValue(kBarSection, "pic_progress"));
    const UI::cControlLayout layout(this, ini);
    m_progressBar = layout.getProgressBar(kBarSection);
    if (ini.hasSection(kTipSection))
    {
        m_tipText = layout.getText(kTipSection);
        m_tipKeys.clear();
        split(ini.getValue(kTipSection, "strings"), ",", m_tipKeys, true, true);
        // A run starts its tips where the clock points, so that one run's first load differs from
        // the last one's.
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
        m_nextTip = size_t(seconds.count());
    }
}

void cLoadVisualizer::hold(RBS::String& field, const RBS::String& picture)
{
    if (picture.isEmpty())
        return;
    iResourceManager::getInstance()->load(picture);
    // Stored only after the load has returned, so a load that throws leaves no name for deinit to
    // unload.
    field = picture;
}

void cLoadVisualizer::deinit()
{
    if (iResourceManager* resources = iResourceManager::getInstance())
        for (const RBS::String* picture : {&m_pictureBackground, &m_pictureProgress})
            if (!picture->isEmpty())
                resources->unload(*picture);
    // Empty names keep a second deinit from unloading the pictures twice.
    m_pictureBackground = RBS::String();
    m_pictureProgress = RBS::String();
    cGamePanel::deinit();
}

void cLoadVisualizer::setProgress(unsigned done, unsigned total)
{
    // Converted before dividing: 1 of 4 gives 0.25, where integer division would give 0.
    m_progressBar->setProgress(total == 0 ? 1.0f : float(done) / float(total));
}

void cLoadVisualizer::show()
{
    if (m_tipText && !m_tipKeys.empty())
    {
        // With 3 keys, a start value of 10 shows tip 1, then 2, then 0.
        m_nextTip %= m_tipKeys.size();
        m_tipText->setTextByKey(m_tipKeys[m_nextTip]);
        ++m_nextTip;
    }
    appear(false);
    m_progressBar->setProgress(0.0f);
}

void cLoadVisualizer::hide() { disappear(false); }

// During a transition the panel is not ready, so isShown and isHidden are both false.
bool cLoadVisualizer::isShown() const { return isVisibleInTree() && isReady(); }

bool cLoadVisualizer::isHidden() const { return !isVisibleInTree() && isReady(); }
