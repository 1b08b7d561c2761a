/*
 * Loads a named resource on construction and unloads it by the stored name on destruction, lending
 * it meanwhile.
 */
#include "app/ResourceHold.h"

#include "engine/base/iResourceManager.h"

ResourceHold::ResourceHold(const RBS::String& name) : m_name(name) { iResourceManager::getInstance()->load(m_name); }

ResourceHold::~ResourceHold() { iResourceManager::getInstance()->unload(m_name); }

const iIni& ResourceHold::ini() const { return *iResourceManager::getInstance()->getIni(m_name); }
