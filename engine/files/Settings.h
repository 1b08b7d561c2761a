#pragma once

#include "engine/base/iSettings.h"
#include "engine/files/Ini.h"

#include <memory>

// The settings: the defaults of "config/config.ini" overlaid key by key by the user's own
// "user:config.ini". Only the user document is ever changed or written; it is saved on request and
// when the manager is destroyed, also when nothing was set, so the first run creates the file.
class cSettings : public iSettings
{
public:
    static constexpr const char* kDefaultsFile = "config/config.ini";
    static constexpr const char* kUserFile = "user:config.ini";

    // Reads both files (the user file only when it exists). A missing or malformed defaults file
    // throws Debug::Exception; a second instance throws "Object already exists.". A malformed user
    // file is moved aside to "user:config.ini.corrupt" with a warning in the log "game", and the
    // user document starts empty.
    cSettings();
    // Saves the user document (save).
    ~cSettings() override;
    cSettings(const cSettings&) = delete;
    cSettings& operator=(const cSettings&) = delete;

    // The user value when it is not empty, else the default (empty when neither file has it).
    RBS::String get(const RBS::String& section, const RBS::String& key) const override;
    // Stores the value in the user document, creating the section and the key when absent.
    void set(const RBS::String& section, const RBS::String& key, const RBS::String& value) override;
    // Writes the user document to a scratch file, then renames it over the user file; any failure
    // is logged at ERROR to the log "game" and the old user file stays as it was.
    void save() noexcept override;

private:
    void openUserFile();

    std::unique_ptr<cIni> m_defaults;
    std::unique_ptr<cIni> m_user;
    RBS::String m_defaultsFileName;
    RBS::String m_userFileName;
};
