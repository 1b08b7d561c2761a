/*
 * Checks how a cloud button is put together from nine pieces of one texture: the corners keep
 * their size, the edges stretch along one axis and the centre along both. rect_center says where
 * the texture is cut, and the caption or a fixed centre size says how large the inside becomes. A
 * new text only marks the layout as dirty, and the next frame places the pieces again, so the
 * tests run a frame before they measure.
 */
#include "engine/ui/CloudButton.h"

#include "tests/common/ButtonFixture.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::messageOf;
using UI::cCloudButton;

// Clouds of the 30 x 30 "cloud.png" cut at 10, 10, 20, 20, in the font "test" (10 units a
// character, 20 high).
class CloudButton : public test::ButtonFixture
{
protected:
    // Registers the faces under the names used by faceKeys at 30 x 30, so that cuts at 10 and 20
    // give nine pieces of 10 x 10. The sizes expected below depend on this.
    CloudButton()
    {
        for (const char* state : {"normal", "hover", "pressed", "disabled"})
            resources.addTexture(std::string("face_") + state + ".png", 30, 30);
    }
    cCloudButton* makeCloud(const std::string& text, const std::string& extra = std::string())
    {
        // The keys name no type. It is rect_center that makes createButton choose a cloud button,
        // and the cast relies on that.
        auto* cloud = static_cast<cCloudButton*>(
            createButton(faceKeys() + "rect_center = 10, 10, 20, 20\nfont = test\n" + extra));
        cloud->setText(RBS::String::fromUtf8(text));
        return cloud;
    }
    static Rect rectOf(cCloudButton& cloud, cCloudButton::ePiece piece)
    {
        return cloud.getPiece(piece)->getTextureRect();
    }
};

TEST_F(CloudButton, StretchesItsNinePiecesAroundTheCaption)
{
    cCloudButton* cloud = makeCloud("ABCDEFGHIJ"); // 100 x 20
    frame();
    EXPECT_EQ(cloud->getControlType(), UI::CONTROL_TYPE_CLOUD_BUTTON);
    // The inside is the caption plus 6 on each axis, 106 x 26, and dividing by the 10 x 10 centre
    // gives 10.6 and 2.6. The outer pieces add 10 on each side: 106 + 20 = 126 and 26 + 20 = 46.
    EXPECT_EQ(cloud->getPiece(cCloudButton::PIECE_CENTER)->getScale(), Vector2(10.6f, 2.6f));
    EXPECT_EQ(cloud->getFullSize(), Vector2(126, 46));
    EXPECT_EQ(cloud->getSize(), Vector2(126, 46)) << "the hit area covers the cloud";

    // Positions are the centres of the pieces, measured from the middle of the cloud: half the
    // inside plus half a piece, 53 + 5 = 58 across and 13 + 5 = 18 down.
    const struct
    {
        cCloudButton::ePiece piece;
        Rect rect;
        Vector2 position;
        Vector2 scale;
        float depth;
    } pieces[] = {
        // Inner half size (53, 13).
        {cCloudButton::PIECE_LEFT, {{0, 10}, {10, 20}}, {-58, 0}, {1, 2.6f}, 0.1f},
        {cCloudButton::PIECE_TOP_LEFT, {{0, 0}, {10, 10}}, {-58, -18}, {1, 1}, 0.2f},
        {cCloudButton::PIECE_TOP, {{10, 0}, {20, 10}}, {0, -18}, {10.6f, 1}, 0.1f},
        {cCloudButton::PIECE_TOP_RIGHT, {{20, 0}, {30, 10}}, {58, -18}, {1, 1}, 0.2f},
        {cCloudButton::PIECE_RIGHT, {{20, 10}, {30, 20}}, {58, 0}, {1, 2.6f}, 0.1f},
        {cCloudButton::PIECE_BOTTOM_RIGHT, {{20, 20}, {30, 30}}, {58, 18}, {1, 1}, 0.2f},
        {cCloudButton::PIECE_BOTTOM, {{10, 20}, {20, 30}}, {0, 18}, {10.6f, 1}, 0.1f},
        {cCloudButton::PIECE_BOTTOM_LEFT, {{0, 20}, {10, 30}}, {-58, 18}, {1, 1}, 0.2f},
        {cCloudButton::PIECE_CENTER, {{10, 10}, {20, 20}}, {0, 0}, {10.6f, 2.6f}, 0.0f},
    };
    for (const auto& p : pieces)
    {
        UI::cPicture& picture = *cloud->getPiece(p.piece);
        EXPECT_EQ(picture.getTextureRect().min, p.rect.min) << p.piece;
        EXPECT_EQ(picture.getTextureRect().max, p.rect.max) << p.piece;
        EXPECT_EQ(picture.getPosition(), p.position) << p.piece;
        EXPECT_EQ(picture.getScale(), p.scale) << p.piece;
        EXPECT_FLOAT_EQ(picture.getDepth(), p.depth) << p.piece;
        EXPECT_TRUE(picture.isAutoFiltering()) << p.piece;
        EXPECT_EQ(picture.getPictureName(), RBS::String("face_normal.png")) << p.piece;
    }
    EXPECT_FLOAT_EQ(cloud->getCaption()->getDepth(), 0.3f);
}

