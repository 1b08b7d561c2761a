// The text's layout: tokenizing, measuring into lines and placing the glyph pictures.
#include "engine/ui/Text.h"

#include "engine/base/MathUtils.h"
#include "engine/base/Rect.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iFontMetrics.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iTexture.h"
#include "engine/ui/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace UI {

namespace {

constexpr int kLineBreak = 10;
constexpr int kIgnored = 13;
constexpr int kSpace = 32;
// Zero is a valid token index, so "no space on this line yet" needs a value that no index reaches.
constexpr size_t kNoSpace = static_cast<size_t>(-1);

bool isBlank(RBS::String::Unit unit) { return unit == ' ' || unit == '\t'; }

// The words of text[begin, end) between blanks.
void splitWords(const RBS::String& text, uint32_t begin, uint32_t end, std::vector<RBS::String>& words)
{
    // A run of blanks counts as one separator, and quotes have no special meaning: a value in a
    // tag cannot contain a blank.
    words.clear();
    for (uint32_t at = begin; at < end;)
    {
        while (at < end && isBlank(text[at]))
            ++at;
        const uint32_t start = at;
        while (at < end && !isBlank(text[at]))
            ++at;
        if (at > start)
            words.push_back(text.substr(start, at - start));
    }
}

// The size of the picture of that name.
Vector2 imageSize(const RBS::String& name)
{
    return iResourceManager::getInstance()->getTexture(name)->getRegion().pixelSize();
}

// How far an image of that height sits above the font's line: half the excess when centred, all of
// it at the bottom, none at the top.
int imageShift(eAlign align, float imageHeight, unsigned fontHeight)
{
    // For a font height of 30, an image 40 high gives an excess of 10: a shift of 5 when centred,
    // 10 at the bottom. An image 20 high gives -10, so -5 or -10, and the negative shift moves it
    // down into the line.
    const int excess = Math::clampToInt(imageHeight - float(fontHeight));
    switch (align)
    {
    case ALIGN_CENTER:
        return excess / 2;
    case ALIGN_BOTTOM:
        return excess;
    default:
        return 0;
    }
}

// Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2.
Vector2 rounded(const Vector2& v) { return Vector2(std::floor(v.x + 0.5f), std::floor(v.y + 0.5f)); }

// A pooled picture may last have shown another glyph or been switched off by hideUnusedGlyphs, so
// everything that can differ is set again, including the three switches.
void showPicture(cPicture& picture, const RBS::String& name, const Rect& rect, const Vector2& position,
                 const Color& color)
{
    picture.setPicture(name);
    picture.setTextureRect(rect);
    picture.setPosition(position);
    picture.setColor(color);
    picture.show();
    picture.enable();
    picture.activate();
}

} // namespace

bool cText::fetchStyles(sStyle (&styles)[kFontStyleCount]) const
{
    iResourceManager* resources = iResourceManager::getInstance();
    if (!resources || !m_fontMetrics[FONT_STYLE_REGULAR] || m_fontTextures[FONT_STYLE_REGULAR].isEmpty())
        return false;
    for (int style = 0; style < kFontStyleCount; ++style)
    {
        // A font without a bold style shows bold text in its regular one.
        const bool complete = m_fontMetrics[style] && !m_fontTextures[style].isEmpty();
        const int source = complete ? style : FONT_STYLE_REGULAR;
        sStyle& target = styles[style];
        target.metrics = m_fontMetrics[source];
        // This points into the text's own array, so a fetched style must not be kept across a
        // change of font.
        target.textureName = &m_fontTextures[source];
        target.height = static_cast<float>(m_fontHeights[style]);
        // Glyph boxes, offsets, advances and kerning are fractions of the texture, and the layout
        // multiplies them by this size. An advance of 0.125 on a texture 256 wide moves the pen by
        // 32.
        target.textureSize = resources->getTexture(m_fontTextures[source])->getRegion().pixelSize();
    }
    return true;
}

void cText::pushToken(int code, const Color& color, int style)
{
    sToken& token = m_tokens.emplace_back();
    token.code = code;
    token.color = color;
    token.style = style;
}

