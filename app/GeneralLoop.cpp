#include "app/GeneralLoop.h"

#include "engine/base/iPlatform.h"

void cGeneralLoop::init()
{
    show();
    enable();
    activate();
}

void cGeneralLoop::deinit()
{
    m_quitting = true;
    UI::cControl::deinit();
}

void cGeneralLoop::onClose()
{
    if (iPlatform* platform = iPlatform::getInstance())
        platform->quit();
}
