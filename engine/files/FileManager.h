#pragma once

#include "engine/base/iFileManager.h"
#include "engine/files/PackArchive.h"

#include <list>
#include <map>
#include <memory>
#include <vector>

// The file index and the path roots.
//
// A file-system name is relative to the data folder ("config/config.ini") or starts with a root
// prefix, recognised without regard to case: "common:", "user:", "docs:" or "desktop:". Names are
// case-blind: the index key is normalizePath(name), and each entry keeps the file's real path on
// the case-sensitive disk. A name that would leave its root (one that starts with "/" or "\",
// holds a ".." component or a NUL) is refused everywhere: reading it finds nothing, writing it
// throws, exists() says false, getRealPath() gives the empty string. Operating-system paths are
// not file-system names: code that holds one opens it with openRealFile.
//
// The index is built by scanning the data folder, the common folder and the user folder (the
// listings sorted, so the result never depends on the disk's order; names that differ only in case
// on disk share one key, the one scanned last wins: within a folder the name last in byte order,
// among sibling folders the one first in byte order).
//
// Pack archives: a file of the data folder whose extension is the pack extension, written exactly
// so ("data.arf", not "DATA.ARF"), is opened as a cPackArchive in place of being indexed, and its
// entries are indexed under the pack's folder when no file on disk or earlier pack holds the name
// (packs are found in scan order: a folder's files before its subfolders, the subfolders in
// reverse byte order). Packed files are read-only: writing such a name creates a file on disk that
// wins from then on, copying from one copies nothing, removing one only forgets the name. Pack
// files under the common and user roots are indexed as plain files, never opened: a damaged file
// there cannot stop the start. Packs need the pack key (PackKey.h) to be set first; the key's file
// at the top of the data folder (where an installation keeps it) is not indexed.
// With a language chosen at the start (LanguageChoice.h), every file under
// "local/<language>/" also answers under the name without that folder, in place of any untranslated
// file of that name: writing, copying or removing such a name acts on the translated file.
class cFileManager : public iFileManager
{
public:
    // The data folder is the executable's folder + dataFolderName + "/"; files with the pack
    // extension in it are packs. Reads the application path from config/app.path in the language of
    // the data folder's config/config.ini (local/<language>/config/app.path when the data folder has
    // it): the common and user roots are that path under the XDG state and data folders, the docs and
    // desktop roots the XDG documents and desktop folders. The user root is created, readable by its
    // owner only. Then chooses the language (LanguageChoice::readStartLanguage), which needs the
    // roots; that language's overlay serves every other file. Throws Debug::Exception with the
    // "error_file_not_found" text when
    // config/app.path or config/config.ini is missing, with "Can't determine game folder" when the
    // application path is not a relative path of plain folder names (empty, absolute, "." or ".."),
    // with the pack errors of cPackArchive when a pack of the data folder cannot be read.
    cFileManager(const RBS::String& dataFolderName, const RBS::String& packExtension);
    // The same with the data folder under moduleFolder in place of the executable's folder (tests).
    cFileManager(const RBS::String& dataFolderName, const RBS::String& packExtension, const RBS::String& moduleFolder);
    // Logs "  free pack files" to "game", then closes the packs: no packed file may outlive the manager.
    ~cFileManager() override;

    // Forgets the index and the packs (no packed file may still be open) and scans the disk again;
    // the language and the roots stay, and a user root that is gone is created again as at the start.
    void rescan() override;
    const RBS::String& getDataFolder() const override { return m_dataFolder; }
    const RBS::String& getCommonFolder() const override { return m_rootFolders[ROOT_COMMON]; }
    const RBS::String& getUserFolder() const override { return m_rootFolders[ROOT_USER]; }
    const RBS::String& getDocsFolder() const override { return m_rootFolders[ROOT_DOCS]; }
    const RBS::String& getDesktopFolder() const override { return m_rootFolders[ROOT_DESKTOP]; }
    // Reading needs an indexed name ("error_file_not_found" otherwise). Writing and appending create
    // the missing folders, open the indexed file or a new one under the root, and index its name
    // once it is open ("error_file_cannot_create" for a refused name).
    iFile* open(const RBS::String& name, eFileMode mode) override;
    // Deletes the file of an indexed name and forgets the name; an unindexed name is left alone.
    void remove(const RBS::String& name) override;
    // Copies the file (the translated one when the name answers with it) over the target, creating
    // the target's folders; with addToIndex, a copied file becomes readable. Reports nothing.
    void copy(const RBS::String& from, const RBS::String& to, bool addToIndex) override;
    // Indexed, or found on disk. Never throws.
    bool exists(const RBS::String& name) override;
    // Appends the keys under the folder in key order: every key below it when recursive, else those
    // directly in it. The empty folder is the data folder (its non-recursive listing leaves out the
    // root names); a bare root prefix ("user:", "user:/") lists that root.
    void listFiles(std::list<RBS::String>& out, const RBS::String& folder, bool recursive) override;
    // Renames the file of an indexed name on disk (the target's folders created) and moves its
    // index entry to the target's name. An unindexed source, a refused target name or a failed
    // rename gives false and changes nothing.
    bool rename(const RBS::String& from, const RBS::String& to) override;
    RBS::String getStoredFileName(const RBS::String& name) const override;

    // The operating-system path of a name: the indexed file's, else the path under its root with
    // each existing folder matched case-blind and the rest as written. Empty for a refused name.
    RBS::String getRealPath(const RBS::String& name) const;
    // Indexes the name when its file exists on disk.
    void registerFile(const RBS::String& name);

private:
    enum eRoot
    {
        ROOT_COMMON,
        ROOT_USER,
        ROOT_DOCS,
        ROOT_DESKTOP,
        ROOT_COUNT,
    };

    // Where an indexed file lives: on disk at realPath, or in pack under packedName.
    struct sIndexEntry
    {
        RBS::String realPath; // empty for a packed file
        cPackArchive* pack = nullptr;
        RBS::String packedName{};
    };
    using Index = std::map<RBS::String, sIndexEntry>;

    // Indexes every file under the folder by prefix + its path inside; hidden entries and "CVS"
    // folders are skipped. A folder's files come before its subfolders, sibling subfolders are
    // visited in reverse order, and a later file replaces an earlier one of the same key. With
    // openPacks, pack files are opened and appended to the pack list instead.
    void scanFolder(const RBS::String& rootFolder, const RBS::String& prefix, bool openPacks = false);
    // Indexes the names of the packs, in pack order, that the index does not hold yet.
    void indexPacks();
    void loadLanguage();
    // Enters every file under the language folder under its name without that folder too.
    void applyLanguageOverlay();
    RBS::String readAppPath();
    // Creates the user root; the folders of the application path only its owner may enter.
    void createUserFolder() const;
    void indexRoots();
    // The path of a name not in the index (see getRealPath).
    RBS::String findOnDisk(const RBS::String& name) const;

    RBS::String m_dataFolder;
    RBS::String m_packExtension;
    RBS::String m_appPath;
    RBS::String m_rootFolders[ROOT_COUNT];
    // "local/<language>/", normalized; empty without a language.
    RBS::String m_languageFolder;
    Index m_index;
    // In the order they were found; the index points into them. Declared after the index, so
    // destroyed before it.
    std::vector<std::unique_ptr<cPackArchive>> m_packs;
};