TEST_F(CloudButton, AFixedCentreSizeIgnoresTheCaption)
{
    // center_size is the whole inside, with no border added: 80 / 10 = 8 and 30 / 10 = 3, and the
    // outer pieces bring it to 100 x 50.
    cCloudButton* cloud = makeCloud("ABCDEFGHIJ", "center_size = 80, 30\n");
    frame();
    EXPECT_EQ(cloud->getPiece(cCloudButton::PIECE_CENTER)->getScale(), Vector2(8, 3));
    EXPECT_EQ(cloud->getFullSize(), Vector2(100, 50));
    cloud->setText("A");
    frame();
    EXPECT_EQ(cloud->getFullSize(), Vector2(100, 50));
}

TEST_F(CloudButton, ANewCaptionIsLaidOutAtTheNextUpdate)
{
    cCloudButton* cloud = makeCloud("ABCDEFGHIJ", "size = 20, 20\n");
    frame();
    // Until the next frame the pieces keep the old scale. Then five characters give 50 + 6 = 56, a
    // scale of 5.6.
    cloud->setText("ABCDE");
    EXPECT_TRUE(cloud->isLayoutDirty());
    EXPECT_EQ(cloud->getPiece(cCloudButton::PIECE_CENTER)->getScale(), Vector2(10.6f, 2.6f));
    frame();
    EXPECT_FALSE(cloud->isLayoutDirty());
    EXPECT_EQ(cloud->getPiece(cCloudButton::PIECE_CENTER)->getScale(), Vector2(5.6f, 2.6f));
    EXPECT_EQ(cloud->getSize(), Vector2(20, 20)) << "a size of its own stays";
    cloud->setText("ABCDE");
    EXPECT_FALSE(cloud->isLayoutDirty()) << "the same text";
}

TEST_F(CloudButton, ATextureRectCutsOnlyThatPart)
{
    // The rectangle trims the outer pieces: left 10 - 2 = 8, right 25 - 20 = 5, top 10, bottom 28
    // - 20 = 8. With a zero border the inside is just the 100 x 20 caption.
    cCloudButton* cloud = makeCloud("ABCDEFGHIJ", "texture_rect = 2, 0, 25, 28\nborder = 0, 0\n");
    frame();
    EXPECT_EQ(rectOf(*cloud, cCloudButton::PIECE_LEFT).min, Vector2(2, 10));
    EXPECT_EQ(rectOf(*cloud, cCloudButton::PIECE_BOTTOM_RIGHT).max, Vector2(25, 28));
    EXPECT_EQ(cloud->getFullSize(), Vector2(8 + 5 + 100, 10 + 8 + 20));
}

TEST_F(CloudButton, EachStateShowsItsTextureOnEveryPiece)
{
    cCloudButton* cloud = makeCloud("AB", "position = 300, 300\ntext_offset_hover = 0, 4\n");
    moveTo({300, 300});
    // The pieces are numbered from 0 without gaps, so this loop reaches all of them.
    for (int piece = 0; piece < cCloudButton::kPieceCount; ++piece)
        EXPECT_EQ(cloud->getPiece(cCloudButton::ePiece(piece))->getPictureName(), RBS::String("face_hover.png"));
    EXPECT_EQ(cloud->getCaption()->getPosition(), Vector2(0, 4));
    EXPECT_EQ(rectOf(*cloud, cCloudButton::PIECE_CENTER).max, Vector2(20, 20)) << "cut again after the new picture";
}

TEST_F(CloudButton, RefusesToCloneAndACentreWithoutArea)
{
    cCloudButton* cloud = makeCloud("AB");
    EXPECT_EQ(messageOf([&] { cloud->clone(root); }), "clone yourself!");
    // The first centre has no width and the second no height. The scale is the inside divided by
    // the centre, so either would mean a division by zero.
    for (const char* centre : {"rect_center = 10, 10, 10, 20\n", "rect_center = 10, 10, 20, 10\n"})
    {
        const std::string message =
            messageOf([&] { createButton("button_type = cloud_button\n" + faceKeys() + centre); });
        // The message must lead to the mistake, so it has to contain the key, the section and the
        // file.
        EXPECT_NE(message.find("rect_center"), std::string::npos) << message;
        EXPECT_NE(message.find("'B'"), std::string::npos) << message;
        EXPECT_NE(message.find(".ini"), std::string::npos) << message;
    }
}

TEST_F(CloudButton, TheCentreMayComeFromAnIncludedSection)
{
    resources.addIni("look.ini", "[LOOK]\n" + faceKeys() + "font = test\n");
    // Faces and font arrive through the include, while rect_center stands in the button's own
    // section. Put together they give the same 126 x 46 as a cloud with its keys in one place.
    auto* cloud = static_cast<cCloudButton*>(
        createButton("ini = look.ini\ntag = LOOK\nbutton_type = cloud_button\nrect_center = 10, 10, 20, 20\n"));
    cloud->setText("ABCDEFGHIJ");
    frame();
    EXPECT_EQ(cloud->getFullSize(), Vector2(126, 46));
}

} // namespace
