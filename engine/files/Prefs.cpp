/*
 * Keeps keyed values and volumes for one global record and a list of players, and carries them to
 * and from disk. Accessors reach a record through findUser and a value through findChunk or
 * makeChunk. Saving serializes the whole store, replaces the data file by way of a scratch file
 * and then writes a second copy. Reloading tries the scratch file, the data file and the second
 * copy in that order and takes the first that passes its checks. m_scratchIsNewest ties the two
 * together: while it is set, a save must first finish the rename that reload could not.
 */
#include "engine/files/Prefs.h"

#include "engine/base/Format.h"
#include "engine/base/LittleEndian.h"
#include "engine/base/Md5.h"
#include "engine/base/Random.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iSettings.h"
#include "engine/files/MoveAside.h"
#include "engine/files/OpenFileWithRetries.h"
#include "engine/files/RealFile.h"
#include "engine/files/ReplaceFileAtomically.h"
#include "engine/os/FileError.h"
#include "engine/os/FileHolders.h"
#include "engine/os/SyncFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

namespace {

const char* const kDataFileName = "user:data.plsv";
const char* const kTempFileName = "user:temp_data.plsv";
const char* const kScratchFileName = "user:data.plsv.new";
// The checksum files are not written here: the first is read to check the copies, and both are
// removed when a new store is about to replace the old one.
const char* const kChecksumFileName = "user:crc.data";
const char* const kTempChecksumFileName = "user:tmp_crc.data";

const uint8_t kMagic[4] = {'U', 'G', 'D', 'C'};
const uint8_t kLegacyMagic[4] = {'D', 'U', 'L', 'P'};
const uint32_t kRecordMagic = 0x75646873; // "shdu"
// Stands for "no checksum to compare". A checksum file that holds this very value is therefore
// treated as if it were missing.
const uint32_t kNoChecksum = 0xFFFFFFFFu;

void logLine(eLogLevel level, const RBS::String& text) { writeLogLine("game", level, text); }

void writeU32(ByteStream& out, uint32_t value)
{
    // Low byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01, which
    // readLittleEndian32 turns back.
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    out.write(bytes, 4);
}

void writeF32(ByteStream& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    writeU32(out, bits);
}

// The next u32; `initial` when fewer than four bytes are left (those are consumed).
uint32_t readU32(ByteStream& in, uint32_t initial)
{
    uint8_t bytes[4];
    return in.read(bytes, 4) < 4 ? initial : readLittleEndian32(bytes);
}

float readF32(ByteStream& in, float initial)
{
    uint32_t bits;
    // The fallback travels through readU32 as raw bits, so a short read returns exactly the
    // initial value.
    std::memcpy(&bits, &initial, 4);
    bits = readU32(in, bits);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// Replaces the target with the next string, also an empty one; keeps it when no count is left.
void readText(ByteStream& in, RBS::String& target)
{
    RBS::String text;
    if (in.readString(text) >= 4)
        target = std::move(text);
}

// A volume setting in percent as 0..1.
float readVolumeSetting(const char* key)
{
    // Without a settings object the volume is full, 1.0; a setting of 80 gives 0.8.
    float percent = 100.0f;
    if (const iSettings* settings = iSettings::getInstance())
        fromString(percent, settings->get("Sound", key));
    return percent / 100.0f;
}

// Chunks that reach the file: not a working value ("#" key), and holding a binary or string value.
bool isSaved(const RBS::String& key, const cPrefs::cChunk& chunk)
{
    // A key such as "#page" stays usable in memory but is left out of the file. Both the chunk
    // count and the loop in sUserData::save use this test, so they agree.
    return (key.isEmpty() || key[0] != '#') &&
           (chunk.type == cPrefs::cChunk::TYPE_BINARY || chunk.type == cPrefs::cChunk::TYPE_STRING);
}

// From the start: every byte, the file cut after them, flushed to the disk.
bool writeWhole(iFile& file, const ByteStream& image)
{
    // Each step runs only if the one before it succeeded, so the file's last error belongs to the
    // step that failed, which is what reasonOf reports.
    return file.write(image.getData(), image.getSize()) == image.getSize() && file.truncate() && file.flush();
}

// The file's bytes up to its size (a device that never ends gives only what its size says).
void readWhole(iFile& file, ByteStream& out)
{
    uint8_t block[16384];
    for (uint32_t left = file.getSize(); left > 0;)
    {
        const uint32_t got = file.read(block, std::min<uint32_t>(left, sizeof block));
        // A file that delivers less than its stated size ends the loop here; otherwise it would
        // never finish.
        if (got == 0)
            break;
        out.write(block, got);
        left -= got;
    }
}

// The store file's path: the user folder's file of that "user:" name.
RBS::String userPath(const char* name)
{
    const iFileManager* files = iFileManager::getInstance();
    const RBS::String userFolder = files ? files->getUserFolder() : RBS::String();
    // The part after the colon is appended to the user folder, so the name must contain a colon:
    // "user:crc.data" gives the folder followed by "crc.data".
    return userFolder + RBS::String(std::strchr(name, ':') + 1);
}

RBS::String quotedPath(const char* name) { return "\"" + userPath(name) + "\""; }

// Why the file's last call failed, in words.
RBS::String reasonOf(const iFile& file)
{
    // Only cRealFile exposes an error code; another kind of file is described with code 0.
    const auto* real = dynamic_cast<const cRealFile*>(&file);
    return RBS::String::fromUtf8(os::describeFileError(real ? real->getError() : 0));
}

// Why a rename failed, with the programs that hold the files when that is the reason.
RBS::String describeRenameError(int error)
{
    RBS::String reason = RBS::String::fromUtf8(os::describeFileError(error));
    // Looking for the programs that hold the files is only of use when the file is busy. If none
    // is found, the plain reason is returned.
    if (error != EBUSY)
        return reason;
    const std::string holders =
        os::describeFileHolders({userPath(kDataFileName).toUtf8(), userPath(kScratchFileName).toUtf8()});
    return holders.empty() ? reason : reason + ": " + RBS::String::fromUtf8(holders);
}

// The warning that the copy of that name took the data file's place.
void logPutBack(const char* copyName)
{
    logLine(eLogLevel::Warning,
            RBS::format("The store was put back into \"%1%\" from \"%2%\".", kDataFileName, copyName));
}

RBS::String notFound(const RBS::String& key, const char* tail) { return "cPrefs::get - key \"" + key + "\"" + tail; }

} // namespace

// ---- chunks and records --------------------------------------------------------------------------

void cPrefs::cChunk::load(ByteStream& in)
{
    // The type read here decides how the following bytes are taken, so it must come first, as in
    // save.
    type = readU32(in, type);
    switch (type)
    {
    case TYPE_BINARY:
    {
        const uint32_t count = std::min(readU32(in, 0), in.getBytesLeft());
        bytes.resize(count);
        in.read(bytes.data(), count);
        break;
    }
    case TYPE_STRING:
        readText(in, text);
        break;
    default:
        logLine(eLogLevel::Error, "cPrefs::cChunk::load - corrupted type loaded");
        break;
    }
}

void cPrefs::cChunk::save(ByteStream& out) const
{
    writeU32(out, type);
    if (type == TYPE_BINARY)
    {
        writeU32(out, uint32_t(bytes.size()));
        out.write(bytes.data(), uint32_t(bytes.size()));
    }
    else
    {
        out.writeString(text);
    }
}

// The volumes start from the settings and the rest from the arguments. load overwrites them field
// by field, so a record that ends early keeps these values for the fields it lacks.
cPrefs::sUserData::sUserData(const RBS::String& userName, int userId)
    : name(userName),
      id(userId),
      soundVolume(readVolumeSetting("sound_volume")),
      ambientVolume(readVolumeSetting("ambient_volume")),
      musicVolume(readVolumeSetting("music_volume"))
{}

void cPrefs::sUserData::load(ByteStream& in)
{
    // With a wrong marker the record keeps the values it was constructed with, but the four marker
    // bytes are already consumed.
    if (readU32(in, 0) != kRecordMagic)
    {
        logLine(eLogLevel::Error, "cPrefs::sUserData::load - corrupted header loaded");
        return;
    }
    readText(in, name);
    id = int(readU32(in, uint32_t(id)));
    // Music, sound, ambient is the order that save writes. It differs from the order in the
    // constructor, and changing it on one side would swap the volumes of existing files.
    musicVolume = readF32(in, musicVolume);
    soundVolume = readF32(in, soundVolume);
    ambientVolume = readF32(in, ambientVolume);
    // Each chunk read takes at least one byte: the count cannot outrun the bytes left.
    const uint32_t count = readU32(in, 0);
    for (uint32_t i = 0; i < count && in.getBytesLeft() > 0; ++i)
    {
        RBS::String key;
        readText(in, key);
        cChunk chunk;
        chunk.load(in);
        // If a key occurs twice, the later chunk wins.
        values.insert_or_assign(std::move(key), std::move(chunk));
    }
}

void cPrefs::sUserData::save(ByteStream& out) const
{
    writeU32(out, kRecordMagic);
    out.writeString(name);
    writeU32(out, uint32_t(id));
    writeF32(out, musicVolume);
    writeF32(out, soundVolume);
    writeF32(out, ambientVolume);
    // load reads as many chunks as this number says, so it counts only those the loop below
    // writes, not all of values.
    const auto count = std::count_if(values.begin(), values.end(),
                                     [](const auto& value) { return isSaved(value.first, value.second); });
    writeU32(out, uint32_t(count));
    for (const auto& [key, chunk] : values)
    {
        if (!isSaved(key, chunk))
            continue;
        out.writeString(key);
        chunk.save(out);
    }
}

// ---- the store ------------------------------------------------------------------------------------

cPrefs::cPrefs(bool enabled) : m_global("<global>", -1), m_enabled(enabled) {}

// Maps a user argument to a record. While there are no players, every index leads to the global
// record, so a value set for player 3 lands there. Once players exist, an index outside the list
// logs a warning and gives null; a current user of -1 is such a case.
const cPrefs::sUserData* cPrefs::findUser(int user) const
{
    if (m_users.empty() || user == kGlobalUser)
        return &m_global;
    const int index = user == kCurrentUser ? m_currentUser : user;
    if (index < 0 || index >= int(m_users.size()))
    {
        logLine(eLogLevel::Warning, RBS::format("cPrefs - user %d is not a player", index));
        return nullptr;
    }
    return &m_users[size_t(index)];
}

cPrefs::sUserData* cPrefs::findUser(int user)
{
    // Casting const away is sound because this overload is only called on a non-const store, whose
    // records are not const either.
    return const_cast<sUserData*>(static_cast<const cPrefs*>(this)->findUser(user));
}

const cPrefs::cChunk* cPrefs::findChunk(const RBS::String& key, int user) const
{
    const sUserData* record = findUser(user);
    if (!record)
        return nullptr;
    const auto found = record->values.find(key);
    return found == record->values.end() ? nullptr : &found->second;
}

// Creates an empty chunk when the key is missing, so it serves the setters only; findChunk is the
// lookup that leaves the map unchanged.
cPrefs::cChunk* cPrefs::makeChunk(const RBS::String& key, int user)
{
    sUserData* record = findUser(user);
    return record ? &record->values[key] : nullptr;
}

int cPrefs::addUser(const RBS::String& name)
{
    // Growing the list may move the records, so a pointer obtained from findUser must not be kept
    // across this call. The returned index is the new last one: 0 for the first player.
    m_users.emplace_back(name, Math::randomInt(Math::kRandomMax));
    return int(m_users.size()) - 1;
}

void cPrefs::removeUser(int index)
{
    if (index < 0 || index >= int(m_users.size()))
    {
        logLine(eLogLevel::Warning, RBS::format("cPrefs - user %d is not a player", index));
        return;
    }
    // Keeps the current index on the same player when an earlier one goes: with current 3,
    // removing 1 gives 2. If the current player itself is removed, the one before takes over, or,
    // at index 0, the one that moves up.
    if (m_currentUser >= index && m_currentUser > 0)
        --m_currentUser;
    m_users.erase(m_users.begin() + index);
}

int cPrefs::getUserId(int index) const
{
    const sUserData* record = findUser(index);
    return record ? record->id : -1;
}

RBS::String cPrefs::getUserName(int index) const
{
    const sUserData* record = findUser(index);
    return record ? record->name : RBS::String();
}

void cPrefs::setUserName(const RBS::String& name, int index)
{
    if (sUserData* record = findUser(index))
        record->name = name;
}

// For an index that names no player, the volume getters return 0 and the setters drop the value.
// With an empty player list they all work on the global record.
float cPrefs::getSoundVolume(int user) const
{
    const sUserData* record = findUser(user);
    return record ? record->soundVolume : 0.0f;
}

float cPrefs::getMusicVolume(int user) const
{
    const sUserData* record = findUser(user);
    return record ? record->musicVolume : 0.0f;
}

float cPrefs::getAmbientVolume(int user) const
{
    const sUserData* record = findUser(user);
    return record ? record->ambientVolume : 0.0f;
}

void cPrefs::setSoundVolume(float value, int user)
{
    if (sUserData* record = findUser(user))
        record->soundVolume = value;
}

void cPrefs::setMusicVolume(float value, int user)
{
    if (sUserData* record = findUser(user))
        record->musicVolume = value;
}

void cPrefs::setAmbientVolume(float value, int user)
{
    if (sUserData* record = findUser(user))
        record->ambientVolume = value;
}

void cPrefs::set(const RBS::String& key, const void* data, uint32_t size, int user)
{
    if (cChunk* chunk = makeChunk(key, user))
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        chunk->type = cChunk::TYPE_BINARY;
        // The other half of the chunk is emptied when its type changes. The binary get and getSize
        // look at the bytes whatever the type, so leftovers would show through; after a string is
        // set, getSize gives 0.
        chunk->text.clear();
        chunk->bytes.assign(bytes, bytes + size);
    }
}

