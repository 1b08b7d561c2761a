#pragma once

#include "engine/base/Color.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/base/iFontManager.h"
#include "engine/ui/Align.h"
#include "engine/ui/Control.h"

#include <vector>

class iFontMetrics;
class iTexture;

namespace UI {

class cPicture;

// A text in a bitmap font: a string-table key or a literal, with optional tags, wrapped at a
// width, aligned around the control's origin and optionally justified. It draws nothing itself:
// the layout gives every visible glyph or inline image a child picture placed in the text's own
// space, so the text's transform, colour, switches and depth reach the glyphs through the tree.
//
// With tags on: "/n" breaks the line, "//" is one slash, "/<" is a "<" that opens no tag; <b> </b> bold; <color r,g,b[,a]> and
// </color>; <br>; <img src=name valign=center|top|bottom>. A tag of another name, and an img
// without src, is shown as typed.
//
// Every change that affects the layout lays the text out at once (measure, then place the
// glyphs); an alignment change only places them again; an unchanged text costs nothing. The
// pictures are pooled: the pool grows and never shrinks, and the ones not in use are hidden.
class cText : public cControl
{
public:
    enum eTokenKind : int
    {
        TOKEN_CHARACTER = 0,
        TOKEN_IMAGE = 1,
    };
    // One character (after tag processing) or inline image.
    struct sToken
    {
        int kind = TOKEN_CHARACTER;
        Color color;
        int style = FONT_STYLE_REGULAR;
        // 10 breaks the line, 13 is ignored, 32 is a space.
        int code = 0;
        RBS::String imageName;
        eAlign imageAlign = ALIGN_CENTER;
        unsigned lineIndex = 0;
    };
    struct sLine
    {
        // The pen's advance.
        float width = 0.0f;
        // lineSpacing + the tallest element.
        float height = 0.0f;
        // Room above the glyphs that tall images take.
        float imageOffset = 0.0f;
        // The heights of the lines before it.
        float top = 0.0f;
        int spaces = 0;
        // Ends with an explicit break or the end of the text; false when wrapped.
        bool hardBreak = true;
    };

    // Reads whether to outline the text (Debug: enable_debug_features and draw_text_rect).
    explicit cText(cControl* parent);

    // A text under the new parent with this one's control state, text (no string-table look-up),
    // font, alignments, line spacing, tag switch, justification and wrap width.
    cControl* clone(cControl* newParent) override;
    eControlType getControlType() const override { return CONTROL_TYPE_TEXT; }
    bool isControlType(eControlType type) const override;
    // The control keys, then "string", "font", "line_spacing", "justify", "text_width",
    // "filtering_type", "parse_tags", "align_hor", "align_ver"; then lays the text out.
    void load(const iIni& ini, const RBS::String& section) override;
    // Catches a pending placement, then updates the children.
    void update() override;
    // Only the debug outline, when on.
    void draw() override;

    // The string table's text of the key; a text equal to the current one changes nothing.
    void setTextByKey(const RBS::String& key);
    // A literal; the key becomes the literal too.
    void setText(const RBS::String& text);
    // A font of the font manager, compared exactly. An unknown name, or a metrics file or texture
    // that is not loaded, throws the manager's exception.
    void setFont(const RBS::String& name);
    // Places the glyphs again, without measuring.
    void setAlignHor(eAlign align);
    void setAlignVer(eAlign align);
    void setLineSpacing(int spacing);
    void setParseTags(bool parse);
    void setJustify(bool justify);
    // Game units; 0 does not wrap.
    void setWrapWidth(float width);
    // 1 automatic, 2 always filtered, others not; applied to every pooled glyph picture.
    void setFilteringType(int type);

    // An argument to fill into this text shown as its characters: escaped while tags are parsed.
    RBS::String asCharacters(const RBS::String& argument) const;

    // Measures first when the layout is out of date.
    Vector2 getTextSize();
    float getTextWidth() { return getTextSize().x; }
    // Whether the regular style has the character; false without a font.
    bool hasGlyph(int code) const;