void cText::tokenize()
{
    m_tokens.clear();
    if (m_parseTags)
    {
        tokenizeTagged();
        return;
    }
    // With tags off "/n" is two ordinary characters, but a unit of value 10 in the text still
    // breaks the line.
    const Color white;
    for (uint32_t at = 0; at < m_text.length(); ++at)
        pushToken(static_cast<int>(m_text[at]), white, FONT_STYLE_REGULAR);
}

void cText::tokenizeTagged()
{
    Color color;
    int style = FONT_STYLE_REGULAR;
    const uint32_t length = m_text.length();
    for (uint32_t at = 0; at < length;)
    {
        const RBS::String::Unit unit = m_text[at];
        // Zero stands for the end of the text, so a "/" in last place matches no escape and is
        // shown.
        const RBS::String::Unit next = at + 1 < length ? m_text[at + 1] : 0;
        // Escapes are tested before tags and take both units at once. So "//n" gives a slash and
        // an "n", not a slash and a break, and the "<" of "/<" never reaches the tag test below.
        if (unit == '/' && (next == 'n' || next == '/' || next == '<'))
        {
            pushToken(next == 'n' ? kLineBreak : static_cast<int>(next), color, style);
            at += 2;
            continue;
        }
        if (unit == '<')
        {
            const uint32_t close = m_text.find('>', at + 1);
            // Without a closing ">" or with a tag that readTag refuses, only the "<" is pushed as
            // a character and reading goes on right behind it, so the rest of the tag appears as
            // typed.
            if (close != RBS::String::npos && readTag(at, close, color, style))
            {
                at = close + 1;
                continue;
            }
        }
        pushToken(static_cast<int>(unit), color, style);
        ++at;
    }
}

bool cText::readTag(uint32_t at, uint32_t close, Color& color, int& style)
{
    const bool closing = m_text[at + 1] == '/';
    std::vector<RBS::String>& words = m_tagWords;
    // The ">" lies at least one unit behind the "<", and two behind it in a closing tag, so the
    // range is never reversed. "<>" and "</>" give no words and are shown as typed.
    splitWords(m_text, at + (closing ? 2 : 1), close, words);
    if (words.empty())
        return false;
    const RBS::String& name = words[0];
    if (name == "b")
    {
        // Tags do not nest: a closing tag returns to the regular style, or to white for a colour,
        // whatever was set before the opening one.
        style = closing ? FONT_STYLE_REGULAR : FONT_STYLE_BOLD;
        return true;
    }
    if (name == "color")
    {
        if (closing)
            color = Color();
        else if (words.size() > 1)
        {
            // Channels the text does not give stay white; a text with no number changes nothing.
            Color read(-1.0f, -1.0f, -1.0f, -1.0f);
            // Only the first word after the name is read, so the channels must be written without
            // blanks between them. A channel still at -1 afterwards was not given: red 1 and green
            // 0.5 alone end as 1, 0.5, 1, 1.
            fromString(read, words[1]);
            if (read.r >= 0.0f)
                color = Color(read.r, read.g >= 0.0f ? read.g : 1.0f, read.b >= 0.0f ? read.b : 1.0f,
                              read.a >= 0.0f ? read.a : 1.0f);
        }
        return true;
    }
    if (name == "br")
    {
        pushToken(kLineBreak, color, style);
        return true;
    }
    if (name == "img")
        return readImageTag(words);
    return false;
}

bool cText::readImageTag(const std::vector<RBS::String>& words)
{
    RBS::String source;
    eAlign align = ALIGN_CENTER;
    for (size_t i = 1; i < words.size(); ++i)
    {
        // The first "=" separates name and value, so a value may contain further ones. Words
        // without "=" and unknown attributes are passed over, and a repeated attribute replaces
        // the earlier one.
        const uint32_t equals = words[i].find('=');
        if (equals == RBS::String::npos)
            continue;
        const RBS::String attribute = words[i].substr(0, equals);
        if (attribute == "src")
            source = words[i].substr(equals + 1);
        else if (attribute == "valign")
            align = parseAlignVer(words[i].substr(equals + 1));
    }
    if (source.isEmpty())
        return false;
    // The token's code stays 0, so the tests for breaks, ignored characters and spaces do not
    // match an image.
    sToken& token = m_tokens.emplace_back();
    token.kind = TOKEN_IMAGE;
    token.imageName = source;
    token.imageAlign = align;
    return true;
}

