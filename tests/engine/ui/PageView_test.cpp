/*
 * Checks that a page view turns the control sections of a page ini into children and holds a
 * reference on the pictures its sections name until the view is deleted. The fixture makes one
 * view at (100, 100) and feeds it pages through a helper that registers the text as an ini first.
 * The tests then read the reference counts in the fake resources, the view's children and its list
 * of held pictures.
 */
#include "engine/ui/PageView.h"

#include "engine/ui/ControlFactory.h"
#include "tests/common/MessageOf.h"
#include "tests/common/PictureFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PageViewTest : public test::PictureFixture
{
protected:
    PageViewTest()
    {
        // The missing-picture test compares the whole message, in which #name# has been replaced
        // by the picture's name.
        strings.strings["error_resource_not_loaded"] = "Resource '#name#' is not loaded.";
        resources.addTexture("one.png", 32, 32);
        resources.addTexture("two.png", 32, 32);
        view = loadControl<PageView>("position = 100, 100\n");
    }

    // The page ini "page<n>.ini" of that text, handed to the view.
    void loadPage(const std::string& text)
    {
        // The counter gives page1.ini, then page2.ini, so a second page doesn't share the first
        // one's ini name.
        const std::string name = "page" + std::to_string(++m_pages) + ".ini";
        resources.addIni(name, text);
        view->loadPage(*resources.getIni(RBS::String::fromUtf8(name)));
    }
    int references(const std::string& name) { return resources.references[name]; }

    PageView* view = nullptr;

private:
    int m_pages = 0;
};

TEST_F(PageViewTest, HoldsEveryPictureItsSectionsNameUntilItGoes)
{
    loadPage("[A]\ncontrol = picture\npicture = one.png\nposition = 10, 0\n"
             "[B]\ncontrol = picture\npicture = one.png\n"
             "[NOTE]\npicture = two.png\n");
    EXPECT_EQ(references("one.png"), 2) << "named twice, loaded twice";
    EXPECT_EQ(references("two.png"), 1) << "a section that is no control still has its picture loaded";
    // Three sections give two children, since NOTE has no control key.
    ASSERT_EQ(view->getChildren().size(), 2u);
    // The view's (100, 100) plus section A's (10, 0).
    EXPECT_EQ(view->getChildren()[0]->getWorldPosition(), Vector2(110, 100)) << "placed within the view";
    UI::deleteControl(view);
    EXPECT_EQ(references("one.png"), 0);
    EXPECT_EQ(references("two.png"), 0);
}

TEST_F(PageViewTest, AnEmptyPageMakesAndHoldsNothing)
{
    loadPage("");
    EXPECT_TRUE(view->getChildren().empty());
    EXPECT_TRUE(view->getHeldPictures().empty());
}

TEST_F(PageViewTest, ASecondPageAddsToTheFirst)
{
    loadPage("[A]\ncontrol = picture\npicture = one.png\n");
    loadPage("[B]\ncontrol = picture\npicture = two.png\n");
    EXPECT_EQ(view->getChildren().size(), 2u);
    EXPECT_EQ(references("one.png"), 1) << "nothing is released before the view goes";
    EXPECT_EQ(view->getHeldPictures(), (std::vector<RBS::String>{"one.png", "two.png"}));
}

TEST_F(PageViewTest, AMissingPictureIsTheResourceError)
{
    EXPECT_EQ(test::messageOf([&] { loadPage("[A]\ncontrol = picture\npicture = gone.png\n"); }),
              "Resource 'gone.png' is not loaded.");
    UI::deleteControl(view);
    EXPECT_EQ(references("gone.png"), 0) << "what was taken is still let go";
}

} // namespace