void cPrefs::set(const RBS::String& key, const RBS::String& text, int user)
{
    if (cChunk* chunk = makeChunk(key, user))
    {
        chunk->type = cChunk::TYPE_STRING;
        chunk->text = text;
        chunk->bytes.clear();
    }
}

// Copies the whole value or nothing: 8 stored bytes and a size of 4 log a warning and return 0. A
// larger destination is filled only up to the returned count, and the rest of it is left as it
// was.
uint32_t cPrefs::get(const RBS::String& key, void* destination, uint32_t size, int user) const
{
    const cChunk* chunk = findChunk(key, user);
    if (!chunk)
    {
        logLine(eLogLevel::Warning, notFound(key, " not found"));
        return 0;
    }
    const uint32_t count = uint32_t(chunk->bytes.size());
    if (size < count)
    {
        logLine(eLogLevel::Warning, "cPrefs::get - destination size incorrect");
        return 0;
    }
    if (chunk->type == cChunk::TYPE_STRING)
        logLine(eLogLevel::Warning, "cPrefs::cChunk::get() - getting binary in string chunk");
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (count > 0)
        std::memcpy(destination, chunk->bytes.data(), count);
    return count;
}

RBS::String cPrefs::get(const RBS::String& key, int user) const
{
    const cChunk* chunk = findChunk(key, user);
    if (!chunk)
    {
        logLine(eLogLevel::Warning, notFound(key, " is not found"));
        return RBS::String();
    }
    // The mismatch is only logged; a binary chunk has no text, so the caller receives an empty
    // string.
    if (chunk->type != cChunk::TYPE_STRING)
        logLine(eLogLevel::Warning, "cPrefs::cChunk::get() - getting string in binary chunk");
    return chunk->text;
}

