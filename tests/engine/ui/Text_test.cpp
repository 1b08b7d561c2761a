/*
 * Checks the path of a text from string to sprites: the string becomes tokens, the tokens are
 * measured into lines, and the lines place glyph pictures, which are then drawn. Two helpers turn
 * the tokens and the picture corners into values that are easy to compare. The numbers rest on the
 * test font: "a" and the space advance by 10, "w" by 20 and "i" by 2.5, a regular line is 20 high,
 * and the picture of "a" sits 2 units right and down of its pen. Positions are relative to the
 * text's origin, the point that the alignments work from.
 */
#include "engine/ui/Text.h"

#include "engine/base/Format.h"
#include "engine/ui/ControlLayout.h"
#include "tests/common/MessageOf.h"
#include "tests/common/TextFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using test::kBoldLine;
using test::kRegularLine;
using test::messageOf;
using UI::cText;

class Text : public test::TextFixture
{
protected:
    // The tokens as text: each character as itself ("|" for a line break), an image as
    // "[name align]", and "{B}", "{R}" or "{r,g,b,a}" (0..255) where the style or colour changes.
    static std::string describe(const std::vector<cText::sToken>& tokens)
    {
        std::string out;
        // The last style and colour written. They start at the values that plain text has, so a
        // text without tags gets no marks.
        int style = FONT_STYLE_REGULAR;
        Color color;
        for (const cText::sToken& token : tokens)
        {
            if (token.kind == cText::TOKEN_IMAGE)
            {
                // An image leaves the remembered style and colour alone, so a change that comes
                // with it is marked at the next character.
                out += "[" + token.imageName.toUtf8() + " " + std::to_string(token.imageAlign) + "]";
                continue;
            }
            if (token.style != style)
                out += token.style == FONT_STYLE_BOLD ? "{B}" : "{R}";
            if (!(token.color == color))
            {
                const float channels[4] = {token.color.r, token.color.g, token.color.b, token.color.a};
                out += "{";
                for (int i = 0; i < 4; ++i)
                    out += (i ? "," : "") + std::to_string(std::lround(channels[i] * 255));
                out += "}";
            }
            style = token.style;
            color = token.color;
            // The cast keeps one byte, which is enough for the ASCII texts described here. Code 10
            // is the line break, whether it comes from a newline, "/n" or a br tag.
            out += token.code == 10 ? '|' : char(token.code);
        }
        return out;
    }

    // The top-left corners of the glyph pictures in use, in the text's space.
    static std::vector<Vector2> glyphPositions(const cText& text)
    {
        std::vector<Vector2> positions;
        // The pool can hold more pictures than the text uses, with the hidden ones at its end, so
        // its own size is not the limit here.
        for (unsigned i = 0; i < text.getGlyphsUsed(); ++i)
            positions.push_back(text.getGlyphPictures()[i]->getPosition());
        return positions;
    }
};

TEST_F(Text, TokenizesTagsAndEscapes)
{
    // "/n" is a break, "//" a slash and "/<" a plain "<", but with tags off these stay as typed. A
    // tag that is unknown, unclosed or in capitals, or an img without src, stays as text, while a
    // color tag without numbers is dropped. Channels left out are 255, as in "0,128". The align
    // numbers are 0 for none, 3 for middle and 4 for bottom, and the valign value ignores case.
    const struct
    {
        const char* text;
        bool parseTags;
        const char* tokens;
    } cases[] = {
        {"a/nb", true, "a|b"},
        {"a//n", true, "a/n"},
        {"a/nb//<b>c", false, "a/nb//<b>c"},
        {"<b>ab</b>c", true, "{B}ab{R}c"},
        {"x<color 255,0,0>ab</color>c", true, "x{255,0,0,255}ab{255,255,255,255}c"},
        {"<color 0,128>a", true, "{0,128,255,255}a"},
        {"<color>a<color red>b", true, "ab"},
        {"a<br>b</br>c", true, "a|b|c"},
        {"a<img src=icon.png valign=BOTTOM>b", true, "a[icon.png 4]b"},
        {"<img src=icon.png>", true, "[icon.png 0]"},
        {"<img src=icon.png valign=middle>", true, "[icon.png 3]"},
        {"<img valign=top>", true, "<img valign=top>"},
        {"<i>x</i>", true, "<i>x</i>"},
        {"<B>x", true, "<B>x"},
        {"a<b", true, "a<b"},
        {"a/<b>c/<", true, "a<b>c<"},
        {"a/<b>", false, "a/<b>"},
        {"a\nb", true, "a|b"},
    };
    for (const auto& c : cases)
    {
        cText* text = makeText("");
        text->setParseTags(c.parseTags);
        text->setText(c.text);
        EXPECT_EQ(describe(text->getTokens()), c.tokens) << c.text;
        UI::deleteControl(text);
    }
}

