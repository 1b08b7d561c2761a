/*
 * Paints the extras' menu pictures from plain shapes and pairs each canvas with its file path.
 * makeExtrasPictures drives the work: it calls one painter per picture, button state, sparkle
 * frame or language and collects the results in a list. The painters keep no state between calls,
 * and later fills cover earlier ones, so the order of the fills decides what stays visible.
 * makeExtraLogo refuses a word that does not fit, and its exception leaves the caller without any
 * list.
 */
#include "tools/picture_maker/ExtrasPictures.h"

#include "tools/picture_maker/Lettering.h"
#include "tools/picture_maker/Pictures.h"

#include <cstdio>
#include <stdexcept>

namespace pictures {

namespace {

constexpr sRgba kFrame = {64, 40, 20, 255};
constexpr sRgba kPanelStripe = {150, 112, 64, 255};
// Per state: the extras button's face and the close button's face. The plaque's white caption keeps
// 4.5:1 on every face, the disabled one too.
constexpr sRgba kPlaqueFaces[kButtonStateCount] = {
    kExtrasButtonFace, kButtonFaceColors[1], kButtonFaceColors[2], {100, 100, 100, 255}};
constexpr sRgba kCloseFaces[kButtonStateCount] = {
    {176, 52, 44, 255}, {214, 76, 64, 255}, {132, 36, 30, 255}, {100, 100, 100, 255}};
constexpr sRgba kWhite = {250, 248, 240, 255};
constexpr sRgba kSteel = {150, 156, 170, 255};
constexpr sRgba kRibbon = {200, 40, 60, 255};
constexpr sLettering kRibbonWord = {4.0f, 7.0f, 2.0f, kFrame, kFrame, kSparkleGold};
// The least share of its size the word shrinks to, and stays readable.
constexpr float kLeastWordScale = 2.0f / 3.0f;
// The word keeps this far from its room's sides, its shadow included.
constexpr int kWordMargin = 4;

// Converting before the arithmetic keeps differences such as side(width) - 40 signed; unsigned
// ones would wrap below zero.
int side(unsigned length) { return int(length); }

cCanvas makeExtrasPanel()
{
    cCanvas canvas = makeFramedPanel(kExtrasPanelWidth, kExtrasPanelHeight, kFrame, kExtrasPanelField);
    // A band under the title.
    canvas.fillRect(40, 84, side(kExtrasPanelWidth) - 40, 90, kPanelStripe);
    return canvas;
}

// A plaque with a gift box on it.
cCanvas makeExtrasButton(size_t state)
{
    const int width = side(kExtrasButtonWidth);
    const int height = side(kExtrasButtonHeight);
    cCanvas canvas(kExtrasButtonWidth, kExtrasButtonHeight, kClear);
    canvas.fillRoundedRect(0, 0, width, height, 18.0f, kFrame);
    // Inset by 4 with a radius 4 smaller, so the frame shows as an even border round the corners
    // too.
    canvas.fillRoundedRect(4, 4, width - 4, height - 4, 14.0f, kPlaqueFaces[state]);
    canvas.fillRect(width / 2 - 28, 30, width / 2 + 28, 80, kSparkleGold);
    // The ribbon goes on after the box: upright at x 71 to 79 of a box from 47 to 103, then across
    // its upper part.
    canvas.fillRect(width / 2 - 4, 30, width / 2 + 4, 80, kRibbon);
    canvas.fillRect(width / 2 - 28, 48, width / 2 + 28, 54, kRibbon);
    return canvas;
}

// A four-pointed star that grows and shrinks over the frames.
cCanvas makeSparkle(unsigned frame)
{
    const float c = float(kSparkleSide) / 2.0f;
    // Steps to the nearer end of the cycle, so the last frame leads back into the first: frames 0,
    // 1, 2, 3 give 0, 1, 2, 1 and a reach of 12, 20, 28, 20. The longest still fits the half side
    // of 32.
    const unsigned distanceFromFirst = frame < kSparkleFrameCount - frame ? frame : kSparkleFrameCount - frame;
    const float reach = 12.0f + 8.0f * float(distanceFromFirst);
    const float waist = reach / 4.0f;
    cCanvas canvas(kSparkleSide, kSparkleSide, kClear);
    canvas.fillTriangle(c - waist, c, c + waist, c, c, c - reach, kSparkleGold);
    canvas.fillTriangle(c - waist, c, c + waist, c, c, c + reach, kSparkleGold);
    canvas.fillTriangle(c, c - waist, c, c + waist, c - reach, c, kSparkleGold);
    canvas.fillTriangle(c, c - waist, c, c + waist, c + reach, c, kSparkleGold);
    canvas.fillCircle(c, c, waist, kWhite);
    return canvas;
}

// A round button with a white cross.
cCanvas makeCloseButton(size_t state)
{
    const float c = float(kCloseButtonSide) / 2.0f;
    cCanvas canvas(kCloseButtonSide, kCloseButtonSide, kClear);
    canvas.fillCircle(c, c, c, kFrame);
    canvas.fillCircle(c, c, c - 3.0f, kCloseFaces[state]);
    // Nineteen overlapping dots along each diagonal make strokes with round ends. The outermost
    // reach about 15 pixels from the centre, inside the face's radius of 17.
    for (int step = -9; step <= 9; ++step)
    {
        const float at = float(step);
        canvas.fillCircle(c + at, c + at, 2.5f, kWhite);
        canvas.fillCircle(c + at, c - at, 2.5f, kWhite);
    }
    return canvas;
}

cCanvas makeLock()
{
    cCanvas canvas(40, 48, kClear);
    canvas.fillRing(20.0f, 18.0f, 8.0f, 14.0f, kSteel);
    // Covers the ring from its centre's height down, so that only the upper half remains as the
    // shackle.
    canvas.fillRect(0, 18, 40, 48, kFrame);
    canvas.fillRect(3, 21, 37, 45, kSteel);
    canvas.fillCircle(20.0f, 31.0f, 4.0f, kFrame);
    canvas.fillRect(18, 31, 22, 40, kFrame);
    return canvas;
}

} // namespace

cCanvas makeExtraLogo(const std::string& word)
{
    const auto [wordLeft, wordTop, wordRight, wordBottom] = kExtraLogoWord;
    // The word may take 170 - 50 - 2 * 4 = 112 pixels.
    const sLettering look = fitLettering(word, kRibbonWord, float(wordRight - wordLeft - 2 * kWordMargin));
    // The fitted cell against the full one tells how far the word shrank.
    if (word.empty() || look.cell < kRibbonWord.cell * kLeastWordScale)
        throw std::invalid_argument("the extras' word \"" + word + "\" is empty or too long for the ribbon");
    cCanvas canvas(kExtraLogoWidth, kExtraLogoHeight, kClear);
    canvas.fillRoundedRect(10, 12, 210, 58, 12.0f, kFrame);
    canvas.fillRoundedRect(14, wordTop, 206, wordBottom, 10.0f, kExtrasButtonFace);
    // The stars reach 14 pixels sideways from 36 and 184, so their inner tips end at 50 and 170,
    // just where the word's room begins and ends. Moving either means moving the other.
    for (const float x : {36.0f, 184.0f})
    {
        canvas.fillTriangle(x - 5.0f, 35.0f, x + 5.0f, 35.0f, x, 21.0f, kSparkleGold);
        canvas.fillTriangle(x - 5.0f, 35.0f, x + 5.0f, 35.0f, x, 49.0f, kSparkleGold);
        canvas.fillTriangle(x, 30.0f, x, 40.0f, x - 14.0f, 35.0f, kSparkleGold);
        canvas.fillTriangle(x, 30.0f, x, 40.0f, x + 14.0f, 35.0f, kSparkleGold);
    }
    // The middle of 16 and 54 is 35, the height of the stars' centres.
    paintLettering(canvas, word, float(wordTop + wordBottom) / 2.0f, look);
    return canvas;
}

std::vector<std::pair<std::string, cCanvas>> makeExtrasPictures(const std::vector<sTranslation>& ribbonWords)
{
    std::vector<std::pair<std::string, cCanvas>> pictures;
    pictures.emplace_back("ce/menu/extras_panel.png", makeExtrasPanel());
    for (size_t state = 0; state < kButtonStateCount; ++state)
    {
        pictures.emplace_back(std::string("ce/menu/extras_") + kButtonStateNames[state] + ".png",
                              makeExtrasButton(state));
        pictures.emplace_back(std::string("ce/menu/close_") + kButtonStateNames[state] + ".png",
                              makeCloseButton(state));
    }
    for (unsigned frame = 0; frame < kSparkleFrameCount; ++frame)
    {
        char name[48];
        // Frames count from 0, their files from 01.
        std::snprintf(name, sizeof name, "ce/menu/extras_sparkle/%02u.png", frame + 1);
        pictures.emplace_back(name, makeSparkle(frame));
    }
    pictures.emplace_back("ce/menu/lock.png", makeLock());
    for (size_t language = 0; language < ribbonWords.size(); ++language)
    {
        const std::string folder = language == 0 ? "" : "local/" + ribbonWords[language].language + "/";
        pictures.emplace_back(folder + "ce/menu/logo_extra.png", makeExtraLogo(ribbonWords[language].text));
    }
    return pictures;
}

} // namespace pictures