bool cPrefs::hasKey(const RBS::String& key, int user) const { return findChunk(key, user) != nullptr; }

uint32_t cPrefs::removeKey(const RBS::String& key, int user)
{
    sUserData* record = findUser(user);
    // A map holds a key at most once, so the result is 0 or 1.
    return record ? uint32_t(record->values.erase(key)) : 0;
}

uint32_t cPrefs::getSize(const RBS::String& key, int user) const
{
    const cChunk* chunk = findChunk(key, user);
    if (!chunk)
    {
        logLine(eLogLevel::Warning, notFound(key, " not found"));
        return 0;
    }
    return uint32_t(chunk->bytes.size());
}

// ---- the file -------------------------------------------------------------------------------------

void cPrefs::serialize(ByteStream& image) const
{
    // The body is built separately because its digest stands before it in the image: 4 bytes of
    // magic, 16 of digest, then the global record, the player count, the current index and the
    // players. readBody takes them in the same order.
    ByteStream body;
    m_global.save(body);
    writeU32(body, uint32_t(m_users.size()));
    // A current user of -1 is stored as 0xFFFFFFFF and becomes -1 again through the cast in
    // readBody.
    writeU32(body, uint32_t(m_currentUser));
    for (const sUserData& user : m_users)
        user.save(body);
    uint8_t digest[kMd5DigestSize];
    md5Digest(body.getData(), body.getSize(), digest);
    image.reserve(uint32_t(image.getSize() + sizeof kMagic + kMd5DigestSize + body.getSize()));
    image.write(kMagic, sizeof kMagic);
    image.write(digest, kMd5DigestSize);
    image.write(body.getData(), body.getSize());
}