TEST_F(Text, AnEscapedArgumentIsShownAsItsCharactersInATaggedTemplate)
{
    // A template filled once: a placeholder inside the argument stays as typed.
    for (const char* name : {"<img src=nowhere.png>", "<b>Bob</b>", "a/nb", "x//y", "/", "<", "%2% and %1%", "Anna"})
    {
        cText* text = makeText("");
        // Only the argument is escaped, so the template's own bold tags still work. For "a/nb" the
        // template receives "a//nb", which is read back as a, slash, n, b.
        text->setText(RBS::format("<b>Hi</b> %1%!", UI::escapeTags(name)));
        EXPECT_EQ(describe(text->getTokens()), std::string("{B}Hi{R} ") + name + "!") << name;
        UI::deleteControl(text);
    }
    // The slash becomes "//" and the "<" becomes "/<", which together make three slashes.
    EXPECT_EQ(UI::escapeTags("a/<b"), "a///<b");
}

TEST_F(Text, WrapsAtTheLastSpaceAndKeepsALongWordWhole)
{
    // The space at which a line wraps counts neither in its width nor in its spaces: 40 + 10 + 40
    // = 90 with one space left. A word of 200 without a space stays on one line, wider than the
    // limit. A line that ends at "/n" or at the end of the text has a hard break. A wrap width of
    // 0 turns wrapping off, which gives 3 * 40 + 2 * 10 = 140.
    const struct
    {
        const char* text;
        float wrapWidth;
        std::vector<float> widths;
        std::vector<bool> hardBreaks;
        std::vector<int> spaces;
    } cases[] = {
        // Words of 40 and spaces of 10: the third word does not fit in 100.
        {"aaaa aaaa aaaa", 100, {90, 40}, {false, true}, {1, 0}},
        // A space reached at the wrap width breaks the line there.
        {"aaaaaaaaaa aa", 100, {100, 20}, {false, true}, {0, 0}},
        {"wwwwwwwwww", 100, {200}, {true}, {0}},
        {"aaaa aaaa/naa", 100, {90, 20}, {true, true}, {1, 0}},
        {"aaaa aaaa aaaa", 0, {140}, {true}, {2}},
    };
    for (const auto& c : cases)
    {
        cText* text = makeText(c.text, UI::ALIGN_LEFT, c.wrapWidth);
        std::vector<float> widths;
        std::vector<bool> hardBreaks;
        std::vector<int> spaces;
        float widest = 0;
        for (const cText::sLine& line : text->getLines())
        {
            widths.push_back(line.width);
            hardBreaks.push_back(line.hardBreak);
            spaces.push_back(line.spaces);
            widest = std::max(widest, line.width);
        }
        EXPECT_EQ(widths, c.widths) << c.text;
        EXPECT_EQ(hardBreaks, c.hardBreaks) << c.text;
        EXPECT_EQ(spaces, c.spaces) << c.text;
        EXPECT_EQ(text->getTextSize(), Vector2(widest, float(kRegularLine * c.widths.size()))) << c.text;
        UI::deleteControl(text);
    }
}

