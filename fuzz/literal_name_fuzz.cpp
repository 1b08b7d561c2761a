// Fills a name of any 16-bit units into a tagged template, escaped: the text lays out exactly the
// name's characters where the template puts it, in the template's style there, and no image.
#include "engine/base/Format.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Text.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/TestFont.h"

#include <cstdint>
#include <vector>

namespace {

struct sWorld
{
    sWorld()
    {
        test::addTestFonts(resources, fonts);
        resources.addTexture("regular.png", 200, 100);
        resources.addTexture("bold.png", 400, 100);
    }
    test::FakeResourceManager resources;
    test::FakeFontManager fonts;
    UI::cControlTree tree;
};

// The name in bold, a line break, then the name in red.
constexpr const char* kTemplate = "<b>%1%</b>/n<color 255,0,0>%1%</color>";

// The tokens from `at` hold the name's units in the style and colour.
size_t checkName(const std::vector<UI::cText::sToken>& tokens, size_t at, const RBS::String& name, int style,
                 const Color& color)
{
    for (uint32_t i = 0; i < name.length(); ++i)
    {
        fuzz::check(at < tokens.size());
        const UI::cText::sToken& token = tokens[at++];
        fuzz::check(token.kind == UI::cText::TOKEN_CHARACTER && token.code == int(name[i]));
        fuzz::check(token.style == style && token.color == color);
    }
    return at;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sWorld world;
    // The name's units two bytes each, as an edit box makes them (no UTF-8 decoding in between);
    // the byte-order mark and the two noncharacters, which the formatter does not pass on, left out.
    RBS::String name;
    for (size_t i = 0; i + 1 < size; i += 2)
    {
        const RBS::String::Unit unit = data[i] | data[i + 1] << 8;
        if (unit != 0xFEFF && unit != 0xFFFE && unit != 0xFFFF)
            name += unit;
    }
    auto* text = UI::createControl<UI::cText>(nullptr);
    text->setFont("test");
    text->setText(RBS::format(kTemplate, text->asCharacters(name)));
    const std::vector<UI::cText::sToken>& tokens = text->getTokens();
    size_t at = checkName(tokens, 0, name, FONT_STYLE_BOLD, Color());
    fuzz::check(at < tokens.size() && tokens[at].code == 10);
    at = checkName(tokens, at + 1, name, FONT_STYLE_REGULAR, Color(1.0f, 0.0f, 0.0f, 1.0f));
    fuzz::check(at == tokens.size());
    UI::deleteControl(text);
    UI::flushDeletedControls();
    return 0;
}
