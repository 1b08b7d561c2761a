#pragma once

#include "engine/base/Format.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"

// Settings by section and key, as text; callers convert with fromString, so a key that is not set
// leaves the caller's initial value. Implemented by cSettings.
class iSettings : public Singleton<iSettings>
{
public:
    // The value, or the empty String when neither the user's nor the default settings hold it.
    virtual RBS::String get(const RBS::String& section, const RBS::String& key) const = 0;
    // Stores a user value, kept for the rest of the run and written to disk at shut-down.
    virtual void set(const RBS::String& section, const RBS::String& key, const RBS::String& value) = 0;
    // Writes the user values to disk now. Failures are logged, never thrown.
    virtual void save() = 0;
};

// A bool setting of the settings in place; the fallback when there are none or the key is not set.
inline bool readBoolSetting(const char* section, const char* key, bool fallback = false)
{
    bool value = fallback;
    if (const iSettings* settings = iSettings::getInstance())
        fromString(value, settings->get(section, key));
    return value;
}