TEST_F(Text, TheWrapExamplePlacesTheThirdWordOnTheSecondLine)
{
    // Justifying changes nothing here, because the first line is itself the widest: its space
    // stays (90 - 90 + 10) / 1 = 10 wide. In both cases the second word starts at 40 + 10, plus
    // the picture's 2.
    for (const bool justify : {false, true})
    {
        cText* text = makeText("aaaa aaaa aaaa", UI::ALIGN_LEFT, 100, justify);
        // Twelve "a" pictures, each 2 units right and down of its pen; the spaces take none.
        const std::vector<Vector2> positions = glyphPositions(*text);
        ASSERT_EQ(positions.size(), 12u);
        EXPECT_EQ(positions[4], Vector2(52, 2)) << "the second word after one space";
        EXPECT_EQ(positions[8], Vector2(2, 22)) << "the third word starts the second line";
        UI::deleteControl(text);
    }
}

TEST_F(Text, JustificationWidensTheSpacesOfWrappedLinesOnly)
{
    // Lines: "wwwwwwwwww" (200, wrapped at the space), "aaaa aaaa" (90, wrapped, one space), "aa" (20).
    const struct
    {
        UI::eAlign align;
        bool justify;
        float secondLineStart;
        float secondWordStart;
        float lastLineStart;
    } cases[] = {
        // The wrapped line spans the text width: its space is (200 - 90 + 10) / 1 = 120 wide.
        {UI::ALIGN_LEFT, true, 0, 160, 0},       {UI::ALIGN_CENTER, true, -100, 60, -10},
        {UI::ALIGN_RIGHT, true, -200, -40, -20}, {UI::ALIGN_LEFT, false, 0, 50, 0},
        {UI::ALIGN_CENTER, false, -45, 5, -10},  {UI::ALIGN_RIGHT, false, -90, -40, -20},
    };
    for (const auto& c : cases)
    {
        cText* text = makeText("wwwwwwwwww aaaa aaaa aa", c.align, 100, c.justify);
        ASSERT_EQ(text->getLines().size(), 3u);
        // The text is as wide as its widest line, 200, not as the wrap width of 100, and wrapped
        // lines with a space are stretched to that.
        EXPECT_EQ(text->getTextWidth(), 200);
        const std::vector<Vector2> positions = glyphPositions(*text);
        ASSERT_EQ(positions.size(), 20u);
        // Each "a" sits 2 units right of its pen.
        EXPECT_EQ(positions[10].x - 2, c.secondLineStart) << c.align << " " << c.justify;
        EXPECT_EQ(positions[14].x - 2, c.secondWordStart) << c.align << " " << c.justify;
        EXPECT_EQ(positions[18].x - 2, c.lastLineStart) << c.align << " " << c.justify;
        UI::deleteControl(text);
    }
}

TEST_F(Text, LinesStartByTheAlignments)
{
    // Lines of 200 and 100 units, 20 high each: textWidth 200, textHeight 40.
    const struct
    {
        UI::eAlign hor;
        UI::eAlign ver;
        Vector2 secondLine;
    } cases[] = {
        {UI::ALIGN_LEFT, UI::ALIGN_TOP, {0, 20}},         {UI::ALIGN_CENTER, UI::ALIGN_TOP, {-50, 20}},
        {UI::ALIGN_RIGHT, UI::ALIGN_TOP, {-100, 20}},     {UI::ALIGN_LEFT, UI::ALIGN_CENTER, {0, 0}},
        {UI::ALIGN_RIGHT, UI::ALIGN_BOTTOM, {-100, -20}},
    };
    for (const auto& c : cases)
    {
        // Centred, the line of 100 starts at -50, and right-aligned it ends at 0. Vertically the
        // whole height of 40 moves, so the second line's y of 20 becomes 0 when centred and -20 at
        // the bottom.
        cText* text = makeText("wwwwwwwwww/nwwwww", c.hor);
        text->setAlignVer(c.ver);
        const std::vector<Vector2> positions = glyphPositions(*text);
        ASSERT_EQ(positions.size(), 15u);
        EXPECT_EQ(positions[10], c.secondLine) << c.hor << " " << c.ver;
        UI::deleteControl(text);
    }
}

