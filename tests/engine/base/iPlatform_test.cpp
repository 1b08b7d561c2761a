/*
 * Checks the platform base through a fake: which language it keeps from a list, how it stands in
 * for the global language setting, and how its events reach subscribers. While a platform exists,
 * a language set through it or through Language is seen through both. Destroying it brings back
 * the earlier global value.
 */
#include "engine/base/iPlatform.h"

#include "engine/base/Language.h"
#include "tests/common/FakePlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(Platform, KeepsTheFirstTrimmedPieceOfTheLanguageList)
{
    struct Case
    {
        const char* list;
        const char* expected;
    };
    // The first piece counts even when it is empty, so ",de" gives "" and not "de".
    const Case cases[] = {{"de, en", "de"}, {" fr", "fr"}, {",de", ""}, {"", ""}, {"\t en \r\n", "en"}, {"pt-BR,pt", "pt-BR"}};
    test::FakePlatform platform;
    EXPECT_EQ(platform.getLanguage(), "") << "empty until set";
    for (const Case& c : cases)
    {
        platform.setLanguages(c.list);
        EXPECT_EQ(platform.getLanguage(), c.expected) << c.list;
    }
}

TEST(Platform, TakesOverTheLanguageWhileItExists)
{
    Language::setLanguages("it");
    {
        test::FakePlatform platform;
        EXPECT_EQ(Language::getLanguage(), "") << "the platform's own language counts now";
        Language::setLanguages("de, en");
        EXPECT_EQ(platform.getLanguage(), "de");
        platform.setLanguages("fr");
        EXPECT_EQ(Language::getLanguage(), "fr");
    }
    EXPECT_EQ(Language::getLanguage(), "it") << "without a platform the language kept meanwhile is back";
}

TEST(Platform, FiresItsEventsToTheirSubscribers)
{
    struct sCounter
    {
        void count() { ++calls; }
        int calls = 0;
    };
    sCounter activated;
    sCounter frame;
    test::FakePlatform platform;
    platform.onActivated.add(new MethodDelegate0<sCounter, void>(&activated, &sCounter::count));
    platform.onFrame.add(new MethodDelegate0<sCounter, void>(&frame, &sCounter::count));
    platform.onActivated.fire();
    platform.onFrame.fire();
    platform.onFrame.fire();
    // This event has no subscriber; firing it must leave both counters alone.
    platform.onDeactivated.fire();
    EXPECT_EQ(activated.calls, 1);
    EXPECT_EQ(frame.calls, 2);
}

} // namespace
