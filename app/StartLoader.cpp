/*
 * Loads a folder's files behind the loading screen as a small state machine. update moves the
 * steps that wait for the screen, while the loading itself is driven by a periodic event: its
 * ticks call loadNext, and its end calls onAllLoaded, which hands control back to update for the
 * hiding. The destructor returns what was loaded.
 */
#include "app/StartLoader.h"

#include "engine/base/Delegate.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/LoadVisualizer.h"
#include "engine/ui/PeriodicEvent.h"

#include <list>

namespace {

constexpr const char* kFolder = "pictures";
// Seconds between two files: slow enough to watch the bar grow.
constexpr float kStepPeriod = 0.15f;

using EventDelegate = MethodDelegate1<cStartLoader, void, cPeriodicEvent*>;

} // namespace

cStartLoader::~cStartLoader()
{
    // m_loadedCount rather than the list's size is the limit, so a loader deleted midway unloads
    // just the files it has loaded.
    if (iResourceManager* resources = iResourceManager::getInstance())
        for (size_t i = 0; i < m_loadedCount; ++i)
            resources->unload(m_files[i]);
}

void cStartLoader::init()
{
    m_screen = UI::createControl<cLoadVisualizer>(this);
    std::list<RBS::String> files;
    iFileManager::getInstance()->listFiles(files, kFolder, true);
    m_files.assign(files.begin(), files.end());
    show();
    enable();
    activate();
}

void cStartLoader::update()
{
    UI::cControl::update();
    switch (m_step)
    {
    case STEP_START:
        m_screen->show();
        m_step = STEP_SHOWING;
        break;
    case STEP_SHOWING:
        if (m_screen->isShown())
        {
            // The step changes before the event is made, so the next update cannot make a second
            // one.
            m_step = STEP_LOADING;
            m_screen->setProgress(0, unsigned(m_files.size()));
            // One tick per file: 20 files take about 3 seconds.
            auto* event = UI::createControl<cPeriodicEvent>(this, kStepPeriod, int32_t(m_files.size()),
                                                            cPeriodicEvent::FLAG_APPLICATION_CLOCK |
                                                                cPeriodicEvent::FLAG_AUTO_DELETE);
            event->onTick.add(new EventDelegate(this, &cStartLoader::loadNext));
            event->onFinished.add(new EventDelegate(this, &cStartLoader::onAllLoaded));
            event->activate();
        }
        break;
    case STEP_HIDING:
        if (m_screen->isHidden())
        {
            m_step = STEP_DONE;
            loaded.fire();
        }
        break;
    case STEP_LOADING:
    case STEP_DONE:
        break;
    }
}

void cStartLoader::loadNext(cPeriodicEvent*)
{
    if (m_loadedCount < m_files.size())
    {
        iResourceManager::getInstance()->load(m_files[m_loadedCount]);
        // Counted only after load returns, so a file whose load throws is not unloaded later.
        ++m_loadedCount;
    }
    m_screen->setProgress(unsigned(m_loadedCount), unsigned(m_files.size()));
}

void cStartLoader::onAllLoaded(cPeriodicEvent*)
{
    m_screen->hide();
    m_step = STEP_HIDING;
}
