/*
 * Plays one stage of a cut-scene for a fixed number of frames and reports how far it got. A parent
 * control with its own fixed-step timer goes under the root and holds the stage and a fade. Each
 * frame updates the control tree, then the caller's hook runs while the stage still lives, and the
 * parent is deleted last.
 */
#include "tools/level_check/SceneStageRun.h"

#include "app/scene/SceneStage.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/ManualTime.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/files/FontManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Fade.h"
#include "tools/level_check/FixedStep.h"

#include <cstdio>

namespace {

// Cut-scene 2, stage 3 reads the key stage_3 in the section CUTSCENE_2; an empty value counts as a
// missing stage and throws.
RBS::String stageFile(unsigned cutscene, unsigned stage)
{
    const iIni& list = *iResourceManager::getInstance()->getIni("cutscenes/cutscenes.ini");
    const RBS::String section = RBS::format("CUTSCENE_%1%", cutscene);
    const RBS::String file = list.getValue(section, RBS::format("stage_%1%", stage));
    if (file.isEmpty())
        throw Debug::Exception(RBS::format("Cut-scene %1% has no stage %2%.", cutscene, stage));
    return file;
}

} // namespace

void runSceneStage(UI::cControl& root, unsigned cutscene, unsigned stage, unsigned frames,
                   const std::function<void()>& shown)
{
    // Looked up before any control is made, so a missing stage throws with nothing to take down.
    const RBS::String file = stageFile(cutscene, stage);
    const cFontManager fonts;
    cManualTime clock;
    FixedStep step(clock);
    auto* scene = UI::createControl<UI::cControl>(&root);
    // The timer is a local, so the scene must be gone before this function returns.
    scene->setTimer(&step);
    scene->show();
    scene->enable();
    scene->activate();
    auto* played = UI::createControl<Scene::Stage>(scene);
    played->loadFile(file);
    UI::createControl<Fade>(scene);
    played->start();
    for (unsigned frame = 0; frame < frames; ++frame)
        UI::updateAll([](UI::cControl* control) { control->update(); });
    std::printf("cut-scene %u stage %u (%s) after %u frames of 1/60 s: time %.3f of %.3f, %s, fade %.0f\n", cutscene,
                stage, file.toUtf8().c_str(), frames, double(played->getTime()), double(played->getStageTime()),
                played->isAppearing() ? "appearing"
                : played->isEnding()  ? "ending"
                                      : "shown",
                double(Fade::getValue()));
    // The hook is optional, and calling an empty std::function would throw.
    if (shown)
        shown();
    UI::deleteControl(scene);
    UI::flushDeletedControls();
}
