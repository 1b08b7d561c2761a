// Any text as a gallery ini through the gallery's loadLayout, on fixture pictures and a curve set:
// a gallery that stands opens, lives a few frames, closes and ends; or its build stops with a
// Debug::Exception. Either way the thumbnail class is unknown to the factory afterwards, every
// picture reference taken is given back once the gallery is gone, and nothing leaks.
#include "app/menu/GalleryScreen.h"
#include "engine/base/Exception.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/CurveFile.h"
#include "tests/common/TestFont.h"

#include <cstdint>
#include <string>

namespace {

struct sWorld
{
    sWorld()
    {
        test::addTestFonts(resources, fonts);
        resources.addTexture("regular.png", 200, 100);
        resources.addTexture("bold.png", 400, 100);
        resources.addTexture("wide.png", 400, 200);
        resources.addTexture("square.png", 300, 300);
        resources.addTexture("empty.png", 0, 0);
        for (const char* state : {"normal", "hover", "pressed", "disabled"})
            resources.addTexture(std::string("face_") + state + ".png", 100, 40);
        resources.addCurveSet("panel.curve", test::curveFile({{"appear", {{"alpha", {{0, 0}, {0.2f, 255}}}}},
                                                              {"disappear", {{"alpha", {{0, 255}, {0.2f, 0}}}}}}));
        UI::registerControlCreator<UI::cPicture>("picture");
        UI::registerControlCreator<UI::cText>("text");
        UI::registerControlCreator<UI::cButton>("button");
        root->show();
        root->activate();
    }
    ~sWorld()
    {
        UI::deleteControl(root);
        UI::flushDeletedControls();
    }
    sWorld(const sWorld&) = delete;
    sWorld& operator=(const sWorld&) = delete;

    bool referencesGiven() const
    {
        for (const auto& [name, count] : resources.references)
            if (count != 0)
                return false;
        return true;
    }

    test::FakeResourceManager resources;
    test::FakeFontManager fonts;
    UI::cControlTree tree;
    UI::cControl* root = UI::createControl<UI::cControl>(nullptr);
};

void live(Menu::GalleryScreen& gallery)
{
    gallery.appear(false);
    gallery.finishAnimation();
    for (int frame = 0; frame < 3; ++frame)
        gallery.update();
    gallery.disappear(false);
    gallery.finishAnimation();
    fuzz::check(!gallery.holdsPictures());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sWorld world;
    world.resources.references.clear();
    try
    {
        world.resources.addIni("gallery.ini", std::string(reinterpret_cast<const char*>(data), size));
        auto* gallery = UI::createControl<Menu::GalleryScreen>(world.root);
        gallery->loadLayout(*world.resources.getIni("gallery.ini"));
        fuzz::check(UI::createControlByClassId(Menu::GalleryScreen::kThumbnailClass, world.root) == nullptr);
        fuzz::check(gallery->getBackButton() != nullptr);
        live(*gallery);
    }
    catch (const Debug::Exception&)
    {
        // A refused file (its parse, its layout or a picture it names); the controls made so far go below.
    }
    fuzz::check(UI::createControlByClassId(Menu::GalleryScreen::kThumbnailClass, world.root) == nullptr);
    while (!world.root->getChildren().empty())
    {
        UI::deleteControl(world.root->getChildren().front());
        UI::flushDeletedControls();
    }
    fuzz::check(world.referencesGiven());
    return 0;
}