TEST_F(Text, KerningMovesThePenAndTheYKerningCarriesAlongARun)
{
    cText* text = makeText("AVx/nxyyzy");
    // Three advances of 10 less the kerning of 4 make 26. V moves to 10 - 4 = 6 and x follows it
    // to 16, because the kerning shifts the pen and not just one picture.
    EXPECT_EQ(text->getLines()[0].width, 26) << "A and V kerned by -4";
    const std::vector<Vector2> positions = glyphPositions(*text);
    ASSERT_EQ(positions.size(), 8u);
    EXPECT_EQ(positions[1], Vector2(6, 0));
    EXPECT_EQ(positions[2], Vector2(16, 0));
    // x, y (+3), y (+3 +2), z (no pair: back to 0), y (no pair after z).
    EXPECT_EQ(positions[3], Vector2(0, 20));
    EXPECT_EQ(positions[4], Vector2(10, 23));
    EXPECT_EQ(positions[5], Vector2(20, 25));
    EXPECT_EQ(positions[6], Vector2(30, 20));
    EXPECT_EQ(positions[7], Vector2(40, 20));
}

TEST_F(Text, AnImageGrowsItsLineAndMovesTheGlyphsDown)
{
    // The icon is 40 high on a line of 20: an excess of 20.
    const struct
    {
        const char* valign;
        float imageOffset;
    } cases[] = {{"BOTTOM", 20}, {"center", 10}, {"top", 0}};
    for (const auto& c : cases)
    {
        // The glyphs go down by the whole excess for a bottom image, by half of it for a centred
        // one and not at all for a top one. The image sits among the glyph pictures and takes 30
        // units of width, so the next "a" is at 10 + 30 + 2 = 42.
        cText* text = makeText(std::string("a<img src=icon.png valign=") + c.valign + ">a");
        ASSERT_EQ(text->getLines().size(), 1u);
        EXPECT_EQ(text->getLines()[0].height, 40) << c.valign;
        EXPECT_EQ(text->getLines()[0].imageOffset, c.imageOffset) << c.valign;
        EXPECT_EQ(text->getTextSize(), Vector2(10 + 30 + 10, 40)) << c.valign;
        const std::vector<Vector2> positions = glyphPositions(*text);
        ASSERT_EQ(positions.size(), 3u);
        EXPECT_EQ(positions[0], Vector2(2, 2 + c.imageOffset)) << c.valign;
        EXPECT_EQ(positions[1], Vector2(10, 0)) << c.valign << ": the image's top stays on the line's top";
        EXPECT_EQ(text->getGlyphPictures()[1]->getTexture(), icon);
        EXPECT_EQ(positions[2], Vector2(42, 2 + c.imageOffset)) << c.valign;
        UI::deleteControl(text);
    }
}

TEST_F(Text, AnImageOnTheWrappedPartLeavesTheLineBeforeItAsItWas)
{
    // 90 + 30 is more than 100, so the image does not fit on the first line. The wrap goes back to
    // the last space and takes the second word along, so the height of 40 belongs to the second
    // line and the first has to stay at 20.
    cText* text = makeText("aaaa aaaa<img src=icon.png valign=bottom>aa", UI::ALIGN_LEFT, 100);
    ASSERT_EQ(text->getLines().size(), 2u);
    EXPECT_EQ(text->getLines()[0].height, 20);
    EXPECT_EQ(text->getLines()[0].imageOffset, 0);
    EXPECT_EQ(text->getLines()[1].height, 40);
    EXPECT_EQ(glyphPositions(*text)[0], Vector2(2, 2));
}

TEST_F(Text, BoldUsesItsOwnTextureAdvanceAndLineHeight)
{
    // Bold letters advance by 12 and have no offset here. The second one starts at 10 + 12 = 22,
    // and the last regular "a" at 10 + 12 + 12 + 2 = 36. A line of mixed styles takes the bold
    // line height.
    cText* text = makeText("a<b>aa</b>a");
    EXPECT_EQ(text->getTextSize(), Vector2(10 + 12 + 12 + 10, kBoldLine));
    const std::vector<Vector2> positions = glyphPositions(*text);
    ASSERT_EQ(positions.size(), 4u);
    EXPECT_EQ(positions[2], Vector2(22, 0));
    EXPECT_EQ(positions[3], Vector2(36, 2));
    EXPECT_EQ(text->getGlyphPictures()[1]->getTexture(), boldTexture);
    EXPECT_EQ(text->getGlyphPictures()[1]->getTextureRect().max, Vector2(8, 20));

    // A font without a bold style shows bold text in its regular one.
    text->setFont("plain");
    EXPECT_EQ(text->getTextSize(), Vector2(40, kRegularLine));
    EXPECT_EQ(text->getGlyphPictures()[1]->getTexture(), regularTexture);
}

