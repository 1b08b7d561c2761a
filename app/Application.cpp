#include "app/Application.h"

#include "app/GeneralLoop.h"
#include "engine/ui/ControlTree.h"

#include <memory>

void cApplication::createGeneralLoop()
{
    auto loop = std::make_unique<cGeneralLoop>();
    loop->init();
    m_generalLoop = loop.release();
    UI::setRootControl(m_generalLoop);
}

void cApplication::destroyGeneralLoop()
{
    UI::deleteControl(m_generalLoop);
    m_generalLoop = nullptr;
    UI::setRootControl(nullptr);
}

void cApplication::onCloseRequest()
{
    if (m_generalLoop)
        m_generalLoop->onClose();
}