// Returns true only when both the data file and the second copy were written. False can therefore
// also mean that the data file already holds the new store and just the second copy failed.
bool cPrefs::save()
{
    if (!m_enabled)
        return false;
    iFileManager* files = iFileManager::getInstance();
    if (!files)
    {
        logLine(eLogLevel::Error, "cPrefs::save - can't open data file for saving: no file manager");
        return false;
    }
    // While the flag is set, the scratch file is the newest copy on disk and the data file is
    // older or missing. Writing a new scratch over it could lose that copy, so it is renamed into
    // place first, and the save gives up if that fails.
    if (m_scratchIsNewest && !putScratchInPlace())
        return false;
    ByteStream image;
    serialize(image);
    RBS::String failure;
    bool opened = false;
    switch (replaceDataFile(*files, image, failure, opened))
    {
    case eReplaceResult::NotWritten:
        // NotWritten covers both a scratch file that never opened and one whose writing failed;
        // opened tells them apart for the message.
        if (!opened)
        {
            logLine(eLogLevel::Error, "cPrefs::save - can't open data file for saving: " + failure);
            return false;
        }
        [[fallthrough]];
    case eReplaceResult::NotRenamed:
    case eReplaceResult::NotSynced:
        logLine(eLogLevel::Error,
                "cPrefs::save - can't replace data file " + quotedPath(kDataFileName) + ": " + failure);
        return false;
    case eReplaceResult::Replaced:
        break;
    }
    // The second copy is written over only now that the data file holds the store whole.
    const std::unique_ptr<iFile> temp(openFileWithRetries(kTempFileName, FILE_MODE_WRITE, &failure));
    if (!temp || !writeWhole(*temp, image))
    {
        logLine(eLogLevel::Error, "cPrefs::save - can't write data file " + quotedPath(kTempFileName) + ": " +
                                      (temp ? reasonOf(*temp) : failure));
        return false;
    }
    return true;
}

