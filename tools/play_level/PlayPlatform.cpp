/*
 * Creates the engine's cursor control; the system cursor behind it is made on the first call and
 * reused by later ones.
 */
#include "tools/play_level/PlayPlatform.h"

#include "engine/os/SystemCursor.h"
#include "engine/platform/Cursor.h"
#include "engine/ui/ControlFactory.h"

PlayPlatform::PlayPlatform(const os::cWindow& window) : m_window(window) {}

// Defined here because unique_ptr needs the complete cursor type to delete it.
PlayPlatform::~PlayPlatform() = default;

void PlayPlatform::createCursor(UI::cControl* parent)
{
    if (!m_systemCursor)
        m_systemCursor = std::make_unique<os::cSystemCursor>(m_window);
    UI::createControl<cCursor>(parent, *m_systemCursor);
}
