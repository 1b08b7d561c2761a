#include "engine/files/FileManager.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Language.h"
#include "engine/base/Path.h"
#include "engine/base/iLogManager.h"
#include "engine/files/AppPath.h"
#include "engine/files/ByteBuffer.h"
#include "engine/files/FileSystem.h"
#include "engine/files/LanguageChoice.h"
#include "engine/files/PackKey.h"
#include "engine/files/PackedFile.h"
#include "engine/files/ReadWholeFile.h"
#include "engine/files/RealFile.h"
#include "engine/os/CaseBlindPath.h"
#include "engine/os/FileIdentity.h"
#include "engine/os/PosixFileSystem.h"
#include "engine/os/PrivateFolder.h"

#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// In the order of cFileManager::eRoot.
const char* const kRootPrefixes[] = {"common:", "user:", "docs:", "desktop:"};

bool isSeparator(uint32_t unit) { return unit == '/' || unit == '\\'; }

// True when the name continues at `start` with the root prefix, its letters in any case.
bool hasRootPrefixAt(const RBS::String& name, uint32_t start, const char* prefix)
{
    for (; *prefix; ++prefix, ++start)
        if (start >= name.length() || RBS::toLowerUnit(name[start]) != uint32_t(*prefix))
            return false;
    return true;
}

Debug::Exception fileError(const char* key, const RBS::String& name)
{
    return Debug::Exception(getLocalizedText(key).replace("#name#", name));
}

// The text up to the last "/".
RBS::String getFolderOf(const RBS::String& path)
{
    const uint32_t slash = path.rfind(RBS::String::Unit('/'));
    return slash == RBS::String::npos ? RBS::String() : path.substr(0, slash);
}

} // namespace

cFileManager::cFileManager(const RBS::String& dataFolderName, const RBS::String& packExtension)
    : cFileManager(dataFolderName, packExtension, getModuleFolder())
{
}

cFileManager::cFileManager(const RBS::String& dataFolderName, const RBS::String& packExtension,
                           const RBS::String& moduleFolder)
    : m_packExtension(normalizePath(packExtension))
{
    RBS::String base = moduleFolder;
    if (!base.endsWith("/"))
        base += "/";
    m_dataFolder = base + dataFolderName + "/";
    if (!fileExists(m_dataFolder))
        throw fileError("error_file_not_found", m_dataFolder);
    scanFolder(m_dataFolder, RBS::String(), true);
    indexPacks();
    m_appPath = readAppPath();
    m_rootFolders[ROOT_COMMON] = getSpecialFolder(0) + m_appPath + "/";
    m_rootFolders[ROOT_USER] = getSpecialFolder(1) + m_appPath + "/";
    m_rootFolders[ROOT_DOCS] = getSpecialFolder(2);
    m_rootFolders[ROOT_DESKTOP] = getSpecialFolder(3);
    indexRoots();
    // The player's own choice lies in the user folder.
    loadLanguage();
    applyLanguageOverlay();
}

cFileManager::~cFileManager()
{
    try
    {
        writeLogLine("game", eLogLevel::Notice, "  free pack files");
    }
    catch (const Debug::Exception&)
    {
        // A log that cannot be written must not stop the shut-down.
    }
    // The packs are destroyed first, then the index (the order of the members).
}

void cFileManager::rescan()
{
    m_index.clear();
    m_packs.clear();
    scanFolder(m_dataFolder, RBS::String(), true);
    indexPacks();
    applyLanguageOverlay();
    indexRoots();
}

void cFileManager::indexRoots()
{
    createUserFolder();
    scanFolder(m_rootFolders[ROOT_COMMON], kRootPrefixes[ROOT_COMMON]);
    scanFolder(m_rootFolders[ROOT_USER], kRootPrefixes[ROOT_USER]);
}

void cFileManager::scanFolder(const RBS::String& rootFolder, const RBS::String& prefix, bool openPacks)
{
    // A folder met again through a link is not listed twice, so links cannot make the walk endless.
    std::set<os::FileIdentity> visited;
    std::vector<RBS::String> folders(1); // relative to the root, each empty or ending in "/"
    while (!folders.empty())
    {
        const RBS::String folder = std::move(folders.back());
        folders.pop_back();
        const std::string path = (rootFolder + folder).toUtf8();
        const std::optional<os::FileIdentity> identity = os::getFileIdentity(path);
        if (!identity || !visited.insert(*identity).second)
            continue;
        for (const os::DirEntry& entry : os::listDirectory(path))
        {
            if (entry.name[0] == '.') // hidden, ".svn" among them
                continue;
            // An installed data folder holds the pack key (PackKey.h): it is no data file.
            if (openPacks && folder.isEmpty() && entry.name == kPackKeyFileName)
                continue;
            const RBS::String name = folder + RBS::String::fromUtf8(entry.name);
            if (entry.isDirectory)
            {
                if (entry.name != "CVS")
                    folders.push_back(name + "/");
            }
            else if (openPacks && getPathExtension(name) == m_packExtension)
            {
                std::unique_ptr<iFile> file(openRealFile(rootFolder + name, FILE_MODE_READ));
                m_packs.push_back(std::make_unique<cPackArchive>(std::move(file), normalizePath(prefix + name)));
            }
            else
            {
                m_index.insert_or_assign(normalizePath(prefix + name), sIndexEntry{rootFolder + name});
            }
        }
    }
}

