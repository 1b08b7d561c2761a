#pragma once

#include "engine/base/iIni.h"
#include "engine/base/iSettings.h"

// The settings of the data folder's config/config.ini, read only: the check and play tools change
// nothing of the player's.
class DataFolderSettings : public iSettings
{
public:
    explicit DataFolderSettings(const iIni& config) : m_config(config) {}
    RBS::String get(const RBS::String& section, const RBS::String& key) const override
    {
        return m_config.getValue(section, key);
    }
    void set(const RBS::String&, const RBS::String&, const RBS::String&) override {}
    void save() override {}

private:
    const iIni& m_config;
};
