#pragma once

#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ProgressBar.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/JournalControl.h"
#include "tests/common/RecordingGraphics.h"
#include "tests/common/RecordingLogManager.h"

#include <string>

namespace test {

// A control tree of its own with what pictures need around it: resources held in memory, a
// renderer that records the sprites, a string table that shows which placeholders were filled
// ("#sequence#" of the sequence error), auto filtering on for new pictures, and the factory ids
// "picture" and "progress_bar" registered for the test's time.
class PictureFixture : public ControlTreeFixture
{
protected:
    PictureFixture()
    {
        UI::setDefaultAutoFiltering(true);
        UI::registerControlCreator<UI::cPicture>("picture");
        UI::registerControlCreator<UI::cProgressBar>("progress_bar");
    }
    ~PictureFixture() override
    {
        UI::unregisterControlCreator("picture");
        UI::unregisterControlCreator("progress_bar");
        UI::setDefaultAutoFiltering(false);
    }

    // A picture made as the factory makes it, shown, enabled and active.
    UI::cPicture* makePicture(const std::string& texture = std::string())
    {
        auto* picture = UI::createControl<UI::cPicture>(root);
        picture->show();
        picture->enable();
        picture->activate();
        if (!texture.empty())
            picture->setPicture(RBS::String::fromUtf8(texture));
        return picture;
    }
    // A control of the class made under the parent (the root when none) and loaded from section "S"
    // of an ini of its own, "control<n>.ini", of those keys.
    template <class T>
    T* loadControl(const std::string& keys, UI::cControl* parent = nullptr)
    {
        const std::string name = "control" + std::to_string(++m_controlInis) + ".ini";
        resources.addIni(name, "[S]\n" + keys);
        T* control = UI::createControl<T>(parent ? parent : root);
        control->load(*resources.getIni(RBS::String::fromUtf8(name)), "S");
        return control;
    }
    // The sprites of one draw pass, as the main loop draws.
    const std::vector<RecordingGraphics::sDrawnSprite>& drawSprites()
    {
        graphics.clear();
        drawPass();
        return graphics.sprites;
    }

    RecordingLogManager logs;
    FakeStringManager strings{{"error_control_bad_anim_sequence", "Bad sequence '#sequence#'."},
                              {"error_control_bad_anim_origin", "Bad animation origin."}};
    FakeResourceManager resources;
    RecordingGraphics graphics;

private:
    int m_controlInis = 0;
};

} // namespace test
