#include "app/Application.h"

#include "app/GeneralLoop.h"
#include "app/StageTable.h"
#include "engine/ui/ControlTree.h"

void cApplication::createGeneralLoop()
{
    auto* loop = new cGeneralLoop(getStageTable());
    try
    {
        loop->init();
    }
    catch (...)
    {
        // What init made is in the tree below the loop: the tree's deletion takes it all.
        UI::deleteControl(loop);
        throw;
    }
    m_generalLoop = loop;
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
