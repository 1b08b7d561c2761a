#pragma once

#include "engine/base/ByteStream.h"
#include "engine/base/iPrefs.h"
#include "engine/files/ReplaceFileAtomically.h"

#include <cstdint>
#include <map>
#include <vector>

class iFileManager;

// The user-data store, kept in "user:data.plsv" with the second copy "user:temp_data.plsv".
//
// File image (numbers little-endian, a string a u32 byte count and UTF-8 bytes): the magic "UGDC",
// the MD5 digest of the body, the body; or the legacy magic "DULP" directly followed by the body.
// Body: the global record, the player count (u32), the current player (i32), the player records.
// Record: the magic "shdu", name, id (u32), music, sound and ambient volume (f32), the count of
// chunks (u32), then each chunk as key, type (u32: 0 binary, 1 string) and content (u32 count and
// bytes, or a string), in ascending key order; keys that begin with "#" are not written.
//
// Reading trusts no length or count: a length is cut to the bytes left, records and chunks are read
// only while bytes are left, and a short read leaves the value it was meant for unchanged.
class cPrefs : public iPrefs
{
public:
    // One keyed value.
    class cChunk
    {
    public:
        enum eType : uint32_t
        {
            TYPE_BINARY = 0,
            TYPE_STRING = 1,
        };

        // Reads the type and the content; an unknown type is logged and reads no content.
        void load(ByteStream& in);
        // Writes the type and the content of a binary or string chunk.
        void save(ByteStream& out) const;

        uint32_t type = TYPE_STRING;
        RBS::String text;            // a string chunk's value
        std::vector<uint8_t> bytes;  // a binary chunk's value
    };

    // One record: a player, or the global record.
    struct sUserData
    {
        // The volumes come from the settings Sound/"sound_volume", "ambient_volume" and
        // "music_volume" in percent; 1 where they hold none.
        sUserData(const RBS::String& name, int id);

        // Reads a record; one that does not start with the record magic is logged and read no further.
        void load(ByteStream& in);
        void save(ByteStream& out) const;

        RBS::String name;
        int id;
        std::map<RBS::String, cChunk> values;
        float soundVolume;
        float ambientVolume;
        float musicVolume;
    };

    // Registers as the iPrefs instance; nothing is read until reload.
    explicit cPrefs(bool enabled);
    cPrefs(const cPrefs&) = delete;
    cPrefs& operator=(const cPrefs&) = delete;

    int getUserCount() const override { return int(m_users.size()); }
    int addUser(const RBS::String& name) override;
    // The current index moves down with the record when it is at or above the index and above 0.
    void removeUser(int index) override;
    int getCurrentUser() const override { return m_currentUser; }
    void setCurrentUser(int index) override { m_currentUser = index; }
    int getUserId(int index) const override;
    RBS::String getUserName(int index) const override;
    void setUserName(const RBS::String& name, int index) override;

    float getSoundVolume(int user) const override;
    float getMusicVolume(int user) const override;
    float getAmbientVolume(int user) const override;
    void setSoundVolume(float value, int user) override;
    void setMusicVolume(float value, int user) override;
    void setAmbientVolume(float value, int user) override;

    void set(const RBS::String& key, const void* data, uint32_t size, int user) override;
    void set(const RBS::String& key, const RBS::String& text, int user) override;
    uint32_t get(const RBS::String& key, void* destination, uint32_t size, int user) const override;
    RBS::String get(const RBS::String& key, int user) const override;
    bool hasKey(const RBS::String& key, int user) const override;
    uint32_t removeKey(const RBS::String& key, int user) override;
    uint32_t getSize(const RBS::String& key, int user) const override;

    // Writes the image whole into the scratch file "user:data.plsv.new" and flushes it; removes the
    // checksum files; renames the scratch file over "user:data.plsv" (again while another program
    // holds a file) and flushes the folder; then writes the second copy "user:temp_data.plsv" whole.
    // No step writes over the only whole copy: the second copy is written only once the data file
    // holds the store. Every failure is logged at ERROR to the log "game" and gives false.
    bool save() override;
    // Drops the players (the current index and the global record stay), then loads the newest whole
    // copy: "user:data.plsv.new" (a save whose rename did not end), else "user:data.plsv", else
    // "user:temp_data.plsv". A copy other than the data file is put back in the data file's place.
    void reload() override;
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    bool isCorrupted() const override { return m_corrupted; }

    // Loads a store image from the stream's position, as every copy is loaded once read whole; false
    // (nothing loaded) for an image that is not a whole store.
    bool load(ByteStream& image);
    // Appends the store's file image.
    void serialize(ByteStream& image) const;

private:
    // The record a user argument selects; null (logged) for an index that is no player.
    const sUserData* findUser(int user) const;
    sUserData* findUser(int user);
    // The key's chunk, null when the user or the key is absent.
    const cChunk* findChunk(const RBS::String& key, int user) const;
    // The key's chunk, created when absent; null when the user is absent.
    cChunk* makeChunk(const RBS::String& key, int user);
    // The expected checksum of a data file from "user:crc.data"; kNoChecksum without one.
    uint32_t readExpectedChecksum() const;
    // Reads one copy whole into the image when it is whole: the `expected` checksum (of "user:crc.data",
    // unless kNoChecksum), the magic and the digest. False when it is missing or damaged. A damaged scratch
    // file (a save cut short) is removed; another damaged copy is logged, sets the corrupted flag and
    // is moved aside to its name + ".corrupt" (numbered after the first), where no later save
    // overwrites it.
    bool readCopy(const char* fileName, uint32_t expected, ByteStream& image);
    // The error message for an image that is not a whole store; null for a whole one, which is then
    // read from the position after its header.
    static const char* findDamage(ByteStream& image);
    void readBody(ByteStream& in);
    // Writes the image to the scratch file and renames it over the data file; flushes the folder.
    // Fills `failure` with the failed step, its file and the system's reason; `opened` tells whether
    // the scratch file could be opened.
    eReplaceResult replaceDataFile(iFileManager& files, const ByteStream& image, RBS::String& failure, bool& opened);
    // Renames the whole scratch file that reload found over the data file; logged either way.
    bool putScratchInPlace();
    // Writes the second copy's image into the data file's place; logged either way.
    void putTempCopyInPlace(const ByteStream& image);

    int m_currentUser = -1;
    std::vector<sUserData> m_users;
    sUserData m_global;
    bool m_enabled;
    bool m_corrupted = false;
    // Reload found the newest store in the scratch file and could not rename it over the data file
    // yet: the next save renames it first and never writes over it.
    bool m_scratchIsNewest = false;
};
