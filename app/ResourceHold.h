#pragma once

#include "engine/base/String.h"

class iIni;

// One reference to a resource of the resource manager for the scope: loaded at construction
// (whose failure passes on), unloaded at the end also when the scope ends by an exception.
class ResourceHold
{
public:
    explicit ResourceHold(const RBS::String& name);
    ~ResourceHold();
    ResourceHold(const ResourceHold&) = delete;
    ResourceHold& operator=(const ResourceHold&) = delete;

    // The held resource as an ini (the resource manager's exception for another type).
    const iIni& ini() const;

private:
    RBS::String m_name;
};
