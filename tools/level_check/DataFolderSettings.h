#pragma once

#include "engine/base/iIni.h"
#include "engine/base/iSettings.h"

#include <map>
#include <utility>

// The settings of the data folder's config/config.ini, read only: the check and play tools change
// nothing of the player's. A tool may stand in for a player's choice with an override of its own,
// which wins over the file until it is cleared.
class DataFolderSettings : public iSettings
{
public:
    explicit DataFolderSettings(const iIni& config) : m_config(config) {}
    RBS::String get(const RBS::String& section, const RBS::String& key) const override
    {
        const auto found = m_overrides.find({section, key});
        return found == m_overrides.end() ? m_config.getValue(section, key) : found->second;
    }
    void set(const RBS::String&, const RBS::String&, const RBS::String&) override {}
    void save() override {}

    void setOverride(const RBS::String& section, const RBS::String& key, const RBS::String& value)
    {
        m_overrides[{section, key}] = value;
    }
    void clearOverrides() { m_overrides.clear(); }

private:
    const iIni& m_config;
    std::map<std::pair<RBS::String, RBS::String>, RBS::String> m_overrides;
};
