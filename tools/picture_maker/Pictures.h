#pragma once

#include "tools/picture_maker/Canvas.h"

// The pictures of the data folder that the program draws, with the sizes and colours the tests of
// the running program check.
namespace pictures {

// The window icon.
constexpr unsigned kIconSide = 32;

// The test card the program shows over its game area: a frame, a grid, colour bars, a grey ramp,
// a ring in the middle and a triangle of its own colour in each corner, so that a flipped or
// mirrored picture shows at once.
constexpr unsigned kTestCardWidth = 512;
constexpr unsigned kTestCardHeight = 384;
// The corner triangles' legs, in pixels of the card.
constexpr int kCornerSize = 64;
constexpr sRgba kTopLeftCorner = {224, 48, 40, 255};
constexpr sRgba kTopRightCorner = {40, 192, 72, 255};
constexpr sRgba kBottomLeftCorner = {48, 88, 224, 255};
constexpr sRgba kBottomRightCorner = {232, 208, 48, 255};

// The side fillers: diagonal stripes of two browns, darker at the edge that meets the game area
// (the right edge of the left filler, the left edge of the right one). The colours survive the
// R5G6B5 format config/texture.description gives them.
constexpr unsigned kFillerWidth = 64;
constexpr unsigned kFillerHeight = 256;
constexpr sRgba kFillerDark = {90, 61, 41, 255};
constexpr sRgba kFillerLight = {140, 101, 58, 255};
constexpr sRgba kFillerEdge = {58, 36, 25, 255};

// The test screen's animations. A sheet of eight numbered frames, four by two, row by row from the
// top left; and a frame folder of four numbered pictures ("01.png" to "04.png"). Each frame is one
// colour of its own with a white border and its number as a row of white pips below the middle.
constexpr unsigned kSheetFrameSide = 64;
constexpr unsigned kSheetColumns = 4;
constexpr unsigned kSheetRows = 2;
constexpr unsigned kSheetFrameCount = kSheetColumns * kSheetRows;
constexpr unsigned kFolderFrameSide = 48;
constexpr unsigned kFolderFrameCount = 4;
constexpr sRgba kSheetFrameColors[kSheetFrameCount] = {{200, 60, 50, 255},  {220, 140, 40, 255}, {200, 200, 50, 255},
                                                       {80, 180, 70, 255},  {50, 170, 170, 255}, {60, 100, 210, 255},
                                                       {140, 80, 200, 255}, {200, 70, 150, 255}};
constexpr sRgba kFolderFrameColors[kFolderFrameCount] = {
    {120, 40, 30, 255}, {30, 110, 50, 255}, {30, 60, 130, 255}, {110, 100, 30, 255}};

// The test screen's progress bar: a dark trough and a bar picture whose full bar lies in
// kBarRect (left, top, right, bottom), as config/test_screen.ini gives it.
constexpr unsigned kBarWidth = 256;
constexpr unsigned kBarHeight = 32;
constexpr int kBarRect[4] = {8, 8, 248, 24};

// The picture the test screen's paragraph shows in its text: an opaque square, a blue tile with a
// white frame and a yellow dot, so that it can be found pixel for pixel.
constexpr unsigned kTextIconSide = 24;
constexpr sRgba kTextIconFill = {40, 110, 200, 255};

// The mouse cursor: 32 x 32 pictures with only fully opaque and fully clear pixels. Three states of
// one arrow pointer whose tip is at kCursorTip, each filled with its own colour over a dark outline;
// and eight scrolling arrows, a dark disc with a white arrow from its centre toward one of the eight
// directions, in the order up, up-right, right, down-right, down, down-left, left, up-left.
constexpr unsigned kCursorSide = 32;
constexpr int kCursorTip[2] = {1, 1};
constexpr unsigned kCursorStateCount = 3;
constexpr const char* kCursorStateNames[kCursorStateCount] = {"normal", "active", "pressed"};
constexpr sRgba kCursorStateColors[kCursorStateCount] = {
    {250, 250, 244, 255}, {250, 200, 60, 255}, {120, 190, 250, 255}};
constexpr sRgba kCursorOutline = {24, 24, 28, 255};
constexpr unsigned kCursorArrowCount = 8;
constexpr const char* kCursorArrowNames[kCursorArrowCount] = {"u", "ur", "r", "dr", "d", "dl", "l", "ul"};
// The buttons' faces, one palette for the panels, the dialogs and the menus: a face per state
// (normal, hover, pressed, disabled), dark wood under light captions, hover lighter, pressed darker,
// disabled grey. A face's lit top is its colour scaled by kButtonTopLight; white and cream captions
// keep 4.5:1 on every part of every face, the disabled one's too. The test screen's check button's
// checked faces add a yellow square in the face's left part. The width holds the longest language's
// captions ("Português (Brasil)" on the options dialog's language button).
constexpr unsigned kButtonFaceWidth = 130;
constexpr unsigned kButtonFaceHeight = 40;
// The panel family (docs/art.md): the parchment in a dark wooden rim that a player reads dark ink
// on (dialogs, messages, the guide, the level panels, the tutorial, the bars), and the board of dark
// stained wood that carries light lettering (the menus' boxes and plates, the name field, the name
// board). Every panel's face is one of the two.
constexpr sRgba kPanelParchment = {238, 222, 184, 255};
constexpr sRgba kPanelBoard = {70, 48, 28, 255};
constexpr sRgba kPanelRim = {64, 40, 20, 255};

constexpr unsigned kButtonStateCount = 4;
constexpr const char* kButtonStateNames[kButtonStateCount] = {"normal", "hover", "pressed", "disabled"};
constexpr sRgba kButtonFaceColors[kButtonStateCount] = {
    {96, 60, 30, 255}, {126, 80, 40, 255}, {70, 44, 22, 255}, {80, 80, 80, 255}};
constexpr float kButtonTopLight = 1.2f;
constexpr sRgba kCheckMarkColor = {240, 210, 40, 255};
// The mark's square, left, top, right, bottom, in face pixels.
constexpr int kCheckMarkRect[4] = {10, 10, 30, 30};
// The nine-piece cloud: 30 x 30, its stretchable centre 10, 10, 20, 20, a dark rim around a
// light fill.
constexpr unsigned kCloudSide = 30;
constexpr sRgba kCloudFill = kPanelParchment;
constexpr sRgba kCloudRim = {90, 70, 40, 255};
// The scroll bar: a track, a slider, and a minus and a plus button.
constexpr unsigned kTrackWidth = 240;
constexpr unsigned kTrackHeight = 12;
constexpr unsigned kSliderWidth = 16;
constexpr unsigned kSliderHeight = 28;
constexpr unsigned kStepButtonSide = 24;
constexpr sRgba kSliderColor = {220, 120, 40, 255};

// A menu panel: a frame 8 pixels wide with corners of 24 around a field with corners of 18.
cCanvas makeFramedPanel(unsigned width, unsigned height, sRgba frame, sRgba field);

// The window icon; larger sides (the desktop's icon theme) paint the same design smoothly.
cCanvas makeIcon(unsigned side = kIconSide);
cCanvas makeTestCard();
// The left filler, or the right one (its mirror image).
cCanvas makeFiller(bool right);
cCanvas makeSheet();
// Frame number 1 to kFolderFrameCount of the frame folder.
cCanvas makeFolderFrame(unsigned number);
cCanvas makeBarBackground();
cCanvas makeBar();
cCanvas makeTextIcon();
// The debug overlay's background: one white pixel, scaled and tinted by the overlay.
cCanvas makeDebugBackground();

// State 0 to kCursorStateCount - 1.
cCanvas makeCursor(unsigned state);
// Arrow 0 to kCursorArrowCount - 1.
cCanvas makeCursorArrow(unsigned arrow);

// A button face in the state, `width` wide (the level complete panel's are wider than the test
// screen's).
cCanvas makeButtonFace(unsigned state, bool checked, unsigned width = kButtonFaceWidth);
// The dialogs' check button faces: a button face kCheckFaceWidth wide with a box in its left part,
// empty while the option is off, a tick in it while it is on; the caption stands right of the box.
constexpr unsigned kCheckFaceWidth = 164;
constexpr int kCheckBoxRect[4] = {9, 9, 31, 31};
constexpr sRgba kCheckTickColor = {28, 104, 36, 255};
cCanvas makeCheckFace(unsigned state, bool checked);
cCanvas makeCloud();
cCanvas makeTrack();
cCanvas makeSlider();
// The minus button, or the plus button.
cCanvas makeStepButton(bool plus);
// The test screen's panels and effects: a plate for the aligned panels (an opaque rounded tile of
// one colour with a lighter border, so its edges can be found), a round glow for the highlighted
// and effect pictures, and a strip of diagonal stripes that the texture scroller slides.
constexpr unsigned kPlateWidth = 96;
constexpr unsigned kPlateHeight = 64;
constexpr sRgba kPlateFill = {70, 40, 120, 255};
constexpr sRgba kPlateBorder = {170, 140, 230, 255};
constexpr unsigned kGlowSide = 32;
constexpr sRgba kGlowCentre = {255, 250, 210, 255};
constexpr unsigned kStripesWidth = 128;
constexpr unsigned kStripesHeight = 16;

cCanvas makePlate();
cCanvas makeGlow();
cCanvas makeStripes();

// The common panels the test screen shows: the fade's black cover, the loading screen's panel and
// bar, the screen frame's pieces (a side piece, a top strip and a taller bottom strip that the frame
// cuts to the top one's height; dark enough that no channel passes 150, so that it never counts as
// a lit text pixel) and the page window's panel and page pictures.
constexpr unsigned kFadeSide = 8;
constexpr unsigned kLoaderWidth = 360;
constexpr unsigned kLoaderHeight = 120;
constexpr sRgba kLoaderFill = {88, 50, 22, 255};
constexpr unsigned kLoaderBarWidth = 288;
constexpr unsigned kLoaderBarHeight = 24;
constexpr sRgba kLoaderBarBack = {52, 30, 14, 255};
constexpr sRgba kLoaderBarColor = {236, 180, 60, 255};
constexpr unsigned kFrameThickness = 6;
constexpr unsigned kFrameSideHeight = 768;
constexpr unsigned kFrameStripWidth = 32;
constexpr sRgba kFrameColor = {145, 112, 42, 255};
constexpr sRgba kFrameShade = {95, 70, 25, 255};
constexpr unsigned kPagePanelWidth = 480;
constexpr unsigned kPagePanelHeight = 360;
constexpr sRgba kPagePanelFill = kPanelParchment;
constexpr sRgba kPagePanelBorder = {110, 80, 50, 255};
constexpr unsigned kPagePictureSide = 96;
constexpr unsigned kPagePictureCount = 3;

cCanvas makeFadeCover();
cCanvas makeLoaderPanel();
cCanvas makeLoaderBar(bool filled);
cCanvas makeFrameSide();
// The top strip, or the bottom one, twice as tall.
cCanvas makeFrameStrip(bool bottom);
cCanvas makePagePanel();
// Page picture 1 to kPagePictureCount.
cCanvas makePagePicture(unsigned number);
// The common dialogs: an opaque rounded box of the panels' parchment in a wooden frame, in a large size
// (options, credits) and a small one (messages and questions), and a veil of one dark translucent
// colour that the quit and web-link questions stretch over the game area.
constexpr unsigned kDialogBoxWidth = 480;
constexpr unsigned kDialogBoxHeight = 360;
constexpr unsigned kDialogSmallWidth = 440;
constexpr unsigned kDialogSmallHeight = 220;
constexpr sRgba kDialogFill = kPanelParchment;
constexpr sRgba kDialogRim = kPanelRim;
constexpr unsigned kDialogFadeSide = 16;
constexpr sRgba kDialogFade = {0, 0, 0, 150};

// The large box, or the small one.
cCanvas makeDialogBox(bool large);
cCanvas makeDialogFade();
// The test screen's text entry and list: a name field (a dark plate whose rim lights up while it
// has the focus), list items (a plate of one colour, another while selected) and a vertical track
// and slider for the list's scroll bar.
constexpr unsigned kFieldWidth = 200;
constexpr unsigned kFieldHeight = 32;
constexpr sRgba kFieldFill = kPanelBoard;
constexpr sRgba kFieldRim = {150, 112, 64, 255};
constexpr sRgba kFieldRimActive = {240, 200, 80, 255};
constexpr unsigned kItemWidth = 56;
constexpr unsigned kItemHeight = 28;
constexpr sRgba kItemColor = {40, 90, 60, 255};
constexpr sRgba kItemSelectedColor = {200, 60, 90, 255};
constexpr unsigned kListTrackWidth = 12;
constexpr unsigned kListTrackHeight = 84;
constexpr unsigned kListSliderWidth = 24;
constexpr unsigned kListSliderHeight = 12;
constexpr sRgba kListSliderColor = {90, 200, 230, 255};

// Without focus, or with it.
cCanvas makeField(bool active);
// A plain item, or a selected one.
cCanvas makeListItem(bool selected);
cCanvas makeListTrack();
cCanvas makeListSlider();

} // namespace pictures
