#include "app/GeneralLoop.h"

#include "app/TestCard.h"
#include "engine/base/iPlatform.h"

void cGeneralLoop::init()
{
    show();
    enable();
    activate();
    // Until there are stages to show, the game area shows the test card; the tree owns it.
    (new cTestCard(this, "pictures/test_card.png"))->init();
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
