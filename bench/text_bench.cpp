// The text control's costs: laying out (measuring and placing) a paragraph of 2,000 characters
// with tags, wrapped at 600 units (budget 1 ms); setting the same text again (budget 1 us); and one
// frame of update and draw of that paragraph's glyph pictures into a renderer that only counts.
// The font is the tests' font made to measure (tests/common/TestFont.h).

#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Text.h"
#include "tests/common/CountingGraphics.h"
#include "tests/common/FakeFontManager.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/TestFont.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr size_t kParagraphLength = 2000;
constexpr float kWrapWidth = 600;

// Words of varied length with a bold word, a red word and a line break now and then.
std::string makeParagraph(char first)
{
    std::string text;
    for (int word = 0; text.size() < kParagraphLength; ++word)
    {
        const std::string letters(size_t(3 + word % 7), char(first + word % 20));
        if (word % 11 == 5)
            text += "<b>" + letters + "</b> ";
        else if (word % 13 == 7)
            text += "<color 255,0,0>" + letters + "</color> ";
        else if (word % 29 == 28)
            text += letters + "<br>";
        else
            text += letters + " ";
    }
    text.resize(kParagraphLength);
    return text;
}

// A live root with one shown, wrapped, justified text in the test font.
class cParagraph
{
public:
    cParagraph() : m_root(nullptr)
    {
        test::addTestFonts(m_resources, m_fonts);
        m_resources.addTexture("regular.png", test::kRegularWidth, test::kRegularHeight);
        m_resources.addTexture("bold.png", 400, 100);
        m_tree.setRoot(&m_root);
        m_root.show();
        m_root.activate();
        text = UI::createControl<UI::cText>(&m_root);
        text->show();
        text->activate();
        text->setFont("test");
        text->setWrapWidth(kWrapWidth);
        text->setJustify(true);
    }
    ~cParagraph()
    {
        UI::deleteControl(text);
        m_tree.flushDeletedControls();
        m_tree.setRoot(nullptr);
        m_root.hide();
    }

    UI::cText* text = nullptr;

private:
    test::FakeStringManager m_strings;
    test::FakeResourceManager m_resources;
    test::FakeFontManager m_fonts;
    UI::cControlTree m_tree;
    UI::cControl m_root;
};

// Two paragraphs in turn, so that every setText lays a text out.
void BM_LayOutParagraph(benchmark::State& state)
{
    cParagraph paragraph;
    const RBS::String texts[2] = {RBS::String::fromUtf8(makeParagraph('a')), RBS::String::fromUtf8(makeParagraph('b'))};
    unsigned turn = 0;
    for (auto _ : state)
        paragraph.text->setText(texts[++turn % 2]);
    state.counters["lines"] = double(paragraph.text->getLines().size());
    state.counters["glyphs"] = double(paragraph.text->getGlyphsUsed());
    state.SetItemsProcessed(state.iterations() * int64_t(kParagraphLength));
}

void BM_SetTheSameTextAgain(benchmark::State& state)
{
    cParagraph paragraph;
    const std::string text = makeParagraph('a');
    paragraph.text->setText(RBS::String::fromUtf8(text));
    // Another string of the same characters: the comparison runs through all of them.
    const RBS::String same = RBS::String::fromUtf8(text);
    const unsigned measured = paragraph.text->getMeasureCount();
    for (auto _ : state)
        paragraph.text->setText(same);
    if (paragraph.text->getMeasureCount() != measured)
        state.SkipWithError("the same text was laid out again");
}

void BM_FrameOfTheParagraphsGlyphs(benchmark::State& state)
{
    test::CountingGraphics graphics;
    cParagraph paragraph;
    paragraph.text->setText(RBS::String::fromUtf8(makeParagraph('a')));
    for (auto _ : state)
    {
        UI::updateAll([](UI::cControl* control) { control->update(); });
        UI::drawAll([](UI::cControl* control) {
            control->updateTransform();
            control->draw();
        });
    }
    const long long glyphs = paragraph.text->getGlyphsUsed();
    if (graphics.spriteCount != (long long)state.iterations() * glyphs)
        state.SkipWithError("not every glyph was drawn");
    state.counters["glyphs"] = double(glyphs);
    state.SetItemsProcessed(state.iterations() * glyphs);
}

} // namespace

BENCHMARK(BM_LayOutParagraph)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetTheSameTextAgain)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FrameOfTheParagraphsGlyphs)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
