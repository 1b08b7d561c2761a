#pragma once

#include "engine/platform/iApplication.h"

class cGeneralLoop;

// The application's side of the run: its root control, the general loop.
class cApplication : public iApplication
{
public:
    void createGeneralLoop() override;
    void destroyGeneralLoop() override;
    void onCloseRequest() override;

private:
    // Owned by the control tree once made.
    cGeneralLoop* m_generalLoop = nullptr;
};