void cText::measure()
{
    ++m_measureCount;
    // Cleared before the work, so a failed measuring is not repeated by each later call; it leaves
    // an empty layout instead.
    m_layoutDirty = false;
    sStyle styles[kFontStyleCount];
    try
    {
        if (fetchStyles(styles))
            measureLines(styles);
    }
    catch (...)
    {
        // A picture or texture that is not loaded: the text shows nothing until it changes.
        m_tokens.clear();
        m_lines.clear();
        m_textWidth = 0.0f;
        m_textHeight = 0.0f;
        throw;
    }
}

void cText::measureLines(const sStyle (&styles)[kFontStyleCount])
{
    // Wrapping turns spaces into breaks inside the tokens, so they are made anew from the text
    // each time; otherwise the breaks of an earlier width would remain.
    tokenize();
    m_lines.clear();
    m_textWidth = 0.0f;
    m_textHeight = 0.0f;

    // A line with no characters on it still gets this height, the smaller of the two styles'.
    const float baseHeight =
        static_cast<float>(std::min(m_fontHeights[FONT_STYLE_REGULAR], m_fontHeights[FONT_STYLE_BOLD]));
    sLine line;
    float lineHeight = baseHeight;
    size_t lineBegin = 0;
    size_t lastSpace = kNoSpace;
    float lastSpaceX = 0.0f;
    int previous = 0;
    bool softBreak = false;
    const auto pushLine = [&](bool hardBreak) {
        line.height = static_cast<float>(m_lineSpacing) + lineHeight;
        // The top is the sum of the heights so far: with a spacing of 2 and elements 20 high the
        // lines start at 0, 22 and 44.
        line.top = m_textHeight;
        line.hardBreak = hardBreak;
        m_lines.push_back(line);
        m_textHeight += line.height;
        m_textWidth = std::max(m_textWidth, line.width);
        line = sLine();
        lineHeight = baseHeight;
        lastSpace = kNoSpace;
        previous = 0;
    };
    // The tallest element and the image offset of tokens [begin, end), as the line holds them.
    const auto remeasureHeights = [&](size_t begin, size_t end) {
        lineHeight = baseHeight;
        line.imageOffset = 0.0f;
        for (size_t i = begin; i < end; ++i)
            addTokenHeight(m_tokens[i], styles, lineHeight, line.imageOffset);
    };

    for (size_t i = 0; i < m_tokens.size(); ++i)
    {
        sToken& token = m_tokens[i];
        // Tokens behind a wrap are visited a second time, and this then replaces their line
        // number.
        token.lineIndex = static_cast<unsigned>(m_lines.size());
        if (token.code == kIgnored)
            continue;
        addTokenHeight(token, styles, lineHeight, line.imageOffset);
        if (token.kind == TOKEN_IMAGE)
        {
            line.width += imageSize(token.imageName).x;
            previous = 0;
            continue;
        }
        // A space that begins at or past the wrap width becomes the break itself, so it adds
        // neither width nor a space to the line. Images and words without an earlier space can run
        // past the width; the line then ends here.
        if (token.code == kSpace && m_wrapWidth != 0.0f && line.width >= m_wrapWidth)
        {
            token.code = kLineBreak;
            softBreak = true;
        }
        if (token.code == kLineBreak)
        {
            // A break made by wrapping is soft, and justification stretches only such lines.
            pushLine(!softBreak);
            softBreak = false;
            lineBegin = i + 1;
            continue;
        }
        const sStyle& style = styles[token.style];
        // The pen before the advance is kept for a space, so a line later cut there does not count
        // that space in its width.
        const float penBefore = line.width;
        line.width += style.metrics->getGlyph(token.code).advance * style.textureSize.x;
        if (token.code == kSpace)
        {
            lastSpace = i;
            lastSpaceX = penBefore;
            // With a wrap width of 100 and characters 10 wide, without kerning, "aaaa bbbbbb"
            // reaches 100 at the fifth "b". The line is cut back to 40, the pen before the space,
            // and all six "b" go to the next line.
            ++line.spaces;
        }
        else if (m_wrapWidth != 0.0f && line.width >= m_wrapWidth && lastSpace != kNoSpace)
        {
            // The line ends at its last space; the words after it are measured again on the next.
            m_tokens[lastSpace].code = kLineBreak;
            // The space was counted when it was passed, but it is a break now and takes no share
            // in justification.
            --line.spaces;
            line.width = lastSpaceX;
            // Without this a tall image or glyph in the words that move down would still raise the
            // line they left.
            remeasureHeights(lineBegin, lastSpace);
            softBreak = true;
            // The loop's increment lands on the former space, which now ends the line through the
            // break branch above. For a space at index 0 the subtraction wraps around and the
            // increment brings it back to 0.
            i = lastSpace - 1;
            continue;
        }
        if (previous != 0)
            line.width += style.metrics->getKerningX(previous, token.code) * style.textureSize.x;
        previous = token.code;
    }
    // The last line has no break token, so it is pushed here, even for an empty text. The number
    // of lines is therefore the number of breaks plus one.
    pushLine(true);
}