TEST_F(Text, AnEmptyTextMeasuresOneLineAndMakesNoPictures)
{
    cText* text = makeText("");
    // The spacing is added to the last line too, so a single empty line is 3 + 20 high.
    text->setLineSpacing(3);
    EXPECT_EQ(text->getTextSize(), Vector2(0, 3 + kRegularLine));
    EXPECT_TRUE(text->getGlyphPictures().empty());
    EXPECT_TRUE(text->getChildren().empty());
}

TEST_F(Text, ThePoolKeepsItsPicturesAndHidesTheOnesNotNeeded)
{
    cText* text = makeText("abcde");
    EXPECT_EQ(drawSprites().size(), 5u);
    // This is a copy of the list, so the comparisons below show that the same pictures stay in the
    // same order. Shrinking hides and deactivates the ones past the used count instead of deleting
    // them, and growing to seven keeps the first five.
    const std::vector<UI::cPicture*> pool = text->getGlyphPictures();
    text->setText("ab");
    EXPECT_EQ(text->getGlyphPictures(), pool);
    EXPECT_EQ(text->getGlyphsUsed(), 2u);
    for (size_t i = 2; i < pool.size(); ++i)
    {
        EXPECT_FALSE(pool[i]->isVisible()) << i;
        EXPECT_FALSE(pool[i]->isActive()) << i;
    }
    EXPECT_EQ(drawSprites().size(), 2u);
    text->setText("abcdefg");
    EXPECT_EQ(drawSprites().size(), 7u);
    EXPECT_EQ(std::vector<UI::cPicture*>(text->getGlyphPictures().begin(), text->getGlyphPictures().begin() + 5), pool);
}

TEST_F(Text, OnlyChangesThatAffectTheLayoutMeasureAgain)
{
    cText* text = makeText("wwwww");
    const unsigned measured = text->getMeasureCount();
    text->setText("wwwww");
    // The horizontal alignment only shifts the line already measured, by 5 * 20 = 100 to the left.
    // The vertical one, set further down, does count as a measuring.
    text->setAlignHor(UI::ALIGN_RIGHT);
    EXPECT_EQ(text->getMeasureCount(), measured) << "an unchanged text and an alignment cost no measuring";
    EXPECT_EQ(glyphPositions(*text)[0], Vector2(-100, 0)) << "the glyphs were placed again";
    text->setFont("plain");
    EXPECT_EQ(text->getMeasureCount(), measured + 1);
    text->setAlignVer(UI::ALIGN_BOTTOM);
    EXPECT_EQ(text->getMeasureCount(), measured + 2);
    EXPECT_EQ(glyphPositions(*text)[0], Vector2(-100, -20));
}

TEST_F(Text, GlyphSpritesCarryTheirBoxesRoundedPositionsAndColours)
{
    cText* text = makeText("ii<color 255,0,0>a");
    text->setPosition(Vector2(100, 50));
    text->setColor(Color(0.5f, 1, 1, 0.5f));
    const auto sprites = drawSprites();
    ASSERT_EQ(sprites.size(), 3u);
    const int codes[3] = {'i', 'i', 'a'};
    // The second "i" starts at 2.5 and is drawn at 3; "a" at 5 + its offset (2, 2).
    const Vector2 corners[3] = {{100, 50}, {103, 50}, {107, 52}};
    for (int i = 0; i < 3; ++i)
    {
        const Rect box = regularBox(codes[i]);
        EXPECT_EQ(sprites[size_t(i)].texture, regularTexture) << i;
        EXPECT_EQ(sprites[size_t(i)].rect.min, box.min) << i;
        EXPECT_EQ(sprites[size_t(i)].rect.max, box.max) << i;
        // The drawn quad is centred on its own origin, so its top-left corner is minus half its
        // size, taken through the world matrix.
        const Vector2 half = (box.max - box.min) * 0.5f;
        EXPECT_EQ(Vector2(-half.x, -half.y) * sprites[size_t(i)].world, corners[i]) << i;
    }
    EXPECT_EQ(sprites[0].color, Color(0.5f, 1, 1, 0.5f));
    EXPECT_EQ(sprites[2].color, Color(0.5f, 0, 0, 0.5f)) << "the token's red times the text's colour";

    // setAlpha replaces the alpha of 0.5 set above; a product of the two would give 0.125.
    text->setAlpha(0.25f);
    for (const auto& sprite : drawSprites())
        EXPECT_EQ(sprite.color.a, 0.25f) << "the text's alpha fades every glyph";
}

