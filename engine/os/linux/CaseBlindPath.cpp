#include "engine/os/CaseBlindPath.h"

#include "engine/os/PosixFileSystem.h"

#include <atomic>
#include <dirent.h>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <time.h>
#include <unordered_map>

namespace os {

namespace {

char toLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

std::string toLowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = toLowerAscii(c);
    return lower;
}

int64_t toNanoseconds(const timespec& time) { return int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec; }

// A folder's names by their lower-case form, each the first in byte order among those alike.
using NameTable = std::unordered_map<std::string, std::string>;

NameTable readNames(const std::string& folder)
{
    NameTable names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir))
    {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        auto [slot, added] = names.try_emplace(toLowerAscii(name), name);
        if (!added && name < slot->second)
            slot->second = name;
    }
    closedir(dir);
    return names;
}

// Listings are kept while the folder's change time stays the same. Only a folder that had not
// changed for a while when it was read is kept: a change after the reading then gets a later time
// even where the file system's clock ticks coarsely.
std::atomic<int64_t> g_settleNanoseconds{1'000'000'000};

struct sListing
{
    dev_t device = 0;
    ino_t inode = 0;
    int64_t changed = 0;
    NameTable names;
};

struct sListingCache
{
    std::mutex lock;
    std::unordered_map<std::string, sListing> byFolder;
};

sListingCache& listingCache()
{
    static sListingCache cache;
    return cache;
}

bool isSameFolder(const sListing& listing, const struct stat& info)
{
    return listing.device == info.st_dev && listing.inode == info.st_ino &&
           listing.changed == toNanoseconds(info.st_ctim);
}

std::string lookUp(const NameTable& names, const std::string& lowerName)
{
    auto found = names.find(lowerName);
    return found == names.end() ? std::string() : found->second;
}

bool hasSettled(int64_t changed)
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return changed <= toNanoseconds(now) - g_settleNanoseconds.load();
}

// The first name in byte order among the folder's entries that equals `name` ignoring case; ""
// when none does.
std::string findEntryIgnoringCase(const std::string& folder, std::string_view name)
{
    struct stat info;
    if (stat(folder.c_str(), &info) != 0)
        return std::string();
    const std::string lowerName = toLowerAscii(name);
    sListingCache& cache = listingCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    auto cached = cache.byFolder.find(folder);
    if (cached != cache.byFolder.end() && isSameFolder(cached->second, info))
        return lookUp(cached->second.names, lowerName);
    sListing listing{info.st_dev, info.st_ino, toNanoseconds(info.st_ctim), readNames(folder)};
    std::string match = lookUp(listing.names, lowerName);
    if (hasSettled(listing.changed))
        cache.byFolder.insert_or_assign(folder, std::move(listing));
    else if (cached != cache.byFolder.end())
        cache.byFolder.erase(cached);
    return match;
}

} // namespace

std::string findCaseBlindPath(const std::string& folder, const std::string& relative)
{
    std::string path = folder;
    bool onDisk = true; // every component so far names something that exists
    size_t start = 0;
    while (start <= relative.size())
    {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        if (end > start)
        {
            std::string component = relative.substr(start, end - start);
            if (path.empty() || path.back() != '/')
                path += '/';
            if (onDisk && !pathExists(path + component))
            {
                std::string match = findEntryIgnoringCase(path, component);
                onDisk = !match.empty();
                if (onDisk)
                    component = std::move(match);
            }
            path += component;
        }
        start = end + 1;
    }
    return path;
}

void setCaseBlindListingSettleTime(int64_t nanoseconds) { g_settleNanoseconds = nanoseconds; }

} // namespace os
