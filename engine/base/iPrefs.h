#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"

#include <cstdint>

// The per-user data store (implementation: cPrefs): player records with three volumes and keyed
// values each, and one global record that belongs to no player.
//
// The user argument of the value and volume operations: -1 the global record, -2 the current
// player, 0 or more the player of that index; while the store holds no player, every argument
// selects the global record. Keys that begin with "#" live in memory only and are never saved.
class iPrefs : public Singleton<iPrefs>
{
public:
    static constexpr int kGlobalUser = -1;
    static constexpr int kCurrentUser = -2;

    virtual int getUserCount() const = 0;
    // Appends a player with a random id 0..32767; returns its index.
    virtual int addUser(const RBS::String& name) = 0;
    virtual void removeUser(int index) = 0;
    // -1 while no player is current.
    virtual int getCurrentUser() const = 0;
    virtual void setCurrentUser(int index) = 0;
    // The player operations take a player index or -2.
    virtual int getUserId(int index) const = 0;
    virtual RBS::String getUserName(int index) const = 0;
    virtual void setUserName(const RBS::String& name, int index) = 0;

    // Volumes 0..1, stored as given.
    virtual float getSoundVolume(int user) const = 0;
    virtual float getMusicVolume(int user) const = 0;
    virtual float getAmbientVolume(int user) const = 0;
    virtual void setSoundVolume(float value, int user) = 0;
    virtual void setMusicVolume(float value, int user) = 0;
    virtual void setAmbientVolume(float value, int user) = 0;

    // The key's value becomes binary: a copy of the bytes.
    virtual void set(const RBS::String& key, const void* data, uint32_t size, int user) = 0;
    // The key's value becomes a string.
    virtual void set(const RBS::String& key, const RBS::String& text, int user) = 0;
    // Copies the key's bytes into the destination; returns their count, 0 when the key is absent or
    // the destination is too small.
    virtual uint32_t get(const RBS::String& key, void* destination, uint32_t size, int user) const = 0;
    // The key's text; empty when the key is absent or holds bytes.
    virtual RBS::String get(const RBS::String& key, int user) const = 0;
    virtual bool hasKey(const RBS::String& key, int user) const = 0;
    // Returns the number of values removed, 0 or 1.
    virtual uint32_t removeKey(const RBS::String& key, int user) = 0;
    // The byte count of the key's value; 0 for a string or an absent key.
    virtual uint32_t getSize(const RBS::String& key, int user) const = 0;

    // Writes the store to its file; false when it was not written (disabled or failed).
    virtual bool save() = 0;
    // Drops the players and reads the store from its file.
    virtual void reload() = 0;
    // While disabled, save and reload do nothing.
    virtual void setEnabled(bool enabled) = 0;
    // True once a load has rejected a file during this run.
    virtual bool isCorrupted() const = 0;
};