// Writes the image to the scratch file and has it renamed over the data file. It is shared by save
// and by the repair from the second copy, so it logs nothing and leaves a text in failure for its
// caller to log.
eReplaceResult cPrefs::replaceDataFile(iFileManager& files, const ByteStream& image, RBS::String& failure, bool& opened)
{
    // Both outputs are captured by reference: the callback can only return false, so failure and
    // opened carry the details out. The scratch file object is released when the callback returns.
    const auto writeImage = [&](const RBS::String& scratchName) {
        const std::unique_ptr<iFile> scratch(openFileWithRetries(scratchName, FILE_MODE_WRITE, &failure));
        opened = scratch != nullptr;
        if (!scratch)
            return false;
        if (!writeWhole(*scratch, image))
        {
            failure = "can't write " + quotedPath(kScratchFileName) + ": " + reasonOf(*scratch);
            return false;
        }
        // A checksum file describes the old store: it goes before the store changes, so that no stop
        // between the two can leave a whole store that fails the check.
        files.remove(kChecksumFileName);
        files.remove(kTempChecksumFileName);
        return true;
    };
    int renameError = 0;
    const eReplaceResult result =
        replaceFileAtomically(files, kScratchFileName, kDataFileName, writeImage, &renameError);
    // For NotWritten, failure already holds the text set inside the callback and is left alone.
    if (result == eReplaceResult::NotSynced)
        failure = "its folder could not be flushed to the disk";
    else if (result == eReplaceResult::NotRenamed)
        failure = "can't put " + quotedPath(kScratchFileName) + " in its place: " + describeRenameError(renameError);
    return result;
}