void cText::addTokenHeight(const sToken& token, const sStyle (&styles)[kFontStyleCount], float& lineHeight,
                           float& imageOffset) const
{
    if (token.kind == TOKEN_IMAGE)
    {
        const float height = imageSize(token.imageName).y;
        lineHeight = std::max(lineHeight, height);
        const int shift = imageShift(token.imageAlign, height, m_fontHeights[FONT_STYLE_REGULAR]);
        // An image 40 high at the bottom of a 30 high font asks for 10 units of room above the
        // glyphs. A small image has a negative shift and leaves the offset alone.
        imageOffset = std::max(imageOffset, static_cast<float>(shift));
    }
    else if (token.code != kLineBreak && token.code != kIgnored)
        lineHeight = std::max(lineHeight, styles[token.style].height);
}

Vector2 cText::lineStart(const sLine& line) const
{
    // For a text 60 high and centred, the first line starts at -30; at the bottom it starts at
    // -60.
    Vector2 start(0.0f, line.top);
    if (m_alignVer == ALIGN_CENTER)
        start.y -= m_textHeight * 0.5f;
    else if (m_alignVer == ALIGN_BOTTOM)
        start.y -= m_textHeight;
    // A justified wrapped line spans the whole text width.
    const float width = m_justify && !line.hardBreak ? m_textWidth : line.width;
    if (m_alignHor == ALIGN_CENTER)
        start.x = -width * 0.5f;
    else if (m_alignHor == ALIGN_RIGHT)
        start.x = -width;
    return start;
}

float cText::justifiedSpaceWidth(const sLine& line, const sStyle& regular) const
{
    // The text width is that of the widest line, not the wrap width, so the widest line itself has
    // nothing missing and keeps its spaces.
    const float missing = m_textWidth - line.width;
    if (!m_justify || line.hardBreak || line.spaces == 0 || missing <= 0.0f)
        return 0.0f;
    const float spaceAdvance = regular.metrics->getGlyph(kSpace).advance * regular.textureSize.x;
    // The result is the full width of a space, not the extra. With 20 missing and 4 spaces of 5,
    // each becomes (20 + 20) / 4 = 10. A result of 0 means the natural advance.
    return (missing + spaceAdvance * static_cast<float>(line.spaces)) / static_cast<float>(line.spaces);
}

