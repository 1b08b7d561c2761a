#include "app/StageTable.h"

#include "tests/app/showcase/screen/StandInStage.h"

namespace {

// The logo's place: finished as soon as it is made, so that the program goes on to the test screen.
class cNoLogoStage : public UI::cControl, public iLoop
{
public:
    explicit cNoLogoStage(UI::cControl* parent) : UI::cControl(parent) { setFinished(true); }
    bool isReady() const override { return true; }
};

} // namespace

const StageTable& getStageTable()
{
    // The test screen as the menu, right after a logo that shows nothing.
    static const StageTable stages = {{
        {},
        {&createStage<cNoLogoStage>, nullptr, nullptr},
        {},
        {&createStage<cStandInStage>, &cStandInStage::getResources, nullptr},
        {},
        {},
    }};
    return stages;
}
