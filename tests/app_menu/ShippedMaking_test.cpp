// The shipped making-of screen and its galleries: three gallery buttons naming two shipped
// galleries, every picture one the picture maker paints (a 400 x 200 and a 300 x 300 among them),
// and every text they name in the extra content's string table in English and German.

#include "engine/files/Ini.h"
#include "tests/app_menu/ShippedTexts.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tools/picture_maker/GalleryPictures.h"

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kMaking = "ce/config/menu/screen_making.ini";

// The sections whose control is the class.
std::vector<RBS::String> sectionsOf(const cIni& ini, const char* controlClass)
{
    // The result keeps the order in which getSections gives the sections, and is empty if none has
    // that class.
    std::list<RBS::String> sections;
    ini.getSections(sections);
    std::vector<RBS::String> result;
    for (const RBS::String& section : sections)
        if (ini.getValue(section, "control") == controlClass)
            result.push_back(section);
    return result;
}

// Finds the entry by its whole path: the gallery folder plus the entry's name must equal the path
// exactly. The pointer leads into the picture maker's own table, and is null for a picture that is
// not in it.
const pictures::sGalleryImage* paintedImage(const RBS::String& path)
{
    for (const pictures::sGalleryImage& image : pictures::kGalleryImages)
        if (path == RBS::String("ce/menu/gallery/") + image.name)
            return &image;
    return nullptr;
}

// Follows the references down from the making-of screen: buttons name galleries, galleries hold
// thumbnails, and thumbnails name pictures. Text keys are gathered on the way.
TEST(ShippedMaking, ThreeButtonsOpenTwoGalleriesOfPaintedPicturesWithTheirTextsInEnglishAndGerman)
{
    test::RecordingLogManager logs;
    test::FakeFileManager files;
    files.setFile(kMaking, test::asset(kMaking));
    const cIni making(kMaking);
    test::NamedKeys keys = {{making.getValue("TEXT_TITLE", "string"), "TEXT_TITLE"},
                            {making.getValue("BUTTON_BACK", "text"), "BUTTON_BACK"},
                            {making.getValue("GALLERY_BUTTON_POPUP", "text"), "GALLERY_BUTTON_POPUP"}};
    const std::vector<RBS::String> buttons = sectionsOf(making, "gallery_button");
    EXPECT_EQ(buttons.size(), 3u);
    // A set, so a gallery named by two buttons counts and is read once: three buttons give two
    // entries.
    std::set<RBS::String> galleries;
    for (const RBS::String& button : buttons)
    {
        keys.emplace_back(making.getValue(button, "text"), button.toUtf8());
        galleries.insert(making.getValue(button, "gallery"));
    }
    EXPECT_EQ(galleries.size(), 2u) << "two buttons share a gallery";
    // Width first, then height, over the pictures of both galleries.
    std::set<std::pair<unsigned, unsigned>> sizes;
    for (const RBS::String& gallery : galleries)
    {
        const std::string name = gallery.toUtf8();
        // The gallery's path comes from the button's key, so a button naming a file that is not
        // shipped shows up here or in the checks below.
        files.setFile(name, test::asset(name));
        const cIni ini(gallery);
        keys.emplace_back(ini.getValue("TEXT_TITLE", "string"), name);
        keys.emplace_back(ini.getValue("BUTTON_BACK", "text"), name);
        // Checked for being present only; the curve's content is not looked at.
        EXPECT_FALSE(ini.getValue("BUTTON_BACK", "curve").isEmpty()) << name;
        const std::vector<RBS::String> thumbnails = sectionsOf(ini, "thumbnail");
        EXPECT_FALSE(thumbnails.empty()) << name;
        for (const RBS::String& thumbnail : thumbnails)
        {
            keys.emplace_back(ini.getValue(thumbnail, "title"), name);
            const pictures::sGalleryImage* image = paintedImage(ini.getValue(thumbnail, "image"));
            // An assertion that ends the test, because the next line reads through the pointer.
            ASSERT_NE(image, nullptr) << ini.getValue(thumbnail, "image").toUtf8();
            sizes.insert({image->width, image->height});
        }
    }
    // A set holds each size once, so 1 means that at least one picture has it, not exactly one.
    EXPECT_EQ(sizes.count({400u, 200u}), 1u);
    EXPECT_EQ(sizes.count({300u, 300u}), 1u);
    // Comes last, when the keys of the screen and of both galleries have been gathered.
    test::expectShippedTexts(files, keys);
}

} // namespace