bool cPrefs::putScratchInPlace()
{
    // Needs a file manager. save has tested for one, and reload gets here only after a copy was
    // opened through it.
    iFileManager& files = *iFileManager::getInstance();
    int error = 0;
    if (!renameWithRetries(files, kScratchFileName, kDataFileName, error))
    {
        logLine(eLogLevel::Error, "cPrefs - can't put " + quotedPath(kScratchFileName) + " back in the place of " +
                                      quotedPath(kDataFileName) + ": " + describeRenameError(error));
        return false;
    }
    // Cleared only after the rename succeeded. On failure it stays set, and the next save tries
    // again.
    m_scratchIsNewest = false;
    // The rename is a change to the folder, so the folder is what has to be synced.
    os::syncFolder(files.getUserFolder().toUtf8());
    logPutBack(kScratchFileName);
    return true;
}

// Writes the image anew through the scratch file instead of renaming the second copy, which
// therefore stays in place as a backup. A failure is only logged, because the store has already
// been read into memory.
void cPrefs::putTempCopyInPlace(const ByteStream& image)
{
    RBS::String failure;
    bool opened = false;
    if (replaceDataFile(*iFileManager::getInstance(), image, failure, opened) != eReplaceResult::Replaced)
        logLine(eLogLevel::Error, "cPrefs - can't put back data file " + quotedPath(kDataFileName) + ": " + failure);
    else
        logPutBack(kTempFileName);
}

void cPrefs::reload()
{
    if (!m_enabled)
        return;
    m_users.clear();
    m_scratchIsNewest = false;
    // The newest whole copy. A save writes the scratch file whole, renames it over the data file and
    // only then writes the second copy: a whole scratch file is a save whose rename did not end, and
    // the second copy is never newer than the data file.
    const uint32_t expected = readExpectedChecksum();
    ByteStream image;
    // The order of the tests matters beyond which copy is newest: readCopy deletes or moves aside
    // a copy it rejects, so each test may change the folder before the next one runs.
    if (readCopy(kScratchFileName, expected, image))
    {
        readBody(image);
        // Set before the rename is tried, so that a failed rename leaves the mark for save;
        // putScratchInPlace clears it on success.
        m_scratchIsNewest = true;
        putScratchInPlace();
    }
    else if (readCopy(kDataFileName, expected, image))
    {
        readBody(image);
    }
    else if (readCopy(kTempFileName, expected, image))
    {
        readBody(image);
        putTempCopyInPlace(image);
    }
}

uint32_t cPrefs::readExpectedChecksum() const
{
    const std::unique_ptr<iFile> file(openFileWithRetries(kChecksumFileName, FILE_MODE_READ));
    if (!file)
        return kNoChecksum;
    uint8_t bytes[4];
    return file->read(bytes, 4) < 4 ? kNoChecksum : readLittleEndian32(bytes);
}