TEST_F(Text, TheDebugOutlineFollowsTheSettingsAndTheAlignments)
{
    cText* plain = makeText("wwwww");
    drawSprites();
    EXPECT_TRUE(graphics.debugLines.empty()) << "off unless both settings are on";
    UI::deleteControl(plain);

    settings->values["Debug/enable_debug_features"] = "1";
    settings->values["Debug/draw_text_rect"] = "1";
    cText* text = makeText("wwwww", UI::ALIGN_CENTER);
    text->setAlignVer(UI::ALIGN_BOTTOM);
    text->setPosition(Vector2(100, 50));
    text->setScale(Vector2(2, 2));
    drawSprites();
    // The first four lines form a cross at the origin and the other four the rectangle. The arms
    // keep their 3 units although the text is scaled by 2.
    ASSERT_EQ(graphics.debugLines.size(), 8u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(graphics.debugLines[size_t(i)].argb, 0xFFFF0066u);
        EXPECT_EQ(graphics.debugLines[size_t(i)].from, Vector2(100, 50));
        const Vector2 arm = graphics.debugLines[size_t(i)].to - Vector2(100, 50);
        EXPECT_EQ(std::fabs(arm.x), 3);
        EXPECT_EQ(std::fabs(arm.y), 3);
    }
    // 100 x 20 scaled by 2, centred across and standing on the origin.
    const Vector2 corners[4] = {{0, 10}, {200, 10}, {200, 50}, {0, 50}};
    // The scaled box is 200 x 40: half of its width on each side of x = 100, and from 50 - 40 = 10
    // down to 50. The modulo joins the last side to the first corner.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(graphics.debugLines[size_t(4 + i)].argb, 0xFF00FF00u);
        EXPECT_EQ(graphics.debugLines[size_t(4 + i)].from, corners[i]) << i;
        EXPECT_EQ(graphics.debugLines[size_t(4 + i)].to, corners[(i + 1) % 4]) << i;
    }
}

TEST_F(Text, FilteringTypesReachEveryGlyphPicture)
{
    UI::setDefaultAutoFiltering(false);
    cText* text = UI::createControl<cText>(root);
    // The type is set while the text has no pictures, so it must be kept and handed to the ones
    // made later. Type 2 turns filtering on, 3 turns it off and 1 makes it automatic.
    text->setFilteringType(2);
    text->setFont("test");
    text->setText("ab");
    for (UI::cPicture* picture : text->getGlyphPictures())
    {
        EXPECT_TRUE(picture->hasBlendFlag(UI::BLEND_USE_FILTERING));
        EXPECT_FALSE(picture->isAutoFiltering());
    }
    text->setFilteringType(3);
    for (UI::cPicture* picture : text->getGlyphPictures())
        EXPECT_FALSE(picture->hasBlendFlag(UI::BLEND_USE_FILTERING));
    text->setFilteringType(1);
    for (UI::cPicture* picture : text->getGlyphPictures())
        EXPECT_TRUE(picture->isAutoFiltering());
}

TEST_F(Text, HasGlyphStaysTruthfulAfterAskingForMissingGlyphs)
{
    // Laying the text out asks the font for the missing sign before hasGlyph does. If that lookup
    // left an empty entry behind, hasGlyph would answer yes afterwards.
    cText* text = makeText("a\xE2\x82\xAC"); // a, then the euro sign the font lacks
    EXPECT_EQ(text->getGlyphsUsed(), 1u);
    EXPECT_FALSE(text->hasGlyph(0x20AC));
    EXPECT_TRUE(text->hasGlyph('a'));
    EXPECT_FALSE(UI::createControl<cText>(root)->hasGlyph('a')) << "no font, no glyphs";
}

