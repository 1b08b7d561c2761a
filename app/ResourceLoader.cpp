/*
 * Spreads the loading of a file queue over many updates with a small state machine. Each update
 * either moves to the next state, when isStepDone allows it, or spends one budget on the queue.
 * The owner triggers two of the moves, out of idle with queue and out of shown with startLoading;
 * the others follow from the screen and the queue.
 */
#include "app/ResourceLoader.h"

#include "engine/base/Time.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iResourceManager.h"
#include "engine/graphics/TextureCreator.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/LoadVisualizer.h"

#include <memory>

namespace {

// The millisecond clock in microseconds.
int64_t microsecondsNow() { return 1000 * int64_t(iTime::getInstance()->getSystemTime()); }

} // namespace

void cResourceLoader::init() { m_ownScreen = UI::createControl<cLoadVisualizer>(this); }

void cResourceLoader::update()
{
    // A queue emptied by loadStep is noticed only at the next update, so the children are updated
    // once with full progress before the screen is told to hide.
    if (isStepDone())
        advanceState();
    else
        loadStep();
    UI::cControl::update();
}

void cResourceLoader::setBudget(eBudget mode, int64_t amount)
{
    if (m_state != STATE_IDLE)
        return;
    m_budgetMode = mode;
    m_budgetPerStep = amount;
    // Refilled here as well, so that the first step of the next batch already has the new amount.
    m_remainingBudget = amount;
}

void cResourceLoader::queue(const std::vector<RBS::String>& names, bool showScreen, iLoadVisualizer* screen)
{
    if (m_state != STATE_IDLE)
        return;
    m_queue.insert(m_queue.end(), names.begin(), names.end());
    m_batchTotal = unsigned(m_queue.size());
    // The batch's pictures decode on worker threads while the screen shows; each step then mostly
    // makes textures.
    if (cTextureCreator* creator = cTextureCreator::getInstance())
        creator->decodeAhead({m_queue.begin(), m_queue.end()});
    if (!m_screen && showScreen)
        m_screen = screen ? screen : m_ownScreen;
    // Lets an empty batch leave idle, where an empty queue alone would not count as a reason to
    // start.
    m_startRequested = true;
}

void cResourceLoader::startLoading()
{
    if (m_state != STATE_SHOWN)
        return;
    m_state = STATE_LOADING;
    // A flag still set on the return to idle would start another round at once.
    m_startRequested = false;
    iPlatform::getInstance()->disableBackgroundThrottling();
}

void cResourceLoader::unload(const std::vector<RBS::String>& names)
{
    iResourceManager& resources = *iResourceManager::getInstance();
    for (const RBS::String& name : names)
        resources.unload(name);
}

bool cResourceLoader::isStepDone() const
{
    switch (m_state)
    {
    case STATE_IDLE:
        return !m_queue.empty() || m_startRequested;
    case STATE_SHOWING:
        return !m_screen || m_screen->isShown();
    // Waiting here ends only through startLoading, not through update.
    case STATE_SHOWN:
        return false;
    case STATE_LOADING:
        return m_queue.empty();
    case STATE_HIDING:
        return !m_screen || m_screen->isHidden();
    }
    return false;
}

void cResourceLoader::advanceState()
{
    switch (m_state)
    {
    case STATE_IDLE:
        if (m_screen)
            m_screen->show();
        m_state = STATE_SHOWING;
        break;
    case STATE_SHOWING:
        m_state = STATE_SHOWN;
        break;
    case STATE_SHOWN:
        break;
    case STATE_LOADING:
        if (m_screen)
            m_screen->hide();
        iPlatform::getInstance()->enableBackgroundThrottling();
        m_state = STATE_HIDING;
        break;
    case STATE_HIDING:
        m_batchTotal = 0;
        m_screen = nullptr;
        m_state = STATE_IDLE;
        break;
    }
}

void cResourceLoader::loadStep()
{
    if (m_state != STATE_LOADING)
        return;
    // The budget is checked before each file, so the last one may overrun it. With a budget of 2
    // files, a queue of 5 takes steps of 2, 2 and 1.
    while (!m_queue.empty() && (m_budgetMode == BUDGET_NONE || m_remainingBudget > 0))
    {
        m_remainingBudget -= loadFirst();
        // Removed only after loading, since loadFirst works on a reference to the front name; if
        // the load throws, the name stays queued.
        m_queue.pop_front();
    }
    // An overrun is not carried into the next step.
    m_remainingBudget = m_budgetPerStep;
    if (m_screen)
        m_screen->setProgress(m_batchTotal - unsigned(m_queue.size()), m_batchTotal);
}

int64_t cResourceLoader::loadFirst()
{
    const RBS::String& name = m_queue.front();
    const int64_t start = microsecondsNow();
    iResourceManager::getInstance()->load(name);
    switch (m_budgetMode)
    {
    case BUDGET_TIME:
        // The clock counts whole milliseconds, so a file that loads within one reading costs 0.
        return microsecondsNow() - start;
    case BUDGET_FILES:
        return 1;
    case BUDGET_BYTES:
    {
        const std::unique_ptr<iFile> file(iFileManager::getInstance()->open(name, FILE_MODE_READ));
        return int64_t(file->getSize());
    }
    case BUDGET_NONE:
        break;
    }
    return 0;
}
