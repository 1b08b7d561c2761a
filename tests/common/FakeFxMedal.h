#pragma once

#include "engine/base/iIni.h"
#include "engine/ui/Control.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/world/Makers.h"
#include "game/world/iFxMedal.h"

#include <string>
#include <vector>

namespace test {

// Medal stars that keep what they were told: the ini and section they loaded from, the emit area,
// the emitting flag and the place; a control under its parent, as the real effect is.
class FakeFxMedal : public UI::cControl, public Game::iFxMedal
{
public:
    FakeFxMedal(UI::cControl* parent, const iIni& ini, const RBS::String& section)
        : UI::cControl(parent), loadedFrom(ini.getName().toUtf8() + " [" + section.toUtf8() + "]")
    {}

    void setEmitRect(const Polygon& area) override { emitArea = area; }
    void setEmitting(bool on) override { emitting = on; }
    bool isEmitting() const override { return emitting; }
    void place(const Vector2& position) override { setPosition(position); }
    void remove() override { UI::deleteControl(this); }

    std::string loadedFrom;
    Polygon emitArea;
    bool emitting = false;
};

// While it lives, the makers' table makes fake medal stars and lists them in `made`; then the table
// is put back as it was. The stars belong to the control tree.
class FxMedalMaker
{
public:
    FxMedalMaker() : m_saved(Game::Makers::get())
    {
        Game::Makers::get().medalStars = [this](UI::cControl* parent, const iIni& ini, const RBS::String& section) {
            auto* stars = UI::createControl<FakeFxMedal>(parent, ini, section);
            made.push_back(stars);
            return stars;
        };
    }
    ~FxMedalMaker() { Game::Makers::get() = m_saved; }
    FxMedalMaker(const FxMedalMaker&) = delete;
    FxMedalMaker& operator=(const FxMedalMaker&) = delete;

    std::vector<FakeFxMedal*> made;

private:
    Game::Makers m_saved;
};

} // namespace test