void cFileManager::indexPacks()
{
    for (const std::unique_ptr<cPackArchive>& pack : m_packs)
        for (const RBS::String& name : pack->getNames())
            m_index.try_emplace(name, sIndexEntry{RBS::String(), pack.get(), name});
}

void cFileManager::loadLanguage()
{
    Language::setLanguages(LanguageChoice::readStartLanguage());
    const RBS::String language = Language::getLanguage();
    // Without a language there is no overlay: "local/" itself holds every translation.
    m_languageFolder = language.isEmpty() ? RBS::String() : normalizePath("local/" + language + "/");
}

void cFileManager::applyLanguageOverlay()
{
    if (m_languageFolder.isEmpty())
        return;
    // Collected first: the plain names may sort into the range being walked.
    std::vector<std::pair<RBS::String, sIndexEntry>> translated;
    for (auto it = m_index.lower_bound(m_languageFolder); it != m_index.end() && it->first.startsWith(m_languageFolder);
         ++it)
        translated.emplace_back(it->first.substr(m_languageFolder.length()), it->second);
    for (auto& [key, entry] : translated)
        m_index.insert_or_assign(std::move(key), std::move(entry));
}

RBS::String cFileManager::readAppPath()
{
    // The translation of the data folder's own language: the player's language is chosen later,
    // from files in the user folder that this path names. readWholeFile reaches this manager as the
    // instance, its data folder already indexed.
    const RBS::String name = "config/app.path";
    const RBS::String dataLanguage = Language::firstOf(LanguageChoice::readDataFolderLanguage());
    const RBS::String translated = normalizePath("local/" + dataLanguage + "/" + name);
    cByteBuffer buffer;
    const uint32_t size =
        readWholeFile(!dataLanguage.isEmpty() && m_index.contains(translated) ? translated : name, buffer);
    const RBS::String appPath = parseAppPath(reinterpret_cast<const char*>(buffer.getData()), size);
    if (appPath.isEmpty())
        throw Debug::Exception("Can't determine game folder");
    return appPath;
}

void cFileManager::createUserFolder() const
{
    const RBS::String& user = m_rootFolders[ROOT_USER];
    // The XDG data folder: the user folder without the application path and its "/".
    RBS::String folder = user.substr(0, user.length() - m_appPath.length() - 1);
    createFolders(folder);
    std::vector<RBS::String> names;
    split(m_appPath, "/", names, false, true);
    for (const RBS::String& name : names)
    {
        folder += name + "/";
        if (!fileExists(folder) && os::createPrivateDirectory(folder.toUtf8()) == os::CreateResult::Failed)
            return;
    }
}

iFile* cFileManager::open(const RBS::String& name, eFileMode mode)
{
    RBS::String key = normalizePath(name);
    const auto found = m_index.find(key);
    if (mode == FILE_MODE_READ)
    {
        if (found == m_index.end())
            throw fileError("error_file_not_found", name);
        if (found->second.pack)
            return new cPackedFile(found->second.packedName, *found->second.pack);
        return openRealFile(found->second.realPath, FILE_MODE_READ);
    }
    // A packed name is written to a new file on disk, which replaces the packed one.
    const bool onDisk = found != m_index.end() && !found->second.pack;
    RBS::String path = onDisk ? found->second.realPath : findOnDisk(name);
    if (path.isEmpty())
        throw fileError("error_file_cannot_create", name);
    createFolders(getFolderOf(path));
    std::unique_ptr<iFile> file(openRealFile(path, mode));
    // Indexed only once it exists: a file that could not be created must not look readable.
    if (!onDisk)
        m_index.insert_or_assign(std::move(key), sIndexEntry{std::move(path)});
    return file.release();
}

void cFileManager::remove(const RBS::String& name)
{
    const auto found = m_index.find(normalizePath(name));
    if (found == m_index.end())
        return;
    const RBS::String path = std::move(found->second.realPath);
    m_index.erase(found);
    if (!path.isEmpty()) // a packed file has nothing on disk
        deleteFile(path);
}