void cText::placeGlyphs()
{
    if (m_layoutDirty)
        measure();
    m_glyphsDirty = false;
    m_glyphsUsed = 0;
    sStyle styles[kFontStyleCount];
    // The lines are empty without a font or after a failed measuring; the glyphs of the earlier
    // text must then disappear.
    if (m_lines.empty() || !fetchStyles(styles))
    {
        hideUnusedGlyphs();
        return;
    }
    // Each line but the last ends in one break token, which needs no picture. Four tokens in two
    // lines need at most 4 - 2 + 1 = 3. Spaces make this an upper limit, and with the pool filled
    // beforehand the indexing below stays in range.
    const size_t needed = m_tokens.size() - m_lines.size() + 1;
    while (m_glyphPictures.size() < needed)
        makeGlyphPicture();

    size_t lineIndex = 0;
    const sLine* line = &m_lines[0];
    Vector2 pen = lineStart(*line);
    float spaceWidth = justifiedSpaceWidth(*line, styles[FONT_STYLE_REGULAR]);
    int previous = 0;
    float carry = 0.0f;
    for (const sToken& token : m_tokens)
    {
        if (token.kind == TOKEN_IMAGE)
        {
            const Vector2 size = imageSize(token.imageName);
            const int shift = imageShift(token.imageAlign, size.y, m_fontHeights[FONT_STYLE_REGULAR]);
            // The line's offset lowers the glyphs, and the shift lifts the image back by its own
            // part: with both at 10 the image starts at the top of the line.
            const Vector2 position(pen.x, pen.y + line->imageOffset - static_cast<float>(shift));
            showPicture(*m_glyphPictures[m_glyphsUsed++], token.imageName, Rect(), rounded(position), Color());
            pen.x += size.x;
            previous = 0;
            continue;
        }
        if (token.code == kIgnored)
            continue;
        if (token.code == kLineBreak)
        {
            if (++lineIndex >= m_lines.size())
                break;
            line = &m_lines[lineIndex];
            pen = lineStart(*line);
            spaceWidth = justifiedSpaceWidth(*line, styles[FONT_STYLE_REGULAR]);
            previous = 0;
            carry = 0.0f;
            continue;
        }
        const sStyle& style = styles[token.style];
        const sGlyph& glyph = style.metrics->getGlyph(token.code);
        if (glyph.advance > 0.0f)
        {
            const Vector2 size = style.textureSize;
            // Only spaces are stretched on a justified line; the other characters keep their
            // advance.
            const float advance = token.code == kSpace && spaceWidth != 0.0f ? spaceWidth : glyph.advance * size.x;
            if (previous != 0)
            {
                const float kerningY = style.metrics->getKerningY(previous, token.code) * size.y;
                // Vertical kerning adds up from pair to pair until a pair has none: 1, 2 and 0 put
                // the glyphs at 1, 3 and 0.
                carry = kerningY == 0.0f ? 0.0f : carry + kerningY;
                pen.x += style.metrics->getKerningX(previous, token.code) * size.x;
            }
            else
                carry = 0.0f;
            // A glyph without a box (a space) shows nothing: an empty rectangle would mean the whole texture.
            if (glyph.right > glyph.left && glyph.bottom > glyph.top)
            {
                const Rect box(Vector2(glyph.left * size.x, glyph.top * size.y),
                               Vector2(glyph.right * size.x, glyph.bottom * size.y));
                // Pen and glyph offset are rounded separately, so a glyph's offset is the same
                // wherever it stands: 10.4 and 1.4 give 11, where their sum would give 12. The pen
                // itself keeps its fraction, so rounding errors do not pile up along the line.
                const Vector2 position = rounded(Vector2(pen.x, pen.y + carry)) +
                                         rounded(Vector2(glyph.offsetX * size.x, glyph.offsetY * size.y)) +
                                         Vector2(0.0f, line->imageOffset);
                showPicture(*m_glyphPictures[m_glyphsUsed++], *style.textureName, box, position, token.color);
            }
            pen.x += advance;
        }
        previous = token.code;
    }
    hideUnusedGlyphs();
}

void cText::hideUnusedGlyphs()
{
    // The pictures are taken from the front of the pool, so those left over from a longer text are
    // all behind the used count.
    for (size_t i = m_glyphsUsed; i < m_glyphPictures.size(); ++i)
    {
        m_glyphPictures[i]->hide();
        m_glyphPictures[i]->disable();
        m_glyphPictures[i]->deactivate();
    }
}

RBS::String cText::asCharacters(const RBS::String& argument) const
{
    return m_parseTags ? escapeTags(argument) : argument;
}

RBS::String escapeTags(const RBS::String& text)
{
    RBS::String escaped;
    // At worst every unit is escaped, which doubles the length. "a/b<c" becomes "a//b/<c", which
    // tokenizeTagged reads back as the original characters; a ">" needs no escape, since no tag is
    // open.
    escaped.reserve(text.length() * 2);
    for (uint32_t at = 0; at < text.length(); ++at)
    {
        const RBS::String::Unit unit = text[at];
        if (unit == '/' || unit == '<')
            escaped += RBS::String::Unit('/');
        escaped += unit;
    }
    return escaped;
}

} // namespace UI
