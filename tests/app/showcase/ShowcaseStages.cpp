#include "app/StageTable.h"

#include "tests/app/showcase/screen/StandInStage.h"

const StageTable& getStageTable()
{
    // The test screen as the menu; no logo, so the program starts at the test screen.
    static const StageTable stages = {{
        {},
        {},
        {},
        {&createStage<cStandInStage>, &cStandInStage::getResources, nullptr},
        {},
        {},
    }};
    return stages;
}