// Fills image only when the copy passes every check. A missing or unopenable file returns false
// without a log line here and without setting m_corrupted, so a first start does not count as
// damage.
bool cPrefs::readCopy(const char* fileName, uint32_t expected, ByteStream& image)
{
    ByteStream copy;
    const char* damage = nullptr;
    {
        // The inner block releases the file before the code below removes or renames it.
        const std::unique_ptr<iFile> file(openFileWithRetries(fileName, FILE_MODE_READ));
        if (!file)
            return false;
        // This check covers the file as stored and runs before its contents are copied. Without an
        // expected value, only the checks in findDamage apply.
        if (expected != kNoChecksum && file->getChecksum() != expected)
            damage = "cPrefs::load - wrong crc for data file";
        else
            readWhole(*file, copy);
    }
    if (!damage)
        damage = findDamage(copy);
    if (!damage)
    {
        image = std::move(copy);
        return true;
    }
    if (std::strcmp(fileName, kScratchFileName) == 0)
    {
        // A save cut short; the data file still holds the store before it.
        iFileManager::getInstance()->remove(fileName);
        return false;
    }
    logLine(eLogLevel::Error, damage);
    m_corrupted = true;
    RBS::String aside;
    if (moveAside(fileName, aside))
        logLine(eLogLevel::Warning, RBS::format("The damaged \"%1%\" was moved to \"%2%\".", fileName, aside));
    else
        logLine(eLogLevel::Error, "cPrefs::load - can't move rejected data file aside");
    return false;
}

// Returns null for a sound image, else the text to log. On success the position is left at the
// body, where readBody goes on: after 4 bytes for the legacy magic, which carries no digest, and
// after 20 otherwise.
const char* cPrefs::findDamage(ByteStream& image)
{
    uint8_t magic[sizeof kMagic];
    const bool complete = image.read(magic, sizeof magic) == sizeof magic;
    // The magic is compared only when all four bytes arrived, so a shorter file is rejected
    // without looking at unset bytes.
    const bool legacy = complete && std::memcmp(magic, kLegacyMagic, sizeof magic) == 0;
    if (!complete || (!legacy && std::memcmp(magic, kMagic, sizeof magic) != 0))
        return "cPrefs::load - corrupted header loaded";
    if (legacy)
        return nullptr;
    uint8_t stored[kMd5DigestSize];
    uint8_t digest[kMd5DigestSize];
    const bool whole = image.read(stored, kMd5DigestSize) == kMd5DigestSize;
    // The digest covers everything after the stored one, so extra bytes at the end are found as
    // well as changed or missing ones.
    md5Digest(image.getData() + image.getPosition(), image.getBytesLeft(), digest);
    return whole && std::memcmp(stored, digest, kMd5DigestSize) == 0
               ? nullptr
               : "cPrefs::load - wrong md5 checksum for data file";
}

bool cPrefs::load(ByteStream& image)
{
    // A damaged image is refused before anything in the store changes.
    if (findDamage(image))
        return false;
    readBody(image);
    return true;
}

void cPrefs::readBody(ByteStream& in)
{
    // The global record comes first and is loaded over the existing one, so fields the image lacks
    // keep their present values.
    m_global.load(in);
    const uint32_t count = readU32(in, 0);
    const int current = int(readU32(in, uint32_t(m_currentUser)));
    // Each record read takes at least one byte: the count cannot outrun the bytes left.
    for (uint32_t i = 0; i < count && in.getBytesLeft() > 0; ++i)
    {
        // These values remain if the record's marker is wrong; the player is still added, which
        // keeps the indexes of those after it.
        sUserData user("Anonymous", -1);
        user.load(in);
        m_users.push_back(std::move(user));
    }
    // An index that names no player would make every "current player" access invalid.
    m_currentUser = current >= -1 && current < int(m_users.size()) ? current : -1;
}