TEST_F(Text, BadFontsAndPicturesThrowTheirManagersErrorsAndNoFontShowsNothing)
{
    cText* text = makeText("abc");
    EXPECT_EQ(messageOf([&] { text->setFont("missing"); }), "Font 'missing' is not found.");
    EXPECT_EQ(text->getFontName(), "test") << "a failed change keeps the font";
    iFontManager::sFontDesc unloaded;
    // The font is registered but the file it names is not loaded, so the error speaks of the
    // resource and not of the font.
    unloaded.fontNames[FONT_STYLE_REGULAR] = "unloaded.rbf";
    fonts.addFont("unloaded", unloaded);
    EXPECT_EQ(messageOf([&] { text->setFont("unloaded"); }), "The resource 'unloaded.rbf' is not loaded.");
    EXPECT_EQ(messageOf([&] { text->setText("<img src=nowhere.png>"); }), "The resource 'nowhere.png' is not loaded.");

    cText* fontless = UI::createControl<cText>(root);
    fontless->show();
    fontless->setText("abc");
    // Without a font there is no line height either, while an empty text with a font is still one
    // line high.
    EXPECT_EQ(fontless->getTextSize(), Vector2(0, 0));
    EXPECT_TRUE(fontless->getChildren().empty());
}

TEST_F(Text, LoadsFromALayoutAndClonesWithoutLookingTheKeyUp)
{
    strings.strings["greeting"] = "aaaa aaaa aaaa";
    resources.addIni("texts.ini", "[GREETING]\ncontrol = text\nstring = greeting\nfont = test\nline_spacing = 2\n"
                                  "justify = 1\ntext_width = 100\nalign_hor = right\nalign_ver = Center\n"
                                  "position = 10, 20\n[PARSED]\ncontrol = text\nstring = a/nb\nparse_tags = 0\n"
                                  "font = test\n[CARD]\ncontrol = picture\n");
    const UI::cControlLayout layout(root, *resources.getIni("texts.ini"));
    cText* text = layout.getText("GREETING");
    EXPECT_EQ(text->getText(), "aaaa aaaa aaaa");
    EXPECT_EQ(text->getTextKey(), "greeting");
    EXPECT_EQ(text->getAlignHor(), UI::ALIGN_RIGHT);
    EXPECT_EQ(text->getAlignVer(), UI::ALIGN_CENTER);
    // The wrap at 100 gives two lines, the wider one 90, and each is 20 + 2 high, which makes 44.
    EXPECT_EQ(text->getTextSize(), Vector2(90, 44));
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(layout.getText("PARSED")->getTokens().size(), 4u) << "tags off: the slash and n as typed";
    // A section that does not exist gives null, but one that holds another kind of control throws.
    EXPECT_EQ(layout.findText("ABSENT"), nullptr);
    EXPECT_EQ(layout.findText("GREETING"), text);
    EXPECT_EQ(messageOf([&] { layout.findText("CARD"); }),
              "Error in file 'texts.ini'.\r\nCan't cast the control 'CARD' to the desired type.");

    // The string behind the key changes before the clone is made, so a clone that looked the key
    // up again would show "changed".
    strings.strings["greeting"] = "changed";
    auto* copy = static_cast<cText*>(text->clone(root));
    EXPECT_EQ(copy->getControlType(), UI::CONTROL_TYPE_TEXT);
    EXPECT_EQ(copy->getText(), "aaaa aaaa aaaa");
    EXPECT_EQ(copy->getTextKey(), "greeting");
    EXPECT_EQ(copy->getFontName(), "test");
    EXPECT_EQ(copy->getPosition(), Vector2(10, 20));
    EXPECT_EQ(copy->getTextSize(), text->getTextSize());
    // The clone receives a text, a font and alignments, and some of these measure when set one by
    // one. A count of 1 means that they are in place before the only layout.
    EXPECT_EQ(copy->getMeasureCount(), 1u) << "laid out once";
    EXPECT_EQ(glyphPositions(*copy), glyphPositions(*text));
}

} // namespace
