#include "app/StageTable.h"

#include "app/standin/StandInStage.h"

const StageTable& getStageTable()
{
    // Each stage's row comes with the stage; the test screen stands in for the menu meanwhile.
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