    const RBS::String& getText() const { return m_text; }
    const RBS::String& getTextKey() const { return m_textKey; }
    const RBS::String& getFontName() const { return m_fontName; }
    eAlign getAlignHor() const { return m_alignHor; }
    eAlign getAlignVer() const { return m_alignVer; }
    int getLineSpacing() const { return m_lineSpacing; }
    bool isParsingTags() const { return m_parseTags; }
    bool isJustified() const { return m_justify; }
    float getWrapWidth() const { return m_wrapWidth; }
    int getFilteringType() const { return m_filteringType; }

    // The layout as last measured and placed.
    const std::vector<sToken>& getTokens() const { return m_tokens; }
    const std::vector<sLine>& getLines() const { return m_lines; }
    const std::vector<cPicture*>& getGlyphPictures() const { return m_glyphPictures; }
    unsigned getGlyphsUsed() const { return m_glyphsUsed; }
    // How many times the text was measured.
    unsigned getMeasureCount() const { return m_measureCount; }

private:
    // What one style needs for the layout, fetched once per measuring or placing.
    struct sStyle
    {
        const iFontMetrics* metrics = nullptr;
        const RBS::String* textureName = nullptr;
        // The style's line height.
        float height = 0.0f;
        // The texture's pixel size.
        Vector2 textureSize;
    };

    void relayout();
    // The font's two styles; false without a font (no regular metrics or texture).
    bool fetchStyles(sStyle (&styles)[kFontStyleCount]) const;
    void tokenize();
    void tokenizeTagged();
    // Reads the tag from the "<" at `at` to the ">" at `close`; false when it is shown as typed.
    bool readTag(uint32_t at, uint32_t close, Color& color, int& style);
    // An image token from the attributes after the tag name; false without "src".
    bool readImageTag(const std::vector<RBS::String>& words);
    void pushToken(int code, const Color& color, int style);
    // Measures when a font is set; an exception leaves no layout.
    void measure();
    void measureLines(const sStyle (&styles)[kFontStyleCount]);
    // Raises the line's height and image offset to what the token needs.
    void addTokenHeight(const sToken& token, const sStyle (&styles)[kFontStyleCount], float& lineHeight,
                        float& imageOffset) const;
    void placeGlyphs();
    void hideUnusedGlyphs();
    Vector2 lineStart(const sLine& line) const;
    float justifiedSpaceWidth(const sLine& line, const sStyle& regular) const;
    cPicture* makeGlyphPicture();
    void applyFiltering(cPicture& picture, bool created) const;
    void drawOutline() const;

    RBS::String m_fontName;
    RBS::String m_text;
    RBS::String m_textKey;
    eAlign m_alignHor = ALIGN_LEFT;
    eAlign m_alignVer = ALIGN_TOP;
    bool m_justify = false;
    float m_wrapWidth = 0.0f;
    float m_textWidth = 0.0f;
    float m_textHeight = 0.0f;
    int m_lineSpacing = 0;
    bool m_parseTags = true;
    int m_filteringType = 1;
    bool m_drawTextRect = false;
    bool m_layoutDirty = false;
    bool m_glyphsDirty = false;
    std::vector<sToken> m_tokens;
    std::vector<sLine> m_lines;
    std::vector<cPicture*> m_glyphPictures;
    unsigned m_glyphsUsed = 0;
    const iFontMetrics* m_fontMetrics[kFontStyleCount] = {};
    RBS::String m_fontTextures[kFontStyleCount];
    unsigned m_fontHeights[kFontStyleCount] = {};
    unsigned m_measureCount = 0;
    // The words of the tag being read, kept to spare allocations.
    std::vector<RBS::String> m_tagWords;
};

// The text as characters inside a tagged text ("/" doubled, "<" behind a "/"): it opens no tag and
// makes no line break. For names and other input filled into a template.
RBS::String escapeTags(const RBS::String& text);

} // namespace UI
