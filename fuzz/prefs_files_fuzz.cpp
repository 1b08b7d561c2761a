// Loads the user-data store from files made of arbitrary bytes: "user:data.plsv", its second copy
// "user:temp_data.plsv" and the checksum file "user:crc.data". First byte: which files exist (bit 0
// the checksum file, bit 1 the store, bit 2 the second copy) and whether the checksum is the
// store's own (bit 3) or the next four bytes; second byte: where the rest is cut between the
// store and its copy.
// A file the load rejects is moved aside whole to its name + ".corrupt" and sets the corrupted
// flag; a store moved aside may be put back from a whole second copy; nothing else is moved or
// changed. What loaded saves, and the saved store loads again.
#include "engine/files/Prefs.h"
#include "fuzz/FuzzCheck.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TempFolder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

const char* const kStore = "user:data.plsv";
const char* const kCopy = "user:temp_data.plsv";
const char* const kChecksum = "user:crc.data";

std::string littleEndian32(uint32_t value)
{
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

// The file is as it was, or it was moved aside whole and the store knows it was damaged; in the
// place of one moved aside stands nothing or, when given, the copy put back.
bool keptOrMovedAside(const test::FakeFileManager& files, const char* name, const std::string& bytes,
                      const cPrefs& prefs, const std::string* putBack = nullptr)
{
    const RBS::String aside = RBS::String(name) + ".corrupt";
    if (!files.getFile(aside))
        return files.getFile(name) && files.getBytes(name) == bytes;
    if (!prefs.isCorrupted() || files.getBytes(aside) != bytes)
        return false;
    return !files.getFile(name) || (putBack && files.getBytes(name) == *putBack);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    if (size < 2)
        return 0;
    const uint8_t present = data[0];
    std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::string checksum;
    if ((present & 1) && !(present & 8))
    {
        checksum = rest.substr(0, 4);
        rest.erase(0, checksum.size());
    }
    const size_t cut = rest.size() * data[1] / 255;
    const std::string store = rest.substr(0, cut);
    const std::string copy = rest.substr(cut);

    // The store's files live in memory; a save flushes the user folder, so it is a real one.
    static const test::TempFolder userFolder;
    test::FakeFileManager files;
    files.setUserFolder(RBS::String::fromUtf8(userFolder.path().string() + "/"));
    if (present & 2)
        files.setFile(kStore, store);
    if (present & 4)
        files.setFile(kCopy, copy);
    if ((present & 1) && (present & 8) && (present & 2))
    {
        std::unique_ptr<iFile> file(files.open(kStore, FILE_MODE_READ));
        checksum = littleEndian32(file->getChecksum());
    }
    if (present & 1)
        files.setFile(kChecksum, checksum);

    int users = 0;
    {
        cPrefs prefs(true);
        prefs.reload();
        if (present & 2)
            fuzz::check(keptOrMovedAside(files, kStore, store, prefs, (present & 4) ? &copy : nullptr));
        if (present & 4)
            fuzz::check(keptOrMovedAside(files, kCopy, copy, prefs));
        fuzz::check(prefs.save());
        users = prefs.getUserCount();
    }
    cPrefs saved(true);
    saved.reload();
    fuzz::check(!saved.isCorrupted() && saved.getUserCount() == users);
    return 0;
}
