#pragma once

#include "engine/ui/Text.h"
#include "tests/common/FakeFontManager.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/PictureFixture.h"
#include "tests/common/TestFont.h"

#include <optional>
#include <string>

namespace test {

// What the pictures need, the fonts of TestFont.h with their textures, settings in memory (unless
// the test brings real ones) and the factory id "text". The picture "icon.png" is 30 x 40.
class TextFixture : public PictureFixture
{
protected:
    explicit TextFixture(bool withSettings = true)
    {
        if (withSettings)
            settings.emplace();
        UI::registerControlCreator<UI::cText>("text");
        strings.strings["error_font_not_found"] = "Font '#name#' is not found.";
        strings.strings["error_resource_not_loaded"] = "The resource '#name#' is not loaded.";
        addTestFonts(resources, fonts);
        regularTexture = resources.addTexture("regular.png", kRegularWidth, kRegularHeight);
        boldTexture = resources.addTexture("bold.png", 400, 100);
        icon = resources.addTexture("icon.png", 30, 40);
    }
    ~TextFixture() override { UI::unregisterControlCreator("text"); }

    // A text in the font "test", shown, enabled and active, with the literal set last.
    UI::cText* makeText(const std::string& text, UI::eAlign alignHor = UI::ALIGN_LEFT, float wrapWidth = 0,
                        bool justify = false)
    {
        auto* control = UI::createControl<UI::cText>(root);
        control->show();
        control->enable();
        control->activate();
        control->setFont("test");
        control->setAlignHor(alignHor);
        control->setWrapWidth(wrapWidth);
        control->setJustify(justify);
        control->setText(RBS::String::fromUtf8(text));
        return control;
    }

    // The glyph box of a code in the regular style, in the texture's pixels.
    static Rect regularBox(int code)
    {
        const float left = float(code - 32) / 100;
        return Rect(Vector2(left * kRegularWidth, 0.1f * kRegularHeight),
                    Vector2((left + 0.05f) * kRegularWidth, 0.3f * kRegularHeight));
    }

    std::optional<FakeSettings> settings;
    FakeFontManager fonts;
    FakeTexture* regularTexture;
    FakeTexture* boldTexture;
    FakeTexture* icon;
};

} // namespace test
