/*
 * Checks how a group's folders and files become a list of files to load, and how two such lists
 * are compared when groups change. Files live in a fake file manager, so only their names matter.
 */
#include "app/LoadList.h"

#include "tests/common/FakeFileManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> utf8(const std::vector<RBS::String>& names)
{
    std::vector<std::string> result;
    for (const RBS::String& name : names)
        result.push_back(name.toUtf8());
    return result;
}

TEST(LoadList, CollectsTheGroupsFilesByKeyOnceEachInOrder)
{
    test::FakeFileManager files;
    for (const char* name : {"game/b.png", "game/a.ini", "game/deep/c.png", "levels/01/start_01.png", "other/x.png"})
        files.setFile(name, "x");
    LoadList group;
    // The flag says whether subfolders count: without it "game/deep/c.png" stays out.
    group.addFolder("Game", false);
    group.addFolder("levels/01", true);
    // Another spelling of a file the folder above already brings; both must end up as one name.
    group.addFile("Levels\\01\\START_01.png");
    group.addFile("game/b.png");

    std::list<RBS::String> listed;
    group.collectFiles(listed);
    // Two files from "game", one from "levels/01" and the two single files; the duplicates go only
    // in collectGroupFiles, which leaves three.
    EXPECT_EQ(listed.size(), 5u) << "the entries as they stand";
    EXPECT_EQ(listed.back(), "game/b.png");
    EXPECT_EQ(utf8(collectGroupFiles(group)),
              (std::vector<std::string>{"game/a.ini", "game/b.png", "levels/01/start_01.png"}));
}

TEST(LoadList, LeavesOutTheFilesItIsToldToWhateverTheirSpelling)
{
    test::FakeFileManager files;
    for (const char* name : {"game/a.png", "game/guide/page_01.png", "game/guide/page_02.png", "game/guide/panel.png"})
        files.setFile(name, "x");
    LoadList group;
    group.addFolder("game", true);
    group.leaveOut("Game\\Guide\\PAGE_01.png");
    group.leaveOut("game/guide/page_02.png");
    // Leaving out a file that does not exist has no effect.
    group.leaveOut("game/guide/not_there.png");

    EXPECT_EQ(utf8(collectGroupFiles(group)), (std::vector<std::string>{"game/a.png", "game/guide/panel.png"}));
    EXPECT_EQ(group.getEntries().size(), 1u) << "a file left out is no entry";
}

TEST(LoadList, TellsWhatToReleaseAndWhatToLoad)
{
    // Both lists are sorted, as collectGroupFiles returns them. "b" and "d" are in both, so they
    // are neither released nor loaded again.
    const std::vector<RBS::String> oldFiles = {"a", "b", "d", "f"};
    const std::vector<RBS::String> newFiles = {"b", "c", "d", "e", "g"};
    const sGroupChange change = diffGroups(oldFiles, newFiles);
    EXPECT_EQ(utf8(change.toRelease), (std::vector<std::string>{"a", "f"}));
    EXPECT_EQ(utf8(change.toLoad), (std::vector<std::string>{"c", "e", "g"}));
    EXPECT_TRUE(diffGroups(newFiles, newFiles).toLoad.empty());
    EXPECT_EQ(utf8(diffGroups({}, newFiles).toLoad).size(), newFiles.size());
}

} // namespace