void cFileManager::copy(const RBS::String& from, const RBS::String& to, bool addToIndex)
{
    // A packed file has no file on disk to copy.
    const auto found = m_index.find(normalizePath(from));
    if (found != m_index.end() && found->second.pack)
        return;
    const RBS::String source = getRealPath(from);
    const RBS::String target = getRealPath(to);
    if (source.isEmpty() || target.isEmpty())
        return;
    createFolders(getFolderOf(target));
    if (copyFile(source, target) && addToIndex && !isDirectory(target))
        registerFile(to);
}

bool cFileManager::rename(const RBS::String& from, const RBS::String& to)
{
    const auto found = m_index.find(normalizePath(from));
    if (found == m_index.end())
        return false;
    RBS::String target = getRealPath(to);
    if (target.isEmpty())
        return false;
    createFolders(getFolderOf(target));
    if (!renameFile(found->second.realPath, target))
        return false;
    m_index.erase(found);
    m_index.insert_or_assign(normalizePath(to), sIndexEntry{std::move(target)});
    return true;
}

bool cFileManager::exists(const RBS::String& name)
{
    if (m_index.count(normalizePath(name)))
        return true;
    const RBS::String path = findOnDisk(name);
    return !path.isEmpty() && fileExists(path);
}

void cFileManager::listFiles(std::list<RBS::String>& out, const RBS::String& folder, bool recursive)
{
    RBS::String prefix;
    bool topLevel = true; // the data folder or a root: its own files are the keys without "/"
    if (!folder.isEmpty())
    {
        prefix = normalizePath(folder);
        bool root = false;
        for (const char* rootPrefix : kRootPrefixes)
        {
            const RBS::String bare(rootPrefix);
            if (prefix == bare || prefix == bare + "/")
            {
                prefix = bare;
                root = true;
                break;
            }
        }
        if (!root)
        {
            prefix = normalizePath(prefix + "/");
            topLevel = false;
        }
    }
    const uint32_t lastSlash = topLevel ? RBS::String::npos : prefix.rfind(RBS::String::Unit('/'));
    for (auto it = m_index.lower_bound(prefix); it != m_index.end() && it->first.startsWith(prefix); ++it)
    {
        const RBS::String& key = it->first;
        if (!recursive && (key.rfind(RBS::String::Unit('/')) != lastSlash ||
                           (prefix.isEmpty() && key.find(RBS::String::Unit(':')) != RBS::String::npos)))
            continue;
        out.push_back(key);
    }
}

RBS::String cFileManager::getStoredFileName(const RBS::String& name) const
{
    const auto found = m_index.find(normalizePath(name));
    const bool onDisk = found != m_index.end() && !found->second.pack;
    return getPathFileName(onDisk ? found->second.realPath : name);
}

RBS::String cFileManager::getRealPath(const RBS::String& name) const
{
    const auto found = m_index.find(normalizePath(name));
    return found != m_index.end() && !found->second.pack ? found->second.realPath : findOnDisk(name);
}

void cFileManager::registerFile(const RBS::String& name)
{
    RBS::String key = normalizePath(name);
    if (m_index.count(key))
        return;
    RBS::String path = findOnDisk(name);
    if (!path.isEmpty() && fileExists(path))
        m_index.emplace(std::move(key), sIndexEntry{std::move(path)});
}

RBS::String cFileManager::findOnDisk(const RBS::String& name) const
{
    // As normalizePath does, a leading "\\" is dropped together with the separators after it.
    const uint32_t length = name.length();
    uint32_t start = length >= 2 && name[0] == '\\' && name[1] == '\\' ? 2 : 0;
    bool separatorsDropped = start == 2;
    const RBS::String* rootFolder = &m_dataFolder;
    for (int root = 0; root < ROOT_COUNT; ++root)
    {
        if (hasRootPrefixAt(name, start, kRootPrefixes[root]))
        {
            rootFolder = &m_rootFolders[root];
            start += uint32_t(std::strlen(kRootPrefixes[root]));
            separatorsDropped = false;
            break;
        }
    }
    // Roots are unknown while the manager starts; an absolute name is not under any root.
    if (rootFolder->isEmpty() || (!separatorsDropped && start < length && isSeparator(name[start])))
        return RBS::String();
    std::string relative; // the components joined by "/", case kept
    for (uint32_t begin = start; begin < length;)
    {
        uint32_t end = begin;
        while (end < length && !isSeparator(name[end]))
            ++end;
        if (end > begin)
        {
            const RBS::String component = name.substr(begin, end - begin);
            if (component == ".." || component.find(RBS::String::Unit(0)) != RBS::String::npos)
                return RBS::String();
            if (!relative.empty())
                relative += '/';
            relative += component.toUtf8();
        }
        begin = end + 1;
    }
    return RBS::String::fromUtf8(os::findCaseBlindPath(rootFolder->toUtf8(), relative));
}
