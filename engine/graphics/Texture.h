#pragma once

#include "engine/base/iTexture.h"

// A named rectangle of texture data that its resource owns: the whole image or an atlas entry.
class cTexture final : public iTexture
{
public:
    cTexture(const RBS::String& name, iTextureData* data, const sTextureRegion& region)
        : m_name(name), m_data(data), m_region(region)
    {
    }

    const RBS::String& getName() const override { return m_name; }
    const sTextureRegion& getRegion() const override { return m_region; }
    iTextureData* getTextureData() const override { return m_data; }

private:
    RBS::String m_name;
    iTextureData* m_data; // not owned
    sTextureRegion m_region;
};
